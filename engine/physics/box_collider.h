#pragma once
// BoxCollider: a box of Size() (in the object's local units) around Center(), turned and scaled
// with the object.

#include "engine/physics/collider.h"

namespace Engine {

class BoxCollider final : public Collider {
 public:
  static constexpr const char* kTypeName = "BoxCollider";
  template <class B>
  static void Reflect(B& b) {
    Collider::Reflect(b);
    b.Field("size", &BoxCollider::size_);
  }

  BoxCollider() : Collider(ShapeKind::Box) {}

  const Vector3& Size() const { return size_; }
  void SetSize(const Vector3& size) {
    size_ = size;
    Changed();
  }

  WorldShape ComputeWorldShape() const override;

 private:
  Vector3 size_{1, 1, 1};
};

}  // namespace Engine
