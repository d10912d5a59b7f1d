#pragma once
// SphereCollider: a sphere of `radius` (in the object's local units) around `center`. A sphere
// stays round under uneven scale: the most stretched axis sets its world radius.

#include "engine/physics/collider.h"

namespace Engine {

class SphereCollider final : public Collider {
 public:
  static constexpr const char* kTypeName = "SphereCollider";
  template <class B>
  static void Reflect(B& b) {
    Collider::Reflect(b);
    b.Field("radius", &SphereCollider::radius);
  }

  float radius = 0.5f;  // a negative radius counts as 0

  SphereCollider() : Collider(ShapeKind::Sphere) {}

  WorldShape ComputeWorldShape() const override;
};

}  // namespace Engine
