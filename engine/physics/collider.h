#pragma once
// Collider: the shape by which an object takes part in trigger and collision contacts.
//
// The shape follows the object's transform (position, rotation, world scale) and is offset by
// `center` in the object's own axes. A collider takes part while it is enabled and its object is
// active in the hierarchy: it joins the physics world in OnEnable and leaves in OnDisable, so
// disabling it, deactivating the object or destroying either takes it out of every contact (see
// PhysicsWorld for the callbacks that follow).
//
// A trigger reports overlaps (OnTriggerEnter / Stay / Exit) and never pushes anything; a solid
// collider reports touches with other solid colliders (OnCollisionEnter / Stay / Exit) when
// either object has a moving Rigidbody, and lets that body rest on the ground.

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/physics/bounds.h"
#include "engine/physics/world_shape.h"

namespace Engine {

class Rigidbody;
class PhysicsWorld;

class Collider : public Component {
 public:
  static constexpr const char* kTypeName = "Collider";
  template <class B>
  static void Reflect(B& b) {
    b.Field("isTrigger", &Collider::isTrigger);
    b.Field("center", &Collider::center);
  }

  bool isTrigger = false;
  Vector3 center{0};  // offset of the shape in the object's local space

  // The shape where the transform places it now.
  virtual WorldShape ComputeWorldShape() const = 0;
  // Box or sphere: which concrete collider this is.
  ShapeKind Kind() const { return kind_; }
  // The world-aligned box around the shape where the transform places it now.
  Bounds WorldBounds() const { return ComputeWorldShape().GetBounds(); }
  // The Rigidbody on this collider's own object, or nullptr.
  Rigidbody* AttachedRigidbody() const;
  // The physics step sweeps the shape along its object's move since the last step, or since
  // the collider was enabled. Call this after moving the object somewhere without passing
  // through the space between (a teleport, or placing it after adding the collider) so the next
  // step does not sweep along that jump. Enabling a collider never sweeps from where it was
  // before it was disabled.
  void ResetSweep() { sweepReset_ = true; }

  void OnEnable() final;
  void OnDisable() final;

 protected:
  explicit Collider(ShapeKind kind) : kind_(kind) {}

 private:
  friend class PhysicsWorld;
  ShapeKind kind_;
  int proxy_ = -1;  // slot in the physics world while enabled
  bool sweepReset_ = false;
};

}  // namespace Engine
