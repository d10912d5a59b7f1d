#pragma once
// GlyphQuad: one laid-out character, a rectangle in the layout's space (y up) and the part of
// the font atlas it shows.

#include "engine/math/math.h"

namespace Engine {

struct GlyphQuad {
  Vector2 min{0, 0};    // lower-left corner
  Vector2 max{0, 0};    // upper-right corner
  Vector2 uvMin{0, 0};  // atlas coordinates at min; v grows down the atlas, so uvMin.y > uvMax.y
  Vector2 uvMax{0, 0};
};

}  // namespace Engine
