#pragma once
// BoxCollider: a box of `size` (in the object's local units) around `center`, turned and scaled
// with the object.

#include "engine/physics/collider.h"

namespace Engine {

class BoxCollider final : public Collider {
 public:
  static constexpr const char* kTypeName = "BoxCollider";
  template <class B>
  static void Reflect(B& b) {
    Collider::Reflect(b);
    b.Field("size", &BoxCollider::size);
  }

  Vector3 size{1, 1, 1};

  BoxCollider() : Collider(ShapeKind::Box) {}

  WorldShape ComputeWorldShape() const override;
};

}  // namespace Engine
