#pragma once
// ContentDiagnostics: the problems found while loading content, in the order they were found.
// Each one is also logged as "Content: <what>, <file>:<json path>, <what we did instead>" unless
// logging is switched off (the content check prints them itself). Past kMaxKept problems the
// rest are only counted: a file gone badly wrong must not flood the log.

#include <vector>

#include "engine/data/content_diagnostic.h"

namespace Engine {

class ContentDiagnostics {
 public:
  static constexpr int kMaxKept = 300;

  void Add(ContentDiagnostic diagnostic);
  // The first kMaxKept problems.
  const std::vector<ContentDiagnostic>& All() const { return all_; }
  // Every problem, kept or not.
  int ErrorCount() const { return errors_; }
  int WarningCount() const { return total_ - errors_; }
  // Problems counted but not kept.
  int Unkept() const { return total_ - static_cast<int>(all_.size()); }
  // On by default.
  void SetLogging(bool enabled) { logging_ = enabled; }

 private:
  std::vector<ContentDiagnostic> all_;
  int errors_ = 0;
  int total_ = 0;
  bool logging_ = true;
};

}  // namespace Engine
