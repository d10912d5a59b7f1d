#pragma once
// RawPointer: what an input source reports for one pointer in one frame, before the input
// system turns it into a Finger.

#include "engine/math/math.h"

namespace Engine {

struct RawPointer {
  int id = 0;          // stable while the pointer is held; the mouse is 0
  Vector2 position{};  // screen pixels, origin at the top left
  bool down = false;   // false: released this frame at `position`
};

}  // namespace Engine
