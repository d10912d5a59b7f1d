#pragma once
// Finger: one pointer (a touch, or the mouse as finger 0) from the frame it goes down to the
// frame it is released in. The InputSystem owns every Finger; a Finger& handed to a handler or
// found through Fingers() / FingerFilter is valid until the next InputSystem::Update.

#include "engine/math/math.h"

namespace Engine {

class Finger {
 public:
  // The source's pointer id; the mouse is 0.
  int Index() const { return index_; }
  // Screen pixels this frame, in the previous frame, and where the finger went down. On the
  // frame it goes down all three are the same point.
  Vector2 ScreenPosition() const { return screenPosition_; }
  Vector2 LastScreenPosition() const { return lastScreenPosition_; }
  Vector2 StartScreenPosition() const { return startScreenPosition_; }
  // Movement since the previous frame in pixels; zero on the frame the finger goes down.
  Vector2 ScreenDelta() const { return screenPosition_ - lastScreenPosition_; }
  // Movement since the finger went down, in pixels.
  Vector2 SwipeScreenDelta() const { return screenPosition_ - startScreenPosition_; }

  // Held this frame; false on the frame it is released.
  bool IsPressed() const { return pressed_; }
  // Went down this frame.
  bool WentDown() const { return pressed_ && !wasPressed_; }
  // Released this frame; the finger is dropped at the next update.
  bool WentUp() const { return !pressed_ && wasPressed_; }
  // Seconds (unscaled) since the finger went down; 0 on its first frame.
  float Age() const { return age_; }
  // Released this frame after a short, nearly still touch.
  bool Tapped() const { return tapped_; }

  // Whether the UI hit test claimed the point where the finger went down. Fixed for the
  // finger's whole life, so a drag that starts on a button never steers the run.
  bool StartedOverUi() const { return startedOverUi_; }
  // Whether the UI hit test claims the finger's position this frame.
  bool IsOverUi() const { return overUi_; }

 private:
  friend class InputSystem;

  int index_ = 0;
  Vector2 screenPosition_{};
  Vector2 lastScreenPosition_{};
  Vector2 startScreenPosition_{};
  float age_ = 0;
  bool pressed_ = false;
  bool wasPressed_ = false;
  bool tapped_ = false;
  bool startedOverUi_ = false;
  bool overUi_ = false;
  bool seen_ = false;  // listed by the source during the current update
};

}  // namespace Engine
