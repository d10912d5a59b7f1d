#include "game/movable_object.h"

#include <cmath>
#include <cstddef>

#include "engine/core/world.h"
#include "framework/utilities/number_format.h"
#include "game/game_configs.h"

namespace GameAssets::Scripts {
namespace {

// The tuning defaults, for a block authored without its record.
constexpr float kDefaultMinDistance = 0.5f;
constexpr float kDefaultPitchRotationSpeed = 8;
constexpr float kDefaultYawRotationSpeed = 8;

// Spherical interpolation of two points taken as vectors from the world origin: the direction
// turns by the fraction t of the angle between them, the length moves linearly. t is held to
// 0..1. Points at the origin, or in the same direction, blend linearly; opposite directions
// turn about an axis across them.
Engine::Vector3 SlerpFromOrigin(const Engine::Vector3& from, const Engine::Vector3& to, float t) {
  t = Engine::Clamp01(t);
  const float fromLength = glm::length(from);
  const float toLength = glm::length(to);
  constexpr float kTiny = 1e-6f;
  if (fromLength < kTiny || toLength < kTiny) return Engine::Lerp(from, to, t);
  const Engine::Vector3 a = from / fromLength;
  const Engine::Vector3 b = to / toLength;
  const Engine::Vector3 across = glm::cross(a, b);
  const float sinAngle = glm::length(across);
  const float angle = std::atan2(sinAngle, glm::dot(a, b));
  const float length = fromLength + (toLength - fromLength) * t;
  if (angle < kTiny) return Engine::Lerp(from, to, t);
  Engine::Vector3 axis;
  if (sinAngle > kTiny) {
    axis = across / sinAngle;
  } else {
    // Opposite directions: any axis across `a` gives a half turn; take one away from `a`.
    const Engine::Vector3 helper =
        std::fabs(a.x) < 0.9f ? Engine::Vector3(1, 0, 0) : Engine::Vector3(0, 1, 0);
    axis = glm::normalize(glm::cross(a, helper));
  }
  const Engine::Quaternion turn = glm::angleAxis(angle * t, axis);
  return Engine::Rotate(turn, a) * length;
}

}  // namespace

float MovableObject::MinDistance() const {
  return configs ? configs->FollowerMinDistance() : kDefaultMinDistance;
}

void MovableObject::Init(float newValue) {
  value = newValue;
  if (valueText) valueText->SetText(NumberFormat::Current().General(value));
  if (configs && renderer) {
    const auto& materials = configs->BulletMaterials();
    const int tier = configs->GetBulletTier(value);
    if (tier >= 0 && static_cast<std::size_t>(tier) < materials.size())
      renderer->color = materials[static_cast<std::size_t>(tier)];
  }
}

void MovableObject::UpdatePosition(Engine::Vector3 position, float speed, bool isBack) {
  if (isBack) position.z -= 2 * MinDistance();
  Engine::Transform& transform = GetTransform();
  transform.SetPosition(SlerpFromOrigin(transform.Position(), position, speed));
}

void MovableObject::UpdateRotation(const Engine::Transform& target, float increasePercent,
                                   bool isBack) {
  const float dt = GetWorld().GetTime().deltaTime;
  const float pitchSpeed = configs ? configs->PitchRotationSpeed() : kDefaultPitchRotationSpeed;
  const float yawSpeed = configs ? configs->YawRotationSpeed() : kDefaultYawRotationSpeed;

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
