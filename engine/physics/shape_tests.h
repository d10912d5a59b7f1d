#pragma once
// Contact tests between world shapes: overlap now, first touch along a straight move, and the
// contact point and normal of two touching shapes.
//
// Moves are translations only: a shape keeps the rotation it ends the step with for the whole
// sweep, which is exact for bullets and close enough for anything that turns slowly.

#include "engine/math/math.h"
#include "engine/physics/world_shape.h"

namespace Engine::ShapeTests {

struct Contact {
  Vector3 point{0};
  Vector3 normal{0, 1, 0};  // unit, pointing from b towards a
};

// Whether the shapes overlap or touch.
bool Overlap(const WorldShape& a, const WorldShape& b);

// Whether `a`, moving by `motion` to where it is now (it started at a.center - motion) while `b`
// stays put, touches `b` on the way. On a hit, `toi` is the fraction of the move, in [0, 1], at
// which they first touch (0 when they already touched at the start).
bool Sweep(const WorldShape& a, const WorldShape& b, const Vector3& motion, float& toi);

// Contact point and normal of two shapes that touch (or nearly touch: the closest points then).
Contact ContactOf(const WorldShape& a, const WorldShape& b);

}  // namespace Engine::ShapeTests
