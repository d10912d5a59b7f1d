#pragma once
// Collider: the shape by which an object takes part in trigger and collision contacts.
//
// The shape follows the object's transform (position, rotation, world scale) and is offset by
// Center() in the object's own axes. A collider takes part while it is enabled and its object is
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
    b.Field("isTrigger", &Collider::isTrigger_);
    b.Field("center", &Collider::center_);
  }

  // The shape's fields are set through these: a collider that has stood still for a while is no
  // longer looked at by the physics step until one of them (or its transform) changes.
  bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger) {
    isTrigger_ = trigger;
    Changed();
  }
  // Offset of the shape in the object's local space.
  const Vector3& Center() const { return center_; }
  void SetCenter(const Vector3& center) {
    center_ = center;
    Changed();
  }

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
  void ResetSweep() {
    sweepReset_ = true;
    Changed();
  }

  void OnEnable() final;
  void OnDisable() final;

 protected:
  explicit Collider(ShapeKind kind) : kind_(kind) {}
  // After a change of the shape's fields: a resting collider is looked at again from the next step.
  void Changed() {
    if (restSlot_ >= 0) [[unlikely]]
      Wake();
  }

 private:
  friend class PhysicsWorld;
  void Wake();
  bool isTrigger_ = false;
  Vector3 center_{0};
  ShapeKind kind_;
  int proxy_ = -1;  // slot in the physics world while enabled
  bool sweepReset_ = false;
  // While registered and left out of the physics step's walk until something about it changes:
  // its place in the physics world's list of resting colliders.
  int restSlot_ = -1;
};

}  // namespace Engine
