#pragma once
// Rect: an axis-aligned rectangle of the screen UI. x and y are its lower-left corner; the UI
// measures from the bottom of the screen up, like its anchors and the platform's safe area.

#include "engine/math/math.h"

namespace Engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  Vector2 Min() const { return {x, y}; }
  Vector2 Max() const { return {x + width, y + height}; }
  Vector2 Size() const { return {width, height}; }
  Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Lower and left edges are inside, upper and right ones outside, so two rects that share an
  // edge never both claim a point on it. A rect without area contains nothing.
  bool Contains(Vector2 p) const {
    return width > 0 && height > 0 && p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace Engine
