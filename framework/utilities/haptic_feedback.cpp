/*
 * Passes haptic requests to the device sink through one gate, Haptic, which rereads the saved
 * switch each time, so SetActive affects the very next request.
 */
#include "framework/utilities/haptic_feedback.h"

#include "engine/core/haptics.h"
#include "engine/core/world.h"

namespace Framework::Utilities {

bool HapticFeedback::IsActive() const { return GetWorld().Prefs().GetInt(VibrationKey, 0) == 0; }

void HapticFeedback::SetActive(bool value) {
  GetWorld().Prefs().SetInt(VibrationKey, value ? 0 : 1);
}

void HapticFeedback::Haptic(HapticKind type) {
  if (!IsActive() || type == HapticKind::None) return;
  // MediumImpact, for example, goes out as 5.
  Engine::Haptics::Sink().Play(static_cast<int>(type));
}

void HapticFeedback::UseSuccessHaptic() { Haptic(successType); }

void HapticFeedback::UseFailHaptic() { Haptic(failType); }

}  // namespace Framework::Utilities
