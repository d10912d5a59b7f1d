#include "engine/physics/box_collider.h"

#include "engine/core/transform.h"

namespace Engine {

WorldShape BoxCollider::ComputeWorldShape() const {
  // The world matrix, not the chain of scale vectors: a child turned inside an unevenly scaled
  // parent is stretched along the parent's axes, which the matrix columns show.
  return WorldShape::Box(GetTransform().LocalToWorldMatrix(), Center(), size_);
}

}  // namespace Engine
