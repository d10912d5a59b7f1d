#pragma once
// CameraMovement: the camera rig of the main scene. It follows the player's camera target with
// the framing of the game's phase — GameConfigs::mainStep in the menu, gameStep during the run,
// finishStep from the finish line on. Every frame it closes the fraction moveSpeed × frame time
// of the gap to target + the framing's offset (along an arc about the world origin) and to the
// framing's orientation, so it converges exponentially and trails a moving target. When a
// level is loaded it jumps straight to the framing in force.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "framework/events/void_game_event.h"
#include "game/camera_step.h"

namespace GameAssets::Scripts {

class GameConfigs;

class CameraMovement : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "CameraMovement";
  template <class B>
  static void Reflect(B& b) {
    b.Field("configs", &CameraMovement::configs);
    b.Field("onNextLevelLoaded", &CameraMovement::onNextLevelLoaded);
    b.Field("onGameStart", &CameraMovement::onGameStart);
    b.Field("onGameEnded", &CameraMovement::onGameEnded);
    b.Field("onFinished", &CameraMovement::onFinished);
  }

  // Authored in content. Without configs the rig holds the default framing; a missing channel
  // is never heard.
  GameConfigs* configs = nullptr;
  Framework::EventSystem::VoidGameEvent* onNextLevelLoaded = nullptr;
  Framework::EventSystem::VoidGameEvent* onGameStart = nullptr;
  Framework::EventSystem::VoidGameEvent* onGameEnded = nullptr;  // the rig keeps following
  Framework::EventSystem::VoidGameEvent* onFinished = nullptr;

  // Set-up: finds the player's camera target, stands at the menu framing and subscribes to next
  // level loaded (jump to the framing in force), game started (run framing) and finished
  // (finish framing).
  void Awake() override;
  // The follow step. Without a target (no player in the loaded scenes) only the orientation
  // eases, and the target is looked for again.
  void Update() override;

  // The followed point; nullptr until a player with a camera target is found.
  Engine::Transform* Target() const { return target.Get(); }
  // The framing in force. It lives in configs (or is the default framing), so an edit to the
  // tuning shows at the next frame.
  const CameraStep& CurrentStep() const { return *currentStep; }

 private:
  void FindRequiredProperties();
  void FastFocusCameraStep(const CameraStep& step);
  void UseStep(const CameraStep& step) { currentStep = &step; }

  Engine::Ref<Engine::Transform> target;
  const CameraStep* currentStep = &kDefaultStep;
  float time = 0;

  static inline const CameraStep kDefaultStep{};
};

}  // namespace GameAssets::Scripts
