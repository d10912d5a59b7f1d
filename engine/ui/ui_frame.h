#pragma once
// UiFrame: where a UI element ended up on the screen.

#include "engine/ui/rect.h"

namespace Engine {

// A resolved rect and how many pixels one unit of its children's offsets and sizes spans along
// each axis (the canvas scale times every local scale on the way down).
struct UiFrame {
  Rect rect;
  Vector2 unitScale{1, 1};
};

}  // namespace Engine
