#pragma once
// KeyboardSteering: the arrows or A/D as a finger. A held key presses a finger of its own in the
// middle of the road and slides it sideways at a steady share of the window's width per second,
// so the keys steer through the same drag, smoothing and corridor as the mouse, and the first
// key press on the road starts the run as a tap would. Letting go of both keys lifts the finger.

#include "engine/math/math.h"

namespace Engine {
class PushInputSource;
}

namespace TracerRun {

class KeyboardSteering {
 public:
  static constexpr int kPointerId = 2;
  // A held key steers like a finger crossing this share of the window's width each second:
  // with the shipped tuning the character crosses the corridor in about two thirds of a second.
  static constexpr float kWidthsPerSecond = 0.7f;
  // Where the finger goes down: the middle of the road, below the level counter and above the
  // upgrade buttons, as a share of the window from its top left.
  static constexpr float kPressX = 0.5f;
  static constexpr float kPressY = 0.45f;

  // One frame: `left` and `right` are the keys held now; both held steer nowhere.
  void Update(bool left, bool right, float deltaSeconds, Engine::Vector2 screenSize,
              Engine::PushInputSource& pointers);
  bool Held() const { return held_; }

 private:
  bool held_ = false;
  Engine::Vector2 position_{0, 0};
};

}  // namespace TracerRun
