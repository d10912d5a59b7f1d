/*
 * Keeps one chain block's look and pose up to date. Init stores the value and pushes it to the
 * label and body colour, while UpdatePosition and UpdateRotation each advance the transform by one
 * step from the arguments of that call. Only the roll timer carries over between steps.
 */
#include "game/movable_object.h"

#include <cmath>
#include <cstddef>

#include "engine/core/world.h"
#include "framework/utilities/number_format.h"
#include "game/game_configs.h"

namespace GameAssets::Scripts {

float MovableObject::MinDistance() const { return GameConfigs::Or(configs).FollowerMinDistance(); }

void MovableObject::Init(float newValue) {
  value = newValue;
  if (valueText) valueText->SetText(NumberFormat::Current().General(value));
  if (configs && renderer) {
    const auto& materials = configs->BulletMaterials();
    const int tier = configs->GetBulletTier(value);
    // A tier outside the colour list leaves the body's current colour as it is.
    if (tier >= 0 && static_cast<std::size_t>(tier) < materials.size())
      renderer->color = materials[static_cast<std::size_t>(tier)];
  }
}

void MovableObject::UpdatePosition(Engine::Vector3 position, float speed, bool isBack) {
  if (isBack) position.z -= 2 * MinDistance();
  Engine::Transform& transform = GetTransform();
  transform.SetPosition(Engine::SlerpAboutOrigin(transform.Position(), position, speed));
}

void MovableObject::UpdateRotation(const Engine::Transform& target, float increasePercent,
                                   bool isBack) {
  const float dt = GetWorld().GetTime().deltaTime;
  const GameConfigs& tuning = GameConfigs::Or(configs);
  const float pitchSpeed = tuning.PitchRotationSpeed();
  const float yawSpeed = tuning.YawRotationSpeed();

  // The timer restarts one step after it fills, so the full turn is shown first and the overshoot
  // is dropped: with a length of 1, 1.07 shows 360 degrees and the next step counts from 0.
  if (pitchCurrentTime >= pitchMaxTime) pitchCurrentTime = 0;
  pitchCurrentTime += dt * pitchSpeed * increasePercent;
  // A cycle of no length cannot be measured: the block then shows no roll.
  percentage = pitchMaxTime > 0 ? Engine::Clamp01(pitchCurrentTime / pitchMaxTime) : 0.0f;

  Engine::Transform& transform = GetTransform();
  float yaw = (target.Position().x - transform.Position().x) * yawSpeed;
  float pitch = percentage * 360.0f;
  if (isBack) {
    pitch = 360.0f - pitch;
    yaw = -yaw;
  }
  transform.SetRotation(Engine::Euler(pitch, yaw, 0));
}

}  // namespace GameAssets::Scripts
