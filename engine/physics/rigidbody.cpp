/*
 * Sorts pushes and twists into immediate velocity changes and pending sums, which
 * RigidbodySolver::Step applies over the next step and then clears. The sleep state is shared with
 * that solver, which itself calls WakeUp and Sleep.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody_solver.h"

namespace Engine {

float Rigidbody::EffectiveMass() const { return mass > 1e-4f ? mass : 1e-4f; }

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (isKinematic || force == Vector3(0)) return;
  switch (mode) {
    case ForceMode::Force:
      // With mass 2, a force of 10 adds 5 m/s^2 here; as an Impulse it adds 5 m/s at once.
      pendingAcceleration_ += force / EffectiveMass();
      break;
    case ForceMode::Acceleration:
      pendingAcceleration_ += force;
      break;
    case ForceMode::Impulse:
      velocity += force / EffectiveMass();
      break;
    case ForceMode::VelocityChange:
      velocity += force;
      break;
  }
  WakeUp();
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (isKinematic || torque == Vector3(0)) return;
  switch (mode) {
    case ForceMode::Force:
      // Kept as torque because the solver applies the inverse inertia anew in each substep, as the
      // body turns.
      pendingTorque_ += torque;
      break;
    case ForceMode::Acceleration:
      pendingAngularAcceleration_ += torque;
      break;
    case ForceMode::Impulse:
      RigidbodySolver::ApplyAngularImpulse(*this, torque);
      break;
    case ForceMode::VelocityChange:
      angularVelocity += torque;
      break;
  }
  WakeUp();
}

void Rigidbody::WakeUp() {
  sleeping_ = false;
  // A woken body must be slow for the full delay again before it sleeps.
  slowSeconds_ = 0;
}

void Rigidbody::Sleep() {
  velocity = Vector3(0);
  angularVelocity = Vector3(0);
  // Anything left pending would make the solver wake the body on its next step.
  pendingAcceleration_ = pendingTorque_ = pendingAngularAcceleration_ = Vector3(0);
  sleeping_ = true;
  slowSeconds_ = 0;
}

void Rigidbody::OnEnable() { GetSceneObject().GetWorld().Physics().Register(*this); }

void Rigidbody::OnDisable() { GetSceneObject().GetWorld().Physics().Unregister(*this); }

}  // namespace Engine
