/*
 * Turns the local centre and radius into a world sphere through the object's matrix.
 */
#include "engine/physics/sphere_collider.h"

#include "engine/core/transform.h"

namespace Engine {

WorldShape SphereCollider::ComputeWorldShape() const {
  return WorldShape::Sphere(GetTransform().LocalToWorldMatrix(), Center(), radius_);
}

}  // namespace Engine
