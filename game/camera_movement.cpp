/*
 * Eases the camera rig towards the framing in force, a share of the gap each frame. The game's
 * events only point currentStep at another framing, and the next Update starts closing the gap to
 * it, so a change of phase needs no transition of its own. The rig jumps only in
 * FastFocusCameraStep, at wake-up and when a level is loaded.
 */
#include "game/camera_movement.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "framework/events/owned_reaction.h"
#include "game/game_configs.h"
#include "game/player.h"

namespace GameAssets::Scripts {

void CameraMovement::Awake() {
  FindRequiredProperties();
  // Has to follow FindRequiredProperties, which chooses the step that the rig jumps to here.
  FastFocusCameraStep(*currentStep);

  using Framework::EventSystem::ReactWhileAlive;
  ReactWhileAlive(onNextLevelLoaded, *this,
                  [](CameraMovement& rig) { rig.FastFocusCameraStep(*rig.currentStep); });
  ReactWhileAlive(onGameStart, *this, [](CameraMovement& rig) {
    if (rig.configs) rig.UseStep(rig.configs->gameStep);
  });
  ReactWhileAlive(onFinished, *this, [](CameraMovement& rig) {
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
  // The share of the gap closed this frame: a speed of 5 at a frame time of 0.02 s gives 0.1, a
  // tenth of what remains.
  time = step.MoveSpeed() * GetWorld().GetTime().deltaTime;
  Engine::Transform& rig = GetTransform();
  if (Engine::Transform* followed = target.Get())
    rig.SetPosition(
        Engine::SlerpAboutOrigin(rig.Position(), followed->Position() + step.Position(), time));
  rig.SetLocalRotation(Engine::Slerp(rig.LocalRotation(), step.Rotation(), time));
}

}  // namespace GameAssets::Scripts
