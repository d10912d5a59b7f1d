#include "engine/physics/sphere_collider.h"

#include <algorithm>

#include "engine/core/transform.h"

namespace Engine {

WorldShape SphereCollider::ComputeWorldShape() const {
  const Transform& t = GetTransform();
  const Matrix4& m = t.LocalToWorldMatrix();
  const float scale = std::max(
      {glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))});
  return WorldShape::Sphere(Vector3(m * Vector4(center, 1.0f)), radius * scale);
}

}  // namespace Engine
