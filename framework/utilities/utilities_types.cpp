#include "framework/utilities/utilities_types.h"

#include "framework/utilities/camera_feedback.h"
#include "framework/utilities/deactivate_after.h"
#include "framework/utilities/currency.h"
#include "framework/utilities/haptic_feedback.h"
#include "framework/utilities/level_system.h"

namespace Framework::Utilities {

void RegisterUtilitiesTypes() {
  Engine::RegisterType<DeactivateAfter>();
  Engine::RegisterType<LevelSystem>();
  Engine::RegisterType<Currency>();
  Engine::RegisterType<HapticFeedback>();
  Engine::RegisterType<CameraFeedback>();
}

}  // namespace Framework::Utilities
