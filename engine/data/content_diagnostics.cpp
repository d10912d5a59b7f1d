#include "engine/data/content_diagnostics.h"

#include "engine/core/log.h"

namespace Engine {

void ContentDiagnostics::Add(ContentDiagnostic diagnostic) {
  if (logging_) {
    std::string where = diagnostic.file;
    if (diagnostic.line > 0)
      where += ":" + std::to_string(diagnostic.line) + ":" + std::to_string(diagnostic.column);
    else
      where += ":" + (diagnostic.jsonPath.empty() ? std::string("/") : diagnostic.jsonPath);
    Log::Warningf("Content: {}, {}, {}", diagnostic.message, where, diagnostic.fallback);
  }
  if (diagnostic.severity == DiagnosticSeverity::Error) ++errors_;
  all_.push_back(std::move(diagnostic));
}

}  // namespace Engine
