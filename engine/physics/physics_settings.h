#pragma once
// PhysicsSettings: the world-wide constants of the debris simulation.

#include "engine/math/math.h"

namespace Engine {

struct PhysicsSettings {
  Vector3 gravity{0, -9.81f, 0};
  // An endless floor under the road that bodies rest on (colliders do not need it).
  bool groundEnabled = true;
  float groundHeight = 0;
  // Debris hops a little and then slides to a stop.
  float groundBounciness = 0.2f;  // share of the approach speed given back, 0..1
  float groundFriction = 0.6f;    // Coulomb coefficient, 0 = ice
};

}  // namespace Engine
