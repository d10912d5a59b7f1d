#pragma once
// GameStatusHandler: the flow controller of the main scene, one per load of it (Instance). It
// boots the game (frame rate, sleep, camera shake binding, the current level), waits for the
// first touch that is not on the interface to start the run, reacts when the runner crosses
// the finish line, completes the level when the runner hits a finish wall, and sums the money
// picked up during the run. A new one comes with every reload of the main scene, so the run's
// state (finished, money collected) starts afresh for every level.
//
// Ownership: the services and channels are assets that outlive it; its channel subscriptions
// are bound to its own object; the finger handler is held here and ends with it.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/streams/subscription.h"
#include "framework/events/void_game_event.h"

namespace Engine {
class ContentCheck;
class Finger;
}  // namespace Engine

namespace Framework::Utilities {
class CameraFeedback;
class GameManager;
class HapticFeedback;
class LevelLoader;
}  // namespace Framework::Utilities

namespace GameAssets::Scripts {

class Finish;

class GameStatusHandler : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "GameStatusHandler";
  // The frame rate the game asks for, with vertical sync off.
  static constexpr int kTargetFrameRate = 60;
  template <class B>
  static void Reflect(B& b) {
    b.Field("gameManager", &GameStatusHandler::gameManager);
    b.Field("levelLoader", &GameStatusHandler::levelLoader);
    b.Field("cameraFeedback", &GameStatusHandler::cameraFeedback);
    b.Field("hapticFeedback", &GameStatusHandler::hapticFeedback);
    b.Field("onNextLevelLoaded", &GameStatusHandler::onNextLevelLoaded);
    b.Field("onGameStart", &GameStatusHandler::onGameStart);
    b.Field("onFinished", &GameStatusHandler::onFinished);
    b.Method("LevelCompleted", &GameStatusHandler::LevelCompleted);
    b.Method("MoneyCollected", &GameStatusHandler::MoneyCollected);
  }

  // The handler of the loaded main scene; nullptr before it woke and after it was destroyed.
  static GameStatusHandler* Instance() { return instance.Get(); }

  // Authored in content. Every reference may be empty; CheckContent says what that costs.
  Framework::Utilities::GameManager* gameManager = nullptr;
  Framework::Utilities::LevelLoader* levelLoader = nullptr;
  Framework::Utilities::CameraFeedback* cameraFeedback = nullptr;
  Framework::Utilities::HapticFeedback* hapticFeedback = nullptr;
  Framework::EventSystem::VoidGameEvent* onNextLevelLoaded = nullptr;
  Framework::EventSystem::VoidGameEvent* onGameStart = nullptr;
  Framework::EventSystem::VoidGameEvent* onFinished = nullptr;

  // Working state.
  Engine::Ref<Finish> finish;  // the level's finish zone, found when the level is announced
  bool isFinished = false;     // the runner crossed the finish line in this run
  float collectCurrency = 0;   // money picked up in this run
  Engine::Subscription fingerDisposable;  // RaiseGameStart while waiting for the first touch

  void CheckContent(Engine::ContentCheck& check) const;

  // Stores the instance, sets the frame policy, binds the camera shake to the main camera and
  // subscribes to next level loaded, game started and finished.
  void Awake() override;
  // Asks the loader for the current level.
  void Start() override;
  // Leaving (disabled or unloaded with the main scene): Dispose.
  void OnDisable() override;
  void OnDestroy() override;

  // The runner hit a finish wall: the high score is recorded if the line was crossed, then the
  // level is won.
  void LevelCompleted();
  void MoneyCollected(float amount) { collectCurrency += amount; }
  float GetCollectCurrency() const { return collectCurrency; }
  // A finger went down: starts the run unless the touch began on the interface or a level
  // change is already on its way.
  void RaiseGameStart(Engine::Finger& finger);
  // Drops every finger-down and finger-up handler of the input (whoever registered them: none
  // may outlive the main scene) and unbinds the camera shake.
  void Dispose();

 private:
  void OnNextLevelLoaded();
  void OnGameStart();
  void OnFinished();

  static inline Engine::Ref<GameStatusHandler> instance;
};

}  // namespace GameAssets::Scripts
