#pragma once
// ContentDiagnostics: the problems found while loading content, in the order they were found.
// Each one is also logged as "Content: <what>, <file>:<json path>, <what we did instead>" unless
// logging is switched off (the content check prints them itself).

#include <vector>

#include "engine/data/content_diagnostic.h"

namespace Engine {

class ContentDiagnostics {
 public:
  void Add(ContentDiagnostic diagnostic);
  const std::vector<ContentDiagnostic>& All() const { return all_; }
  int ErrorCount() const { return errors_; }
  int WarningCount() const { return static_cast<int>(all_.size()) - errors_; }
  // On by default.
  void SetLogging(bool enabled) { logging_ = enabled; }

 private:
  std::vector<ContentDiagnostic> all_;
  int errors_ = 0;
  bool logging_ = true;
};

}  // namespace Engine
