#pragma once
// UiScreen: the screen a UI is laid out on, in pixels with the origin at the lower left.

#include "engine/ui/rect.h"

namespace Engine {

struct UiScreen {
  // The portrait window the game opens by default; used until the real size is known.
  static constexpr float kDefaultWidth = 540;
  static constexpr float kDefaultHeight = 960;

  Vector2 size{kDefaultWidth, kDefaultHeight};
  // The part not covered by notches and rounded corners; the whole screen when there are none.
  Rect safeArea{0, 0, kDefaultWidth, kDefaultHeight};

  // A screen of `pixels` with no unsafe edges.
  static UiScreen Full(Vector2 pixels) { return {pixels, Rect{0, 0, pixels.x, pixels.y}}; }
  Rect Whole() const { return {0, 0, size.x, size.y}; }
};

}  // namespace Engine
