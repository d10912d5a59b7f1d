#pragma once
// The content check behind `tracer-run --check-content [DIR]`: loads the whole content folder
// into a throwaway World — assets, prefabs and every scene of the build list, without waking a
// single component — and prints each problem as "file:path: message", then a summary line.
//
// ContentCheck is what a type's own check of its content reports to. A component or asset type
// that can be authored into a state it cannot work in (a reference it needs left empty, a count
// of zero or less) declares
//   void CheckContent(Engine::ContentCheck& check) const;
// The content loader calls it once the file that authored the component (or asset) is read and
// its references are linked, so every complaint is reported at load with the file and the JSON
// path of the field concerned, and the check above lists it. The element itself still copes at
// run time (a component made by code is never checked), but no longer logs what was reported.
// Scene-graph headers only declare the class; the element's source file includes this header.

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/data/content_diagnostic.h"

namespace Engine {

class ContentCheck {
 public:
  // `field` is the name of the field the complaint is about ("" for the component or asset as a
  // whole); `message` says what is wrong, `fallback` what the element does instead.
  void Warning(std::string_view field, std::string message, std::string fallback) {
    Complain(DiagnosticSeverity::Warning, field, std::move(message), std::move(fallback));
  }
  // For content the element cannot work with at all.
  void Error(std::string_view field, std::string message, std::string fallback) {
    Complain(DiagnosticSeverity::Error, field, std::move(message), std::move(fallback));
  }

 protected:
  ContentCheck() = default;
  ~ContentCheck() = default;
  virtual void Complain(DiagnosticSeverity severity, std::string_view field, std::string message,
                        std::string fallback) = 0;
};

// `registerTypes` registers every component and asset type the content may name (the game's
// registration); it runs first. Returns 1 when any error was found, 0 when the content is clean
// (warnings alone do not fail the check).
int RunContentCheck(const std::filesystem::path& contentDir, std::ostream& out,
                    const std::function<void()>& registerTypes);

}  // namespace Engine
