#pragma once
// LevelSystem: which level comes next, and the player's progress, kept in three saved counters:
//   current level index  position in the list of usable levels (the scene "Level{i + 1}")
//   virtual level index  levels passed in total; the HUD shows it plus one as the level number
//   chapter index        times the player ran off the end of the level list
// Winning the last level continues at restartLevelIndex and starts the next chapter while the
// virtual level keeps counting. The counters are read from the current world's preferences on
// every access, so every instance sees the same progress.
//
// The usable levels are every scene of the build after the main scene, in build order.

#include <string>
#include <vector>

#include "engine/core/shared_asset.h"
#include "engine/data/field_range.h"
#include "framework/events/int_game_event.h"
#include "framework/events/void_game_event.h"

namespace Framework::Utilities {

class LevelSystem : public Engine::SharedAsset {
 public:
  static constexpr const char* kTypeName = "LevelSystem";
  // More levels than any build list will hold; the level index is checked against it.
  static constexpr int kMaxSceneCount = 10000;
  template <class B>
  static void Reflect(B& b) {
    b.Field("onLevelsReset", &LevelSystem::onLevelsReset);
    b.Field("onLevelPassed", &LevelSystem::onLevelPassed);
    b.Field("mainLevel", &LevelSystem::mainLevel);
    b.Field("sceneCount", &LevelSystem::sceneCount, Engine::FieldRange{.max = kMaxSceneCount});
    b.Field("restartLevelIndex", &LevelSystem::restartLevelIndex);
    b.Method("ProceedToNextLevel", &LevelSystem::ProceedToNextLevel);
    b.Method("ProceedToPreviousLevel", &LevelSystem::ProceedToPreviousLevel);
    b.Method("SetLevel", &LevelSystem::SetLevel);
    b.Method("ResetLevelValues", &LevelSystem::ResetLevelValues);
  }

  // Channels set in content; an empty one is skipped.
  EventSystem::VoidGameEvent* onLevelsReset = nullptr;  // after the counters were reset
  EventSystem::IntGameEvent* onLevelPassed = nullptr;   // the new current level index
  // Authored in content.
  std::string mainLevel = "Game";  // the main scene's name
  // Level scenes in the build; recomputed from the build before every use of the level list.
  int sceneCount = 25;
  int restartLevelIndex = 0;  // where play continues after the last level

  // The saved counters ("level", "virtualLevel", "chapter"), 0 when absent.
  static int CurrentLevelIndex();
  static int VirtualLevelIndex();
  static int ChapterIndex();
  const std::string& MainLevel() const { return mainLevel; }

  // The number N of the level scene "Level{N}" to load. A saved index outside the level list
  // (levels removed from the build, a bad save) is held into it and the held index is saved.
  // With no level scene in the build there is nothing to choose: returns 0 and leaves the saved
  // index alone.
  int GetSceneIndex();
  // A won level: the next index, or after the last level restartLevelIndex (held by the next
  // GetSceneIndex) and the next chapter. Raises onLevelPassed with the saved index, then counts
  // the virtual level up.
  void ProceedToNextLevel();
  // One level back, current and virtual index both held in 0..sceneCount - 1; the chapter stays.
  void ProceedToPreviousLevel();
  // Jumps to `index` (held into the level list); the virtual level becomes the same index.
  void SetLevel(int index);
  // Current and virtual index back to 0, then raises onLevelsReset; the chapter stays.
  void ResetLevelValues();
  // The last index of the level list (-1 when it is empty) and its length.
  int MaxLevelIndex();
  int GetTotalLevelCount();

 private:
  static constexpr const char* LevelKey = "level";
  static constexpr const char* VirtualLevel = "virtualLevel";
  static constexpr const char* ChapterKey = "chapter";

  static void SetCurrentLevelIndex(int value);
  static void SetVirtualLevelIndex(int value);
  static void SetChapterIndex(int value);

  // The level scene numbers 1..sceneCount, after UpdateSceneCount.
  std::vector<int> GetUsableLevelIndexes();
  // The size of that list, without making it.
  int UsableLevelCount();
  // sceneCount = scenes in the build - 1 (all but the main scene), never below 0.
  void UpdateSceneCount();
  // An editor condition kept for content tools; always false.
  bool MainSceneIsOrvane() const { return false; }
};

}  // namespace Framework::Utilities
