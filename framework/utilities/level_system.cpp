#include "framework/utilities/level_system.h"

#include <algorithm>
#include <climits>

#include "engine/core/world.h"

namespace Framework::Utilities {
namespace {

Engine::PreferencesStore& Prefs() { return Engine::World::Current().Prefs(); }

// value held into 0..count - 1; 0 when there is nothing to hold it into.
int HoldIndex(int value, int count) { return count <= 0 ? 0 : std::clamp(value, 0, count - 1); }

// Counters at the end of the int range stay there instead of wrapping round.
int Increment(int value) { return value == INT_MAX ? value : value + 1; }
int Decrement(int value) { return value == INT_MIN ? value : value - 1; }

}  // namespace

int LevelSystem::CurrentLevelIndex() { return Prefs().GetInt(LevelKey, 0); }
int LevelSystem::VirtualLevelIndex() { return Prefs().GetInt(VirtualLevel, 0); }
int LevelSystem::ChapterIndex() { return Prefs().GetInt(ChapterKey, 0); }
void LevelSystem::SetCurrentLevelIndex(int value) { Prefs().SetInt(LevelKey, value); }
void LevelSystem::SetVirtualLevelIndex(int value) { Prefs().SetInt(VirtualLevel, value); }
void LevelSystem::SetChapterIndex(int value) { Prefs().SetInt(ChapterKey, value); }

// The usable levels are the build's scenes after the main one, so their count and positions
// need no list: a win in play asks for them without going to the heap.
int LevelSystem::GetSceneIndex() {
  const int count = UsableLevelCount();
  if (count == 0) return 0;
  const int index = HoldIndex(CurrentLevelIndex(), count);
  SetCurrentLevelIndex(index);
  return index + 1;
}

void LevelSystem::ProceedToNextLevel() {
  const int count = UsableLevelCount();
  const int current = CurrentLevelIndex();
  int next;
  if (current < count - 1) {
    next = current + 1;
  } else {
    SetChapterIndex(Increment(ChapterIndex()));
    next = restartLevelIndex;
  }
  SetCurrentLevelIndex(next);
  if (onLevelPassed) onLevelPassed->Raise(CurrentLevelIndex());
  SetVirtualLevelIndex(Increment(VirtualLevelIndex()));
}

void LevelSystem::ProceedToPreviousLevel() {
  // The build decides how many levels there are, not the authored count.
  UpdateSceneCount();
  SetCurrentLevelIndex(HoldIndex(Decrement(CurrentLevelIndex()), sceneCount));
  SetVirtualLevelIndex(HoldIndex(Decrement(VirtualLevelIndex()), sceneCount));
}

void LevelSystem::SetLevel(int index) {
  SetCurrentLevelIndex(HoldIndex(index, GetTotalLevelCount()));
  SetVirtualLevelIndex(CurrentLevelIndex());
}

void LevelSystem::ResetLevelValues() {
  SetCurrentLevelIndex(0);
  SetVirtualLevelIndex(0);
  if (onLevelsReset) onLevelsReset->Raise();
}

int LevelSystem::MaxLevelIndex() { return GetTotalLevelCount() - 1; }

int LevelSystem::GetTotalLevelCount() { return UsableLevelCount(); }

int LevelSystem::UsableLevelCount() {
  UpdateSceneCount();
  return sceneCount;
}

std::vector<int> LevelSystem::GetUsableLevelIndexes() {
  UpdateSceneCount();
  std::vector<int> levels(static_cast<std::size_t>(sceneCount));
  for (int i = 0; i < sceneCount; ++i) levels[static_cast<std::size_t>(i)] = i + 1;
  return levels;
}

void LevelSystem::UpdateSceneCount() {
  sceneCount = std::max(0, Engine::World::Current().Scenes().SceneCountInBuildSettings() - 1);
}

}  // namespace Framework::Utilities
