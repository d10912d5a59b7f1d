#pragma once
// Bounds: an axis-aligned box in world space, given by its centre and half-size.

#include "engine/math/math.h"

namespace Engine {

struct Bounds {
  Vector3 center{0};
  Vector3 extents{0};  // half the size on each axis, never negative

  // The box spanning two corners given in any order.
  static Bounds FromMinMax(const Vector3& a, const Vector3& b);

  Vector3 Min() const { return center - extents; }
  Vector3 Max() const { return center + extents; }
  Vector3 Size() const { return extents * 2.0f; }

  // Points on the surface count as inside.
  bool Contains(const Vector3& point) const;
  // Boxes that only touch count as intersecting.
  bool Intersects(const Bounds& other) const;
  // Grows the box just enough to hold the point or the other box.
  void Encapsulate(const Vector3& point);
  void Encapsulate(const Bounds& other);
  // The point of the box nearest to `point` (the point itself when inside).
  Vector3 ClosestPoint(const Vector3& point) const;
};

}  // namespace Engine
