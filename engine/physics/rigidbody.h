#pragma once
// Rigidbody: makes its object a loose piece that falls, spins, hops on the ground and comes to
// rest — the debris of a broken gun, a burst wall's money. The game never stacks bodies or joins
// them; a body meets only the ground plane of the physics world (solid contacts with other
// colliders are reported by OnCollision callbacks but do not push).
//
// Its shape comes from the solid colliders on the same object (the first one also sets the
// centre of mass and how hard it is to spin; without one the body is a point that falls through
// the ground). The physics step moves the body's transform; code may move it as well, and the
// body carries on from there.
//
// A kinematic body is left alone by the step: only its transform moves it, and forces are
// ignored. A body that stays slow for half a second goes to sleep and is not simulated until
// it is woken: by WakeUp, a non-zero force or torque, or a non-zero velocity set by code.

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/physics/force_mode.h"

namespace Engine {

class RigidbodySolver;

class Rigidbody final : public Component {
 public:
  static constexpr const char* kTypeName = "Rigidbody";
  template <class B>
  static void Reflect(B& b) {
    b.Field("mass", &Rigidbody::mass);
    b.Field("useGravity", &Rigidbody::useGravity);
    b.Field("isKinematic", &Rigidbody::isKinematic);
    b.Field("drag", &Rigidbody::drag);
    b.Field("angularDrag", &Rigidbody::angularDrag);
    b.Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity);
    b.Field("velocity", &Rigidbody::velocity);
    b.Field("angularVelocity", &Rigidbody::angularVelocity);
  }

  float mass = 1;  // kilograms; anything below 0.0001 counts as 0.0001
  bool useGravity = true;
  bool isKinematic = false;
  float drag = 0;                // per second, slows the linear velocity
  float angularDrag = 0.05f;     // per second, slows the spin
  float maxAngularVelocity = 7;  // rad/s; a hard kick still turns at a speed the eye can follow
  Vector3 velocity{0};           // m/s, world space
  Vector3 angularVelocity{0};    // rad/s about world axes through the centre of mass

  // Pushes the body (see ForceMode). Ignored while kinematic; a non-zero push wakes it.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  // Spins the body about its centre of mass (see ForceMode). Ignored while kinematic; a
  // non-zero torque wakes it.
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void WakeUp();
  // Stops the body where it is (velocity and spin become zero) until it is woken.
  void Sleep();
  bool IsSleeping() const { return sleeping_; }
  // The mass the simulation uses (never zero).
  float EffectiveMass() const;

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class RigidbodySolver;
  friend class PhysicsWorld;

  Vector3 pendingAcceleration_{0};         // Force / mass + Acceleration, for the next step
  Vector3 pendingTorque_{0};               // Force-mode torque, for the next step
  Vector3 pendingAngularAcceleration_{0};  // Acceleration-mode torque, for the next step
  bool sleeping_ = false;
  float slowSeconds_ = 0;
  bool registered_ = false;
};

}  // namespace Engine
