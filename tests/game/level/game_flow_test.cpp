// The game loop on the shipped main scene with short levels made in code: boot, the first touch,
// the finish, the win and the next level, as the flow controller and the level loader drive
// them, played with a scripted finger.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/mesh_renderer.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/input/finger.h"
#include "engine/prefs/file_preferences_backend.h"
#include "engine/prefs/scoped_temp_directory.h"
#include "framework/utilities/camera_feedback.h"
#include "engine/ui/text.h"
#include "framework/utilities/currency.h"
#include "framework/utilities/game_func.h"
#include "framework/variables/float_variable.h"
#include "framework/utilities/game_manager.h"
#include "framework/utilities/level_system.h"
#include "game/bullet_collector.h"
#include "game/finish.h"
#include "game/fire_rate_upgrade.h"
#include "game/game_configs.h"
#include "game/level/level_root.h"
#include "game/level/zoning.h"
#include "game/player.h"
#include "game/ui/ui_handler.h"
#include "game/ui/upgrade_button.h"
#include "game/upgrade_configs.h"
#include "game/support/flow_session.h"
#include "support/case_name.h"

namespace GameAssets::Scripts::Testing {
namespace {

using Framework::ScriptableVariables::FloatVariable;
using Framework::Utilities::Currency;
using Framework::Utilities::LevelSystem;

float HighScore(Engine::World& world) { return world.Prefs().GetFloat(Finish::kHighScoreKey, 0); }

TEST(GameFlow, BootSetsTheFramePolicyLoadsTheSavedLevelAndATapBeforeItStartsNothing) {
  FlowSession session({.beforeBoot = [](Engine::World& w) { w.Prefs().SetInt("level", 1); }});
  session.Step();  // the main scene is built and starts: the level is asked for
  const Engine::FramePolicy& pacing = session.world.FramePacing();
  EXPECT_EQ(pacing.targetFrameRate, 60);
  EXPECT_EQ(pacing.vSyncCount, 0);
  EXPECT_TRUE(pacing.neverSleep);
  EXPECT_EQ(session.announced, 0);
  EXPECT_EQ(session.LoadedLevel(), "");
  // Down in the frame the level loads, which hears fingers before it loads scenes.
  session.Tap(FlowSession::kRoad);
  EXPECT_EQ(session.LoadedLevel(), "Level2");
  EXPECT_EQ(session.announced, 1);
  EXPECT_EQ(session.started, 0);
  session.Tap(FlowSession::kRoad);
  EXPECT_EQ(session.started, 1);
}

// Touches after the level is announced: only one that begins off the interface starts the run,
// and only the first of those. 'B' is a tap on a shop button, 'R' one on the road.
struct TouchCase {
  const char* name;
  const char* touches;
  std::vector<int> startedAfterEach;
};

class FirstTouch : public ::testing::TestWithParam<TouchCase> {};

TEST_P(FirstTouch, StartsTheRunOnceAndNeverFromTheInterface) {
  FlowSession session;
  ASSERT_TRUE(session.WaitForLevel(0));
  std::vector<int> started;
  for (const char* t = GetParam().touches; *t; ++t) {
    session.Tap(*t == 'B' ? session.ShopButton() : FlowSession::kRoad);
    started.push_back(session.started);
  }
  EXPECT_EQ(started, GetParam().startedAfterEach);
}

std::string TouchName(const ::testing::TestParamInfo<TouchCase>& info) {
  return Tests::CaseIdentifier(info.param.name);
}

INSTANTIATE_TEST_SUITE_P(Touches, FirstTouch,
                         ::testing::Values(TouchCase{"on a button then the road", "BR", {0, 1}},
                                           TouchCase{"the road twice", "RR", {1, 1}},
                                           TouchCase{"buttons only", "BB", {0, 0}},
                                           TouchCase{"the road then a button", "RB", {1, 1}}),
                         TouchName);

TEST(GameFlow, TheFinishLineHidesTheTrackAndSpeedsUpAndTheWinRecordsTheHighScore) {
  FlowSession session;
  ASSERT_TRUE(session.WaitForLevel(0));
  session.Tap(FlowSession::kRoad);
  ASSERT_TRUE(session.StepUntil([&] { return session.finished > 0; }));
  const Player& player = *Player::Instance();
  EXPECT_EQ(player.Speed(), GameConfigs::Or(player.configs).FinishSpeed());
  EXPECT_TRUE(session.Flow().isFinished);
  const auto* root = session.Loader().CurrentLevelElements().LevelRoot();
  ASSERT_NE(root, nullptr);
  ASSERT_EQ(root->collectors.size(), 1u);
  EXPECT_FALSE(root->collectors[0]->GetSceneObject().ActiveSelf());

  ASSERT_TRUE(session.StepUntil([&] { return session.won > 0; }));
  EXPECT_GT(HighScore(session.world), 0.0f);
  EXPECT_EQ(LevelSystem::CurrentLevelIndex(), 1);
}

// The level changes a player makes with the interface: next level on the win panel, restart in
// the settings and on the lose panel. None of those taps starts a run.
TEST(GameFlow, TheResultPanelsAndTheSettingsChangeLevelWithTheirButtons) {
  FlowSession session;
  ASSERT_TRUE(session.WaitForLevel(0));
  auto tapOn = [&](std::string_view path) {
    Engine::SceneObject* element = session.Find(path);
    ASSERT_NE(element, nullptr) << path;
    ASSERT_TRUE(session.StepUntil([&] { return element->ActiveInHierarchy(); }, 5 * 60)) << path;
    session.Tap(session.ScreenPointOf(*element));
  };
  ASSERT_TRUE(session.PlayLevel());
  EXPECT_TRUE(session.Find("UI/WinPanel")->ActiveSelf());
  tapOn("UI/WinPanel/NextLevelButton");
  ASSERT_TRUE(session.WaitForLevel(1));
  EXPECT_EQ(session.LoadedLevel(), "Level2");

  tapOn("UI/SettingsPanel/SettingsButton");
  tapOn("UI/SettingsPanel/Panel/RestartButton");
  ASSERT_TRUE(session.WaitForLevel(2));
  EXPECT_EQ(session.LoadedLevel(), "Level2");

  session.Asset<Framework::Utilities::GameManager>("GameManager").LoseGame();
  tapOn("UI/LosePanel/RestartButton");
  ASSERT_TRUE(session.WaitForLevel(3));
  EXPECT_EQ(session.LoadedLevel(), "Level2");
  EXPECT_EQ(session.mainSceneLoads, 4);
  EXPECT_EQ(session.started, 1);
}

TEST(GameFlow, AWinWithoutCrossingTheLineSkipsTheHighScoreAndShakesTheCamera) {
  FlowSession session;
  ASSERT_TRUE(session.WaitForLevel(0));
  Engine::Camera* camera = Engine::Camera::Main(session.world);
  ASSERT_NE(camera, nullptr);
  const Engine::Transform& lens = camera->GetTransform();
  ASSERT_EQ(lens.LocalPosition(), Engine::Vector3(0, 0, 0));
  session.Flow().LevelCompleted();
  EXPECT_EQ(session.won, 1);
  EXPECT_EQ(HighScore(session.world), 0.0f);
  EXPECT_EQ(LevelSystem::CurrentLevelIndex(), 1);

  // The shake jitters the camera about its rig and leaves it back on it.
  float largest = 0;
  for (int frame = 0; frame < 60; ++frame) {
    session.Step();
    largest = std::max(largest, glm::length(lens.LocalPosition()));
  }
  EXPECT_GT(largest, 0.0f);
  EXPECT_EQ(lens.LocalPosition(), Engine::Vector3(0, 0, 0));
}

TEST(GameFlow, AMainSceneReloadDropsEveryFingerDownAndUpHandlerWhoeverAddedThem) {
  FlowSession session;
  ASSERT_TRUE(session.WaitForLevel(0));
  int heard = 0;
  Engine::Subscription down = session.world.Input().OnFingerDown([&](Engine::Finger&) { ++heard; });
  Engine::Subscription up = session.world.Input().OnFingerUp([&](Engine::Finger&) { ++heard; });
  EXPECT_EQ(session.world.Input().FingerDownHandlerCount(), 2u);  // the flow's and ours
  ASSERT_TRUE(session.NextLevel());
  EXPECT_EQ(session.world.Input().FingerUpHandlerCount(), 0u);
  EXPECT_EQ(session.world.Input().FingerDownHandlerCount(), 1u);  // the new flow's own
  session.Tap(FlowSession::kRoad);
  EXPECT_EQ(heard, 0);
  EXPECT_EQ(session.started, 1);
}

// The short level with a row of money on the runner's line, so that three of them pay for an
// upgrade.
std::string PayingShortLevel() {
  std::string money;
  for (int z = 5; z <= 10; ++z)
    money.append(R"({"prefab": "Money", "transform": {"position": [0, 0, )")
        .append(std::to_string(z))
        .append("]}},");
  return std::string(
             R"({"objects": [{"name": "LevelRoot", "components": [{"type": "LevelRoot"}], "children": [
      {"prefab": "BulletCollector", "name": "Collector", "transform": {"position": [0, 0, 4]}},)")
      .append(money)
      .append(R"(
      {"prefab": "Finish", "name": "Finish", "transform": {"position": [0, 0, 12]}}]}]})");
}

// Three levels in a row with the finger, then the game started again on the same data folder.
TEST(GameFlow, ThreeLevelsInARowCountWinEarnAndPersist) {
  TestSupport::ScopedTempDirectory dir;
  float earnings = 0;
  float highScore = 0;
  float boughtRate = 0;
  float balanceLeft = 0;
  {
    // Past the last of the three levels play goes on at the first (the shipped restart level
    // lies beyond this short build).
    FlowSession session({.prefs = std::make_unique<Engine::FilePreferencesBackend>(dir.Path()),
                         .levelText = [](int) { return PayingShortLevel(); },
                         .beforeBoot =
                             [](Engine::World& w) {
                               w.Assets().Find<LevelSystem>("LevelSystem")->restartLevelIndex = 0;
                             }});
    ASSERT_TRUE(session.WaitForLevel(0));
    for (int level = 1; level <= 3; ++level) {
      SCOPED_TRACE("level " + std::to_string(level));
      EXPECT_EQ(session.LoadedLevel(), "Level" + std::to_string(level));
      EXPECT_EQ(session.Flow().GetCollectCurrency(), 0.0f);
      const float before = Currency::Value();
      ASSERT_TRUE(session.PlayLevel());
      EXPECT_GT(session.Flow().GetCollectCurrency(), 0.0f);
      // Earnings are the road's money; the finish walls' bursts add more to the wallet.
      EXPECT_GE(Currency::Value() - before, session.Flow().GetCollectCurrency());
      earnings += session.Flow().GetCollectCurrency();
      const Engine::SceneObject* shown = session.Find("UI/WinPanel/EarningsText");
      ASSERT_NE(shown, nullptr);
      EXPECT_EQ(shown->GetComponent<Engine::Text>()->text,
                UIHandler::EarningsText(session.Flow().GetCollectCurrency()));
      EXPECT_GT(HighScore(session.world), 0.0f);
      EXPECT_EQ(LevelSystem::VirtualLevelIndex(), level);
      ASSERT_TRUE(session.NextLevel());
    }
    // Past the last level: the restart level, a new chapter, the level number still counting.
    EXPECT_EQ(session.LoadedLevel(), "Level1");
    EXPECT_EQ(LevelSystem::CurrentLevelIndex(), 0);
    EXPECT_EQ(LevelSystem::ChapterIndex(), 1);
    EXPECT_EQ(session.mainSceneLoads, 4);
    EXPECT_GT(session.widestSteer, 0.5f);
    highScore = HighScore(session.world);
    EXPECT_GE(Currency::Value(), earnings);

    // Between runs: a tap on the fire-rate button buys a level and does not start the run.
    FireRateUpgrade& fireRate = session.Asset<UpgradeConfigs>("UpgradeConfigs").FireRate();
    const float price = fireRate.CurrencyRequired();
    const float balance = Currency::Value();
    ASSERT_GE(balance, price) << "three levels should pay for the first fire-rate level";
    const int startedBefore = session.started;
    session.Tap(session.ShopButton());
    session.Step(3);
    EXPECT_EQ(session.started, startedBefore);
    EXPECT_EQ(fireRate.GetLevel(), 2);
    EXPECT_FLOAT_EQ(Currency::Value(), balance - price);
    const auto* button =
        session.Find("HUD/SafeArea/ShopPanel/FireRateButton")->GetComponent<UpgradeButton>();
    EXPECT_EQ(button->levelText->text, "Level 2");
    EXPECT_NE(button->currencyText->text,
              std::string("$").append(GameFunc::FormatCurrency(price, 3)));
    boughtRate = session.Asset<FloatVariable>("fireRateValue").Value();
    EXPECT_FLOAT_EQ(boughtRate, fireRate.GetValue());
    EXPECT_NE(boughtRate, fireRate.firstUpgradeValue)
        << "the purchase did not change the fire rate";
    balanceLeft = Currency::Value();
  }
  FlowSession again({.prefs = std::make_unique<Engine::FilePreferencesBackend>(dir.Path())});
  ASSERT_TRUE(again.WaitForLevel(0));
  EXPECT_EQ(again.LoadedLevel(), "Level1");
  EXPECT_EQ(LevelSystem::CurrentLevelIndex(), 0);
  EXPECT_EQ(LevelSystem::VirtualLevelIndex(), 3);
  EXPECT_EQ(LevelSystem::ChapterIndex(), 1);
  EXPECT_EQ(HighScore(again.world), highScore);
  EXPECT_FLOAT_EQ(Currency::Value(), balanceLeft);
  // The bought level, its price on the button and the fire rate the new run starts with.
  EXPECT_EQ(again.Asset<UpgradeConfigs>("UpgradeConfigs").FireRate().GetLevel(), 2);
  EXPECT_EQ(again.Find("HUD/SafeArea/ShopPanel/FireRateButton")
                ->GetComponent<UpgradeButton>()
                ->levelText->text,
            "Level 2");
  EXPECT_FLOAT_EQ(again.Asset<FloatVariable>("fireRateValue").Value(), boughtRate);
  // One zone step per loaded level: four before, this boot's is the fifth.
  EXPECT_EQ(Zoning::GetIndex(), 1);
  EXPECT_EQ(Zoning::GetExp(), 2);
}

TEST(GameFlow, TheShippedLevelsPlayOneAfterTheOtherThroughTheLoader) {
  FlowSession session({.levels = 0});
  ASSERT_TRUE(session.WaitForLevel(0));
  const int levels = session.world.Scenes().SceneCountInBuildSettings() - 1;
  ASSERT_GE(levels, 2);
  const int restart = session.Asset<LevelSystem>("LevelSystem").restartLevelIndex;
  ASSERT_LT(restart, levels);
  for (int level = 1; level <= levels + 1; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const int scene = level <= levels ? level : restart + 1;
    EXPECT_EQ(session.LoadedLevel(), "Level" + std::to_string(scene));
    ASSERT_TRUE(session.PlayLevel());
    EXPECT_EQ(session.finished, level);  // won past the finish line, not short of it
    ASSERT_TRUE(session.NextLevel());
  }
  EXPECT_EQ(LevelSystem::VirtualLevelIndex(), levels + 1);
  EXPECT_EQ(LevelSystem::ChapterIndex(), 1);
}

TEST(GameFlow, AfterTheLastLevelPlayGoesOnAtTheRestartLevelInTheNextChapter) {
  FlowSession session({.beforeBoot = [](Engine::World& w) {
    w.Assets().Find<LevelSystem>("LevelSystem")->restartLevelIndex = 1;
  }});
  ASSERT_TRUE(session.WaitForLevel(0));
  const std::vector<std::string> expected{"Level1", "Level2", "Level3", "Level2", "Level3"};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(session.LoadedLevel(), expected[i]) << "level " << i + 1;
    ASSERT_TRUE(session.PlayLevel());
    ASSERT_TRUE(session.NextLevel());
  }
  EXPECT_EQ(LevelSystem::VirtualLevelIndex(), 5);
  EXPECT_EQ(LevelSystem::ChapterIndex(), 2);
  EXPECT_EQ(LevelSystem::CurrentLevelIndex(), 1);
}

TEST(GameFlow, TheGroundTakesTheColourOfTheZoneEachLevelLoadApplies) {
  FlowSession session;
  ASSERT_TRUE(session.WaitForLevel(0));
  const auto& zoning = session.Asset<Zoning>("Zoning");
  ASSERT_GE(zoning.values.size(), 2u);
  const Engine::MeshRenderer* ground = nullptr;
  for (const Engine::MeshRenderer* r : session.world.FindObjectsOfType<Engine::MeshRenderer>())
    if (r->GetSceneObject().Name() == "Ground") ground = r;
  ASSERT_NE(ground, nullptr);
  // Three loads show the first zone, the fourth the second.
  for (int load = 1; load <= 4; ++load) {
    EXPECT_EQ(ground->DrawColor(), zoning.values[load <= 3 ? 0 : 1].groundColor) << load;
    session.Loader().RestartLevel();
    ASSERT_TRUE(session.WaitForLevel(load));
    for (const Engine::MeshRenderer* r : session.world.FindObjectsOfType<Engine::MeshRenderer>())
      if (r->GetSceneObject().Name() == "Ground") ground = r;
  }
}

}  // namespace
}  // namespace GameAssets::Scripts::Testing
