#include "engine/data/content_diagnostics.h"

#include "engine/core/log.h"

namespace Engine {

void ContentDiagnostics::Add(ContentDiagnostic diagnostic) {
  if (logging_) {
    Log::Warningf("Content: {}, {}, {}", diagnostic.message, diagnostic.Where(), diagnostic.fallback);
  }
  if (diagnostic.severity == DiagnosticSeverity::Error) ++errors_;
  all_.push_back(std::move(diagnostic));
}

}  // namespace Engine
