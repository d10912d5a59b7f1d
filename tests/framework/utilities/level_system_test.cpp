/*
 * Drives LevelSystem's stored progress and checks how level, virtual level and chapter move
 * together. Most tests write numbers straight into preferences, call a step and read the result
 * through static getters that work on the same keys. The level is an index into the build list
 * without its first entry, so its scene index is one higher; the virtual level keeps counting when
 * the level wraps. Two event channels show when changes are announced.
 */
#include "framework/utilities/level_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/prefs/file_preferences_backend.h"
#include "engine/prefs/scoped_temp_directory.h"
#include "framework/events/int_game_event.h"
#include "framework/events/void_game_event.h"

namespace Framework::Utilities {
namespace {

// A world whose preferences live in `dir`, like the game's across restarts.
Engine::WorldOptions SavedIn(const TestSupport::ScopedTempDirectory& dir) {
  Engine::WorldOptions options;
  options.preferences = std::make_unique<Engine::FilePreferencesBackend>(dir.Path());
  return options;
}

// "Game" followed by Level1..Level{levels}.
std::vector<std::string> BuildList(int levels) {
  std::vector<std::string> names{"Game"};
  for (int i = 1; i <= levels; ++i) names.push_back("Level" + std::to_string(i));
  return names;
}

class LevelSystemTest : public ::testing::Test {
 protected:
  explicit LevelSystemTest(int levels = 25) {
    world.Scenes().SetBuildList(BuildList(levels));
    system.onLevelPassed = &passed;
    system.onLevelsReset = &reset;
    // Each raise is logged with the getters' values at that moment, so a test can tell which
    // numbers were already stored when receivers ran.
    passed
        .Subscribe([this](const int& index) {
          passedLog.push_back(
              {index, LevelSystem::CurrentLevelIndex(), LevelSystem::VirtualLevelIndex()});
        })
        .AddTo(holder);
  }

  // Sets a starting point directly, past the range limits, so a case can begin from a level such
  // as 40 that SetLevel would hold to 24.
  void Store(int level, int virtualLevel, int chapter) {
    prefs().SetInt("level", level);
    prefs().SetInt("virtualLevel", virtualLevel);
    prefs().SetInt("chapter", chapter);
  }
  Engine::PreferencesStore& prefs() { return world.Prefs(); }

  struct Passed {
    int raised;
    int currentThen;
    int virtualThen;
  };

  Engine::World world;
  Engine::SceneObject& holder = world.CreateObject("Listener");
  EventSystem::IntGameEvent& passed =
      world.Assets().Create<EventSystem::IntGameEvent>("onLevelPassed");
  EventSystem::VoidGameEvent& reset =
      world.Assets().Create<EventSystem::VoidGameEvent>("onLevelsReset");
  LevelSystem& system = world.Assets().Create<LevelSystem>("LevelSystem");
  std::vector<Passed> passedLog;
};

TEST_F(LevelSystemTest, FreshInstallStartsAtTheFirstLevel) {
  EXPECT_EQ(LevelSystem::CurrentLevelIndex(), 0);
  EXPECT_EQ(LevelSystem::VirtualLevelIndex(), 0);
  EXPECT_EQ(LevelSystem::ChapterIndex(), 0);
  // Level 0 is build entry 1, because entry 0 is "Game"; 25 levels give a highest index of 24.
  EXPECT_EQ(system.GetSceneIndex(), 1);
  EXPECT_EQ(system.GetTotalLevelCount(), 25);
  EXPECT_EQ(system.MaxLevelIndex(), 24);
  EXPECT_EQ(system.MainLevel(), "Game");
}

// Below the last level the chapter stays. From level 24 the level goes to restartLevelIndex and
// the chapter rises: level 24, virtual level 99, chapter 3 and restart 5 give level 5, virtual
// level 100, chapter 4.
TEST_F(LevelSystemTest, WinningAdvancesAndTheLastLevelStartsTheNextChapter) {
  struct Case {
    int level, virtualLevel, chapter, restart;
    int nextLevel, nextChapter;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 1, 0},
      {3, 10, 2, 0, 4, 2},
      {23, 23, 0, 0, 24, 0},
      {24, 24, 0, 0, 0, 1},
      {24, 99, 3, 5, 5, 4},
      // The restart index is taken as authored; the next GetSceneIndex holds it.
      {24, 49, 1, 30, 30, 2},
  };
  for (const Case& c : cases) {
    Store(c.level, c.virtualLevel, c.chapter);
    system.restartLevelIndex = c.restart;
    passedLog.clear();
    system.ProceedToNextLevel();

    EXPECT_EQ(LevelSystem::CurrentLevelIndex(), c.nextLevel) << c.level;
    EXPECT_EQ(LevelSystem::ChapterIndex(), c.nextChapter) << c.level;
    EXPECT_EQ(LevelSystem::VirtualLevelIndex(), c.virtualLevel + 1) << c.level;
    ASSERT_EQ(passedLog.size(), 1u) << c.level;
    EXPECT_EQ(passedLog[0].raised, c.nextLevel) << c.level;
    // Receivers see the new level but still the old virtual level.
    EXPECT_EQ(passedLog[0].currentThen, c.nextLevel) << c.level;
    EXPECT_EQ(passedLog[0].virtualThen, c.virtualLevel) << c.level;
  }
}

// A saved 40 is held to 24 and gives scene 25; -3 is held to 0 and gives scene 1. The call is not
// a pure read, since the corrected index is written back.
TEST_F(LevelSystemTest, SceneIndexHoldsTheSavedIndexIntoTheLevelListAndSavesIt) {
  struct Case {
    int saved, scene, savedAfter;
  };
  const Case cases[] = {{0, 1, 0}, {7, 8, 7}, {24, 25, 24}, {40, 25, 24}, {-3, 1, 0}};
  for (const Case& c : cases) {
    prefs().SetInt("level", c.saved);
    EXPECT_EQ(system.GetSceneIndex(), c.scene) << c.saved;
    EXPECT_EQ(prefs().GetInt("level", -100), c.savedAfter) << c.saved;
  }
}

// The virtual level takes the held index, not the asked one: 99 turns both into 24, although the
// stored virtual level was 40. The chapter is left alone.
TEST_F(LevelSystemTest, SetLevelHoldsTheIndexAndMovesTheVirtualLevelAlong) {
  struct Case {
    int asked, level;
  };
  const Case cases[] = {{7, 7}, {0, 0}, {24, 24}, {99, 24}, {-5, 0}};
  for (const Case& c : cases) {
    Store(3, 40, 2);
    system.SetLevel(c.asked);
    EXPECT_EQ(LevelSystem::CurrentLevelIndex(), c.level) << c.asked;
    EXPECT_EQ(LevelSystem::VirtualLevelIndex(), c.level) << c.asked;
    EXPECT_EQ(LevelSystem::ChapterIndex(), 2) << c.asked;
  }
}

// Each index drops by one and is then held to the range 0 to 24 by itself: 5 and 30 become 4 and
// 24, since 29 is too high, and 40 and 3 become 24 and 2.
TEST_F(LevelSystemTest, PreviousLevelHoldsBothIndicesToTheSceneCount) {
  struct Case {
    int level, virtualLevel;
    int levelAfter, virtualAfter;
  };
  const Case cases[] = {{5, 30, 4, 24}, {0, 0, 0, 0}, {40, 3, 24, 2}, {1, 1, 0, 0}};
  for (const Case& c : cases) {
    Store(c.level, c.virtualLevel, 3);
    system.ProceedToPreviousLevel();
    EXPECT_EQ(LevelSystem::CurrentLevelIndex(), c.levelAfter) << c.level;
    EXPECT_EQ(LevelSystem::VirtualLevelIndex(), c.virtualAfter) << c.level;
    EXPECT_EQ(LevelSystem::ChapterIndex(), 3) << c.level;
  }
}

TEST_F(LevelSystemTest, ResetClearsTheLevelsButKeepsTheChapterAndAnnouncesAfter) {
  Store(12, 60, 2);
  std::vector<int> seenLevel;
  reset
      .Subscribe([&] {
        // The sum is 0 with both indices already cleared; an event raised before the writes would
        // have recorded 12 + 60 = 72.
        seenLevel.push_back(LevelSystem::CurrentLevelIndex() + LevelSystem::VirtualLevelIndex());
      })
      .AddTo(holder);
  system.ResetLevelValues();
  EXPECT_EQ(LevelSystem::CurrentLevelIndex(), 0);
  EXPECT_EQ(LevelSystem::VirtualLevelIndex(), 0);
  EXPECT_EQ(LevelSystem::ChapterIndex(), 2);
  EXPECT_EQ(seenLevel, (std::vector<int>{0}));
}

// sceneCount says 25 while the build has 3 levels, so level 2 is the last one and winning it wraps
// to 0. A saved 9 is likewise held to 2, which is scene 3.
TEST_F(LevelSystemTest, LevelListFollowsTheBuildNotTheAuthoredCount) {
  world.Scenes().SetBuildList(BuildList(3));
  system.sceneCount = 25;
  EXPECT_EQ(system.GetTotalLevelCount(), 3);
  Store(2, 2, 0);
  system.ProceedToNextLevel();
  EXPECT_EQ(LevelSystem::CurrentLevelIndex(), 0);
  EXPECT_EQ(LevelSystem::ChapterIndex(), 1);
  prefs().SetInt("level", 9);
  EXPECT_EQ(system.GetSceneIndex(), 3);
}

// With no level to hold the index to, GetSceneIndex returns 0, the entry of "Game", and leaves the
// saved 4 untouched. SetLevel and ProceedToPreviousLevel both end at level 0.
TEST_F(LevelSystemTest, WithoutLevelScenesNothingIsChosenAndNothingBreaks) {
  world.Scenes().SetBuildList({"Game"});
  prefs().SetInt("level", 4);
  EXPECT_EQ(system.GetSceneIndex(), 0);
  EXPECT_EQ(prefs().GetInt("level"), 4);
  EXPECT_EQ(system.GetTotalLevelCount(), 0);
  system.SetLevel(3);
  EXPECT_EQ(LevelSystem::CurrentLevelIndex(), 0);
  system.ProceedToPreviousLevel();
  EXPECT_EQ(LevelSystem::CurrentLevelIndex(), 0);
}

TEST_F(LevelSystemTest, MissingChannelsAreSkipped) {
  system.onLevelPassed = nullptr;
  system.onLevelsReset = nullptr;
  system.ProceedToNextLevel();
  system.ResetLevelValues();
  EXPECT_TRUE(passedLog.empty());
  EXPECT_EQ(LevelSystem::VirtualLevelIndex(), 0);
}

// The inner scope ends the first world before the second opens the same directory. SetLevel stores
// 24 for level and virtual level; the first win wraps to level 0, virtual level 25, chapter 1, and
// the second gives level 1, virtual level 26. The second world creates no LevelSystem asset, so
// the static getters work without one.
TEST(LevelSystemPersistenceTest, ProgressSurvivesARestart) {
  TestSupport::ScopedTempDirectory dir;
  {
    Engine::World world(SavedIn(dir));
    world.Scenes().SetBuildList(BuildList(25));
    auto& system = world.Assets().Create<LevelSystem>("LevelSystem");
    system.SetLevel(24);
    system.ProceedToNextLevel();
    system.ProceedToNextLevel();
  }
  Engine::World world(SavedIn(dir));
  EXPECT_EQ(LevelSystem::CurrentLevelIndex(), 1);
  EXPECT_EQ(LevelSystem::VirtualLevelIndex(), 26);
  EXPECT_EQ(LevelSystem::ChapterIndex(), 1);
}

}  // namespace
}  // namespace Framework::Utilities
