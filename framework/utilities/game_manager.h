#pragma once
// GameManager: the three changes of state of a run — start, win and loss. Each raises its
// channels in a fixed order and plays its feedback; a win first advances progression, so that
// the new level is saved before anything reacts to the win.
//
// The win sound belongs to the game's sound player, which the framework cannot see: the game
// layer plugs it in with SetWinSound when it registers its types.

#include "engine/core/shared_asset.h"
#include "framework/events/void_game_event.h"

namespace Framework::Analytics {
class OrvaneAnalyticsReporter;
}  // namespace Framework::Analytics

namespace Framework::Utilities {

class CameraFeedback;
class HapticFeedback;
class LevelSystem;

class GameManager : public Engine::SharedAsset {
 public:
  static constexpr const char* kTypeName = "GameManager";
  template <class B>
  static void Reflect(B& b) {
    b.Field("onGameStarted", &GameManager::onGameStarted);
    b.Field("onGameWon", &GameManager::onGameWon);
    b.Field("onGameLost", &GameManager::onGameLost);
    b.Field("onGameEnded", &GameManager::onGameEnded);
    b.Field("hapticFeedback", &GameManager::hapticFeedback);
    b.Field("cameraFeedback", &GameManager::cameraFeedback);
    b.Field("orvaneAnalyticsReporter", &GameManager::orvaneAnalyticsReporter);
    b.Field("levelSystem", &GameManager::levelSystem);
    b.Method("StartGame", &GameManager::StartGame);
    b.Method("WinGame", &GameManager::WinGame);
    b.Method("LoseGame", &GameManager::LoseGame);
    b.Method("ReportLose", &GameManager::ReportLose);
    b.Method("ReportSuccess", &GameManager::ReportSuccess);
  }

  // Authored in content; every reference may be empty (that step is then skipped).
  EventSystem::VoidGameEvent* onGameStarted = nullptr;
  EventSystem::VoidGameEvent* onGameWon = nullptr;
  EventSystem::VoidGameEvent* onGameLost = nullptr;
  EventSystem::VoidGameEvent* onGameEnded = nullptr;  // after won or lost
  HapticFeedback* hapticFeedback = nullptr;           // kept for content; no step uses it
  CameraFeedback* cameraFeedback = nullptr;
  Analytics::OrvaneAnalyticsReporter* orvaneAnalyticsReporter = nullptr;
  LevelSystem* levelSystem = nullptr;

  // Raises game started, then reports the level start.
  void StartGame();
  // Advances progression, shakes the camera (Medium), plays the win sound, then raises game won
  // and game ended.
  void WinGame();
  // Reports the failure, shakes the camera (Medium), then raises game lost and game ended.
  // Nothing in the game loses a run; content may wire it to a control.
  void LoseGame();
  // Hooks without effect, for content.
  void ReportLose() {}
  void ReportSuccess() {}

  // The call that plays the win sound; null plays nothing. Process-wide: there is one sound
  // player per game, whichever world runs.
  using SoundCall = void (*)();
  static void SetWinSound(SoundCall call) { winSound = call; }

 private:
  static inline SoundCall winSound = nullptr;
};

}  // namespace Framework::Utilities
