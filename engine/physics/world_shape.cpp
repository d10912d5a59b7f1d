/*
 * Places boxes in the world as a centre, three axes and half-sizes, and answers nearest-point and
 * offset queries on the finished shape. Both box builders make the half-sizes non-negative, which
 * keeps the clamp range in ClosestPoint in order.
 */
#include "engine/physics/world_shape.h"

#include <cmath>

namespace Engine {

WorldShape WorldShape::Box(const Vector3& center, const Quaternion& rotation,
                           const Vector3& halfExtents) {
  WorldShape s;
  s.kind = ShapeKind::Box;
  s.center = center;
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  for (int i = 0; i < 3; ++i) s.axes[i] = m[i];
  s.halfExtents = glm::abs(halfExtents);
  return s;
}

WorldShape WorldShape::Box(const Matrix4& m, const Vector3& localCenter, const Vector3& size) {
  WorldShape s;
  s.kind = ShapeKind::Box;
  s.center = Vector3(m * Vector4(localCenter, 1.0f));
  for (int i = 0; i < 3; ++i) {
    // A column is the world image of a local axis: its direction turns the box, its length
    // scales it.
    const Vector3 column(m[i]);
    const float length = glm::length(column);
    Vector3 unit(0);
    unit[i] = 1;
    // A column of almost no length has no usable direction, so the local axis is taken instead of
    // dividing by it.
    s.axes[i] = length > 1e-12f ? column / length : unit;
    s.halfExtents[i] = std::fabs(size[i]) * length * 0.5f;
  }
  return s;
}

Vector3 WorldShape::ClosestPoint(const Vector3& point) const {
  const Vector3 d = point - center;
  if (kind == ShapeKind::Sphere) {
    const float len = glm::length(d);
    return len <= radius ? point : center + d * (radius / len);  // len > radius >= 0 here
  }
  Vector3 q = center;
  // With a half-size of 2, an offset of 5 along an axis is cut to 2 while 1 stays 1, so an inside
  // point keeps its place.
  for (int i = 0; i < 3; ++i)
    q += axes[i] * Clamp(glm::dot(d, axes[i]), -halfExtents[i], halfExtents[i]);
  return q;
}

WorldShape WorldShape::Moved(const Vector3& offset) const {
  WorldShape s = *this;
  s.center += offset;
  return s;
}

}  // namespace Engine
