#pragma once
// WorldShape: a collider's shape placed in the world for one physics step — a box with its own
// axes or a sphere, already scaled, so the contact tests never look at a transform.

#include <algorithm>
#include <cmath>

#include "engine/math/math.h"
#include "engine/physics/bounds.h"

namespace Engine {

enum class ShapeKind { Box, Sphere };

struct WorldShape {
  ShapeKind kind = ShapeKind::Sphere;
  Vector3 center{0};
  // Sphere only; next to the centre, so that moving a sphere writes one short run of fields.
  float radius = 0;
  // Box only: its unit axes in world space and its half-size along each of them.
  Vector3 axes[3] = {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)};
  Vector3 halfExtents{0};

  static WorldShape Box(const Vector3& center, const Quaternion& rotation,
                        const Vector3& halfExtents);
  // The box of `size` around `localCenter` in the space that `localToWorld` maps to the world.
  static WorldShape Box(const Matrix4& localToWorld, const Vector3& localCenter,
                        const Vector3& size);
  static WorldShape Sphere(const Vector3& center, float radius);
  // The sphere of `radius` around `localCenter` in the space that `localToWorld` maps to the
  // world. It stays round under uneven scale: the most stretched axis sets its world radius.
  static WorldShape Sphere(const Matrix4& localToWorld, const Vector3& localCenter, float radius);
  // Makes this sphere that one, in place (the physics step keeps one shape per collider).
  void SetSphere(const Matrix4& localToWorld, const Vector3& localCenter, float radius);

  // The world-aligned box that holds the shape.
  Bounds GetBounds() const;
  // The point of the solid shape nearest to `point` (the point itself when inside).
  Vector3 ClosestPoint(const Vector3& point) const;
  // The same shape moved by `offset`.
  WorldShape Moved(const Vector3& offset) const;
};

// Inline: the physics step makes a sphere for every bullet in flight, every step.
inline WorldShape WorldShape::Sphere(const Vector3& center, float radius) {
  WorldShape s;
  s.kind = ShapeKind::Sphere;
  s.center = center;
  s.radius = radius > 0 ? radius : 0;
  return s;
}

inline void WorldShape::SetSphere(const Matrix4& m, const Vector3& localCenter, float r) {
  // The longest column is the most stretched axis; one root of the largest square is enough.
  const float scale2 =
      std::max({glm::dot(Vector3(m[0]), Vector3(m[0])), glm::dot(Vector3(m[1]), Vector3(m[1])),
                glm::dot(Vector3(m[2]), Vector3(m[2]))});
  const float scaled = r * std::sqrt(scale2);
  kind = ShapeKind::Sphere;
  center = Vector3(m * Vector4(localCenter, 1.0f));
  radius = scaled > 0 ? scaled : 0;
}

inline WorldShape WorldShape::Sphere(const Matrix4& m, const Vector3& localCenter, float radius) {
  WorldShape s;
  s.SetSphere(m, localCenter, radius);
  return s;
}

inline Bounds WorldShape::GetBounds() const {
  if (kind == ShapeKind::Sphere) return Bounds{center, Vector3(radius)};
  Vector3 e(0);
  for (int j = 0; j < 3; ++j) e += glm::abs(axes[j]) * halfExtents[j];
  return Bounds{center, e};
}

}  // namespace Engine
