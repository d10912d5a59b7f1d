/*
 * Registers seven utility types with the engine in one call, then places the matching TypeInfo
 * lines outside the namespace, where each type is spelled from Framework down.
 */
#include "framework/utilities/utilities_types.h"

#include "engine/data/type_builder.h"
#include "framework/utilities/camera_feedback.h"
#include "framework/utilities/deactivate_after.h"
#include "framework/utilities/currency.h"
#include "framework/utilities/game_manager.h"
#include "framework/utilities/haptic_feedback.h"
#include "framework/utilities/level_system.h"
#include "framework/utilities/orvane_analytics_reporter.h"

namespace Framework::Utilities {

// The same seven types appear here and in the TRACER_TYPE_INFO lines below, so a type added to one
// list belongs in the other.
void RegisterUtilitiesTypes() {
  Engine::RegisterType<DeactivateAfter>();
  Engine::RegisterType<LevelSystem>();
  Engine::RegisterType<Currency>();
  Engine::RegisterType<HapticFeedback>();
  Engine::RegisterType<CameraFeedback>();
  // Analytics is a sibling namespace; the short name resolves because lookup also searches the
  // enclosing Framework.
  Engine::RegisterType<Analytics::OrvaneAnalyticsReporter>();
  Engine::RegisterType<GameManager>();
}

}  // namespace Framework::Utilities

// The TypeInfo of each type registered above, made here for every file that uses the type.
TRACER_TYPE_INFO(Framework::Utilities::DeactivateAfter);
TRACER_TYPE_INFO(Framework::Utilities::LevelSystem);
TRACER_TYPE_INFO(Framework::Utilities::Currency);
TRACER_TYPE_INFO(Framework::Utilities::HapticFeedback);
TRACER_TYPE_INFO(Framework::Utilities::CameraFeedback);
TRACER_TYPE_INFO(Framework::Analytics::OrvaneAnalyticsReporter);
TRACER_TYPE_INFO(Framework::Utilities::GameManager);
