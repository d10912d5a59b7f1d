#pragma once
// SphereCollider: a sphere of Radius() (in the object's local units) around Center(). A sphere
// stays round under uneven scale: the most stretched axis sets its world radius.

#include "engine/physics/collider.h"

namespace Engine {

class SphereCollider final : public Collider {
 public:
  static constexpr const char* kTypeName = "SphereCollider";
  template <class B>
  static void Reflect(B& b) {
    Collider::Reflect(b);
    b.Field("radius", &SphereCollider::radius_);
  }

  SphereCollider() : Collider(ShapeKind::Sphere) {}

  float Radius() const { return radius_; }  // a negative radius counts as 0
  void SetRadius(float radius) {
    radius_ = radius;
    Changed();
  }

  WorldShape ComputeWorldShape() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace Engine
