/*
 * Turns the authored Euler degrees into a quaternion, with non-finite input replaced first.
 */
#include "game/camera_step.h"

namespace GameAssets::Scripts {

Engine::Quaternion CameraStep::Rotation() const {
  return Engine::Euler(FiniteOr(rotation, CameraStep{}.rotation));
}

}  // namespace GameAssets::Scripts
