#pragma once
// RigidbodySolver: moves one debris body through a physics step — forces, gravity, drag, the
// bounce and friction of the ground plane, and sleep.
//
// Large steps are cut into sub-steps of at most 1/60 s so that a slow frame neither sinks a
// piece into the ground nor throws it off harder than a fast frame would.

#include "engine/math/math.h"
#include "engine/physics/physics_settings.h"

namespace Engine {

class Rigidbody;

class RigidbodySolver {
 public:
  // Advances a non-kinematic, awake body by `deltaTime` seconds and writes its transform.
  static void Step(Rigidbody& body, float deltaTime, const PhysicsSettings& settings);
  // Changes the spin at once as an angular impulse (N·m·s) about the centre of mass would.
  static void ApplyAngularImpulse(Rigidbody& body, const Vector3& impulse);
};

}  // namespace Engine
