/*
 * Averages the fingers' movement in pixels and scales that mean by the screen's short side or
 * width.
 */
#include "engine/input/screen_delta.h"

#include "engine/input/input_system.h"

namespace Engine {

Vector2 GetScreenDelta(std::span<Finger* const> fingers) {
  Vector2 sum(0, 0);
  int count = 0;
  for (const Finger* f : fingers) {
    // Nulls are left out of the count too: movements of 10, null and 20 average 15, not 10.
    if (!f) continue;
    sum += f->ScreenDelta();
    ++count;
  }
  if (count == 0) return Vector2(0, 0);
  return sum / static_cast<float>(count);
}

Vector2 GetScaledDelta(std::span<Finger* const> fingers, const InputSystem& input) {
  return GetScreenDelta(fingers) * input.ScalingFactor();
}

Vector2 GetWidthScaledDelta(std::span<Finger* const> fingers, const InputSystem& input) {
  return GetScreenDelta(fingers) * input.WidthScalingFactor();
}

}  // namespace Engine
