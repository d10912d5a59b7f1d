/*
 * Carries one run from loading its level to winning it. Start asks for the level; its loaded event
 * arms the touch handler and looks up the finish zone. An accepted touch asks the game manager to
 * start, and the game start event disarms touch again. The finish event sets a flag that the
 * completion call later reads to decide whether the high score is checked.
 */
#include "game/game_status_handler.h"

#include "engine/core/camera.h"
#include "engine/core/world.h"
#include "engine/data/content_check.h"
#include "engine/input/finger.h"
#include "engine/input/input_system.h"
#include "framework/events/owned_reaction.h"
#include "framework/utilities/camera_feedback.h"
#include "framework/utilities/game_manager.h"
#include "framework/utilities/haptic_feedback.h"
#include "game/finish.h"
#include "game/level/level_loader.h"
#include "game/level/level_root.h"
#include "game/player.h"

namespace GameAssets::Scripts {

// Missing references are warnings and not errors, because the handler still works without them and
// loses only the effect named in the last argument.
void GameStatusHandler::CheckContent(Engine::ContentCheck& check) const {
  if (!gameManager) check.Warning("gameManager", "no gameManager", "a run never starts or wins");
  if (!levelLoader) check.Warning("levelLoader", "no levelLoader", "no level is loaded");
  if (!cameraFeedback)
    check.Warning("cameraFeedback", "no cameraFeedback", "the camera never shakes");
  if (!onNextLevelLoaded)
    check.Warning("onNextLevelLoaded", "no onNextLevelLoaded", "no touch ever starts the run");
  if (!onGameStart)
    check.Warning("onGameStart", "no onGameStart", "later touches start the run again");
  if (!onFinished)
    check.Warning("onFinished", "no onFinished",
                  "the finish line neither hides the track nor speeds up");
}

void GameStatusHandler::Awake() {
  instance = this;
  Engine::World& world = GetWorld();
  Engine::FramePolicy& pacing = world.FramePacing();
  pacing.vSyncCount = 0;
  pacing.targetFrameRate = kTargetFrameRate;
  pacing.neverSleep = true;
  if (cameraFeedback) cameraFeedback->Init(Engine::Camera::Main(world));
  using Framework::EventSystem::ReactWhileAlive;
  // Subscribed here and not in Start, which requests the level: a later subscription could miss
  // the announcement of that level.
  ReactWhileAlive(onNextLevelLoaded, *this, &GameStatusHandler::OnNextLevelLoaded);
  ReactWhileAlive(onGameStart, *this, &GameStatusHandler::OnGameStart);
  ReactWhileAlive(onFinished, *this, &GameStatusHandler::OnFinished);
}

void GameStatusHandler::Start() {
  if (levelLoader) levelLoader->LoadFirstLevel();
}

void GameStatusHandler::OnDisable() { Dispose(); }

void GameStatusHandler::OnDestroy() {
  // A newer handler may already have stored itself in its own Awake; clearing without this test
  // would wipe out its entry.
  if (instance.Get() == this) instance = nullptr;
}

void GameStatusHandler::OnNextLevelLoaded() {
  // Touches before this moment find no handler: the run cannot start without a level.
  fingerDisposable = GetWorld().Input().OnFingerDown(
      [self = Engine::Ref<GameStatusHandler>(this)](Engine::Finger& finger) {
        if (GameStatusHandler* handler = self.Get()) handler->RaiseGameStart(finger);
      });
  // Looked up only now because the zone comes with the level. It may stay empty, so each later use
  // tests it.
  finish = GetWorld().FindObjectOfType<Finish>();
}

void GameStatusHandler::RaiseGameStart(Engine::Finger& finger) {
  if (finger.StartedOverUi()) return;
  // A level change is on its way: this level is about to go, it must not start.
  if (levelLoader && levelLoader->MainSceneLoadPending()) return;
  // The touch handler is dropped in OnGameStart and not here, so a touch that leads to no start
  // event leaves the next one free to try.
  if (gameManager) gameManager->StartGame();
}

void GameStatusHandler::OnGameStart() {
  fingerDisposable.Dispose();
  if (Finish* zone = finish.Get()) zone->UpdateSteps();
}

void GameStatusHandler::OnFinished() {
  isFinished = true;
  if (levelLoader)
    if (CasualTools::LevelSystem::LevelRoot* root = levelLoader->CurrentLevelElements().LevelRoot())
      root->OnFinished();
  if (Player* player = Player::Instance()) player->UseFinishSpeed();
  if (hapticFeedback) hapticFeedback->Haptic(Framework::Utilities::HapticKind::MediumImpact);
}

void GameStatusHandler::LevelCompleted() {
  if (isFinished)
    if (Finish* zone = finish.Get()) zone->CheckHighScore();
  if (gameManager) gameManager->WinGame();
}

// Also reached through OnDisable. Afterwards only another level-loaded event arms the touch
// handler again.
void GameStatusHandler::Dispose() {
  fingerDisposable.Dispose();
  GetWorld().Input().ClearFingerDownAndUpHandlers();
  if (cameraFeedback) cameraFeedback->Dispose();
}

}  // namespace GameAssets::Scripts
