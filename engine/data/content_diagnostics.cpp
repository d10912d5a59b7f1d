/*
 * Counts each problem, then stores and logs it while there is room.
 */
#include "engine/data/content_diagnostics.h"

#include "engine/core/log.h"

namespace Engine {

void ContentDiagnostics::Add(ContentDiagnostic diagnostic) {
  ++total_;
  if (diagnostic.severity == DiagnosticSeverity::Error) ++errors_;
  if (static_cast<int>(all_.size()) >= kMaxKept) {
    // The total is raised first, so with 300 kept, problem 301 makes Unkept() 1 and problem 302
    // makes it 2: the notice appears once.
    if (logging_ && Unkept() == 1)
      Log::Warningf("Content: more than {} problems, the rest are counted but not listed",
                    kMaxKept);
    return;
  }
  if (logging_) {
    Log::Warningf("Content: {}, {}, {}", diagnostic.message, diagnostic.Where(),
                  diagnostic.fallback);
  }
  all_.push_back(std::move(diagnostic));
}

}  // namespace Engine
