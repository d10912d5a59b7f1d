#include "app/keyboard_steering.h"

#include "engine/input/push_input_source.h"

namespace TracerRun {

void KeyboardSteering::Update(bool left, bool right, float deltaSeconds, Engine::Vector2 screenSize,
                              Engine::PushInputSource& pointers) {
  if (!left && !right) {
    if (held_) pointers.Release(kPointerId);
    held_ = false;
    return;
  }
  if (!held_) {
    // The press frame does not move: the finger's first frame carries no movement anyway.
    position_ = Engine::Vector2(kPressX, kPressY) * screenSize;
    pointers.Press(kPointerId, position_);
    held_ = true;
    return;
  }
  const float direction = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
  position_.x += direction * kWidthsPerSecond * screenSize.x * deltaSeconds;
  pointers.Move(kPointerId, position_);
}

}  // namespace TracerRun
