#pragma once
// OrvaneAnalyticsReporter: where the game reports the start, success and failure of a level.
// The reports are hooks for an analytics service the game does not ship with; each does
// nothing, so the game plays the same with or without one.

#include "engine/core/shared_asset.h"

namespace Framework::Utilities {
class Currency;
class LevelSystem;
}  // namespace Framework::Utilities

namespace Framework::Analytics {

class OrvaneAnalyticsReporter : public Engine::SharedAsset {
 public:
  static constexpr const char* kTypeName = "OrvaneAnalyticsReporter";
  template <class B>
  static void Reflect(B& b) {
    b.Field("currency", &OrvaneAnalyticsReporter::currency);
    b.Field("levelSystem", &OrvaneAnalyticsReporter::levelSystem);
    b.Method("ReportLevelStart", &OrvaneAnalyticsReporter::ReportLevelStart);
    b.Method("ReportLevelSuccess", &OrvaneAnalyticsReporter::ReportLevelSuccess);
    b.Method("ReportLevelFailed", &OrvaneAnalyticsReporter::ReportLevelFailed);
  }

  // Authored in content: what a report would carry (the balance, the level).
  Utilities::Currency* currency = nullptr;
  Utilities::LevelSystem* levelSystem = nullptr;

  void ReportLevelStart() {}
  void ReportLevelSuccess() {}
  void ReportLevelFailed() {}
};

}  // namespace Framework::Analytics
