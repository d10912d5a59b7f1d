#pragma once
// CameraStep: one camera framing of the run (menu, running, finish). The camera rig eases towards
// Position relative to its target and turns towards Rotation at a rate of MoveSpeed per second.

#include "engine/math/math.h"
#include "game/finite_or.h"

namespace GameAssets::Scripts {

struct CameraStep {
  template <class B>
  static void Reflect(B& b) {
    b.Field("moveSpeed", &CameraStep::moveSpeed);
    b.Field("position", &CameraStep::position);
    b.Field("rotation", &CameraStep::rotation);
  }

  // Authored in content.
  float moveSpeed = 5;                 // share of the remaining way per second
  Engine::Vector3 position{0, 0, 0};   // offset from the followed target
  Engine::Vector3 rotation{90, 0, 0};  // Euler degrees; the default looks straight down

  // Read-only views. A number that is not finite (damaged or overflowing content) reads as the
  // default framing's, so the camera never flies off to NaN.
  // The convergence rate of this framing.
  float MoveSpeed() const { return FiniteOr(moveSpeed, CameraStep{}.moveSpeed); }
  // The camera's offset from its target.
  Engine::Vector3 Position() const { return FiniteOr(position, CameraStep{}.position); }
  // The framing's orientation: Z about Z first, then X about X, then Y about Y.
  Engine::Quaternion Rotation() const;
};

}  // namespace GameAssets::Scripts
