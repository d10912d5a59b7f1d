/*
 * Runs starts, wins and losses through GameManager and checks the order of their effects in one
 * shared log. The fixture connects the manager's event channels, the level system's passed event
 * and the win sound to that log, so a test compares a whole sequence instead of separate flags.
 * Level progress is read back through LevelSystem's static getters. The sound hook is static and
 * outlives a manager, so the fixture sets it on construction and clears it on destruction.
 */
#include "framework/utilities/game_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/world.h"
#include "framework/events/int_game_event.h"
#include "framework/events/void_game_event.h"
#include "framework/utilities/camera_feedback.h"
#include "framework/utilities/haptic_feedback.h"
#include "framework/utilities/level_system.h"
#include "framework/utilities/orvane_analytics_reporter.h"

namespace Framework::Utilities {
namespace {

using EventSystem::IntGameEvent;
using EventSystem::VoidGameEvent;

// LogWinSound is a free function with no access to the fixture, so it finds the running test's log
// through this pointer; null makes it do nothing.
std::vector<std::string>* g_soundLog = nullptr;
void LogWinSound() {
  if (g_soundLog) g_soundLog->push_back("win sound");
}

// A manager with every channel, a two-level build and a camera to shake, logging what happens
// in order.
class GameManagerTest : public ::testing::Test {
 protected:
  GameManagerTest() {
    world.Scenes().SetBuildList({"Game", "Level1", "Level2"});
    levels.onLevelPassed = &passed;
    manager.onGameStarted = &Channel("GameStarted", "started");
    manager.onGameWon = &Channel("GameWon", "won");
    manager.onGameLost = &Channel("GameLost", "lost");
    manager.onGameEnded = &Channel("GameEnded", "ended");
    manager.levelSystem = &levels;
    manager.cameraFeedback = &shake;
    manager.orvaneAnalyticsReporter =
        &world.Assets().Create<Analytics::OrvaneAnalyticsReporter>("R");
    shake.shakeDatas = {ShakeData{ShakeTypes::Medium, 0.5f, 0.2f}};
    SceneObject& cam = world.CreateObject("Main Camera");
    shake.Init(cam.AddComponent<Engine::Camera>());
    // The shake state is sampled inside the callback, because by the time WinGame returns the
    // shake is already on and the order could no longer be seen.
    passed
        .Subscribe([this](const int& index) {
          log.push_back("passed " + std::to_string(index) + " with shake " +
                        (shake.IsShaking() ? "on" : "off"));
        })
        .AddTo(holder);
    g_soundLog = &log;
    GameManager::SetWinSound(&LogWinSound);
  }
  // The log dies with the fixture, so neither the static hook nor the pointer may keep leading to
  // it.
  ~GameManagerTest() override {
    GameManager::SetWinSound(nullptr);
    g_soundLog = nullptr;
  }

  VoidGameEvent& Channel(const char* name, std::string entry) {
    VoidGameEvent& channel = world.Assets().Create<VoidGameEvent>(name);
    channel.Subscribe([this, entry] { log.push_back(entry); }).AddTo(holder);
    return channel;
  }

  using SceneObject = Engine::SceneObject;
  // Must stay declared above the references below: their initializers call into it, and members
  // are built in declaration order.
  Engine::World world;
  SceneObject& holder = world.CreateObject("Listener");
  LevelSystem& levels = world.Assets().Create<LevelSystem>("LevelSystem");
  CameraFeedback& shake = world.Assets().Create<CameraFeedback>("CameraFeedback");
  IntGameEvent& passed = world.Assets().Create<IntGameEvent>("LevelPassed");
  GameManager& manager = world.Assets().Create<GameManager>("GameManager");
  std::vector<std::string> log;
};

TEST_F(GameManagerTest, WinSavesProgressFirstThenShakesPlaysTheSoundAndRaisesWonBeforeEnded) {
  manager.WinGame();
  EXPECT_EQ(log,
            (std::vector<std::string>{"passed 1 with shake off", "win sound", "won", "ended"}));
  EXPECT_TRUE(shake.IsShaking());
  EXPECT_EQ(LevelSystem::CurrentLevelIndex(), 1);
  EXPECT_EQ(LevelSystem::VirtualLevelIndex(), 1);
}

TEST_F(GameManagerTest, LossShakesAndRaisesLostBeforeEndedWithoutTouchingProgress) {
  manager.LoseGame();
  EXPECT_EQ(log, (std::vector<std::string>{"lost", "ended"}));
  EXPECT_TRUE(shake.IsShaking());
  EXPECT_EQ(LevelSystem::CurrentLevelIndex(), 0);
  EXPECT_EQ(LevelSystem::VirtualLevelIndex(), 0);
}

TEST_F(GameManagerTest, StartRaisesOnlyGameStarted) {
  manager.StartGame();
  EXPECT_EQ(log, (std::vector<std::string>{"started"}));
  EXPECT_FALSE(shake.IsShaking());
}

// No levelSystem is set, so the win has nothing to advance and the index stays at 0.
TEST(GameManagerWithoutContent, EveryStepWithAnEmptyReferenceIsSkipped) {
  Engine::World world;
  GameManager& manager = world.Assets().Create<GameManager>("GameManager");
  manager.StartGame();
  manager.WinGame();
  manager.LoseGame();
  EXPECT_EQ(LevelSystem::CurrentLevelIndex(), 0);
}

}  // namespace
}  // namespace Framework::Utilities
