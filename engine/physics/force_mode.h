#pragma once
// ForceMode: how Rigidbody::AddForce / AddTorque read their vector.

namespace Engine {

enum class ForceMode {
  Force,           // newtons (newton-metres), spread over the next physics step; heavier moves less
  Acceleration,    // m/s^2 (rad/s^2), spread over the next physics step; mass does not matter
  Impulse,         // N·s, applied at once; heavier moves less
  VelocityChange,  // m/s (rad/s), applied at once; mass does not matter
};

}  // namespace Engine
