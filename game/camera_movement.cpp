#include "game/camera_movement.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/game_configs.h"
#include "game/player.h"

namespace GameAssets::Scripts {

namespace {

// Turns `from` towards `to` about the world origin by the fraction t of the angle between them
// while the length moves linearly, t held to 0..1. Points too near the origin to have a direction
// move in a straight line instead.
Engine::Vector3 SlerpAboutOrigin(const Engine::Vector3& from, const Engine::Vector3& to, float t) {
  t = Engine::Clamp01(t);
  const float fromLength = glm::length(from);
  const float toLength = glm::length(to);
  constexpr float kTiny = 1e-6f;
  if (fromLength < kTiny || toLength < kTiny) return Engine::Lerp(from, to, t);
  const Engine::Vector3 a = from / fromLength;
  const Engine::Vector3 b = to / toLength;
  const float length = fromLength + (toLength - fromLength) * t;
  const float cosine = glm::dot(a, b);
  Engine::Vector3 axis = glm::cross(a, b);
  const float axisLength = glm::length(axis);
  // atan2 keeps small angles exact where acos of a dot product rounded to 1 would stall the
  // camera a few centimetres short of its framing.
  const float angle = std::atan2(axisLength, cosine);
  if (axisLength < kTiny) {
    // Nearly the same direction: a straight blend of the directions is the arc. Opposite: any
    // axis across `a` is a shortest arc.
    if (cosine > 0) return Engine::NormalizedOrZero(a + (b - a) * t) * length;
    axis = glm::cross(a, std::fabs(a.x) < 0.9f ? Engine::Vector3(1, 0, 0) : Engine::Vector3(0, 1, 0));
    axis = glm::normalize(axis);
  } else {
    axis /= axisLength;
  }
  // Turning a about a × b by the whole angle would give b.
  const Engine::Vector3 turned = glm::angleAxis(angle * t, axis) * a;
  return turned * length;
}

}  // namespace

void CameraMovement::Awake() {
  FindRequiredProperties();
  FastFocusCameraStep(*currentStep);

  const Engine::Ref<CameraMovement> self(this);
  auto listen = [this, &self](Framework::EventSystem::VoidGameEvent* channel, auto reaction) {
    if (!channel) return;
    channel->Subscribe([self, reaction] {
          if (CameraMovement* rig = self.Get()) reaction(*rig);
        }).AddTo(GetSceneObject());
  };
  listen(onNextLevelLoaded, [](CameraMovement& rig) { rig.FastFocusCameraStep(*rig.currentStep); });
  listen(onGameStart, [](CameraMovement& rig) {
    if (rig.configs) rig.UseStep(rig.configs->gameStep);
  });
  listen(onFinished, [](CameraMovement& rig) {
    if (rig.configs) rig.UseStep(rig.configs->finishStep);
  });
}

void CameraMovement::FindRequiredProperties() {
  Player* player = GetWorld().FindObjectOfType<Player>();
  if (!player) player = Player::Instance();
  target = player ? player->CameraTarget() : nullptr;
  UseStep(configs ? configs->mainStep : kDefaultStep);
}

void CameraMovement::FastFocusCameraStep(const CameraStep& step) {
  Engine::Transform& rig = GetTransform();
  // The framing's offset stands for a world position here: at a level load the player is at
  // the start of the road.
  rig.SetPosition(step.Position());
  rig.SetLocalRotation(step.Rotation());
}

void CameraMovement::Update() {
  if (!target) {
    if (Player* player = Player::Instance()) target = player->CameraTarget();
  }
  const CameraStep& step = *currentStep;
  time = step.MoveSpeed() * GetWorld().GetTime().deltaTime;
  Engine::Transform& rig = GetTransform();
  if (Engine::Transform* followed = target.Get())
    rig.SetPosition(SlerpAboutOrigin(rig.Position(), followed->Position() + step.Position(), time));
  rig.SetLocalRotation(Engine::Slerp(rig.LocalRotation(), step.Rotation(), time));
}

}  // namespace GameAssets::Scripts
