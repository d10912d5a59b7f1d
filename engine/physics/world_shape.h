#pragma once
// WorldShape: a collider's shape placed in the world for one physics step — a box with its own
// axes or a sphere, already scaled, so the contact tests never look at a transform.

#include "engine/math/math.h"
#include "engine/physics/bounds.h"

namespace Engine {

enum class ShapeKind { Box, Sphere };

struct WorldShape {
  ShapeKind kind = ShapeKind::Sphere;
  Vector3 center{0};
  // Box only: its unit axes in world space and its half-size along each of them.
  Vector3 axes[3] = {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)};
  Vector3 halfExtents{0};
  // Sphere only.
  float radius = 0;

  static WorldShape Box(const Vector3& center, const Quaternion& rotation,
                        const Vector3& halfExtents);
  // The box of `size` around `localCenter` in the space that `localToWorld` maps to the world.
  static WorldShape Box(const Matrix4& localToWorld, const Vector3& localCenter,
                        const Vector3& size);
  static WorldShape Sphere(const Vector3& center, float radius);

  // The world-aligned box that holds the shape.
  Bounds GetBounds() const;
  // The point of the solid shape nearest to `point` (the point itself when inside).
  Vector3 ClosestPoint(const Vector3& point) const;
  // The same shape moved by `offset`.
  WorldShape Moved(const Vector3& offset) const;
};

}  // namespace Engine
