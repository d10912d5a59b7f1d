// The level loader in the shipped main scene: when a level is announced, which scene stands in
// for a missing one, and what a level change does to what the old scenes left running.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/prefs/file_preferences_backend.h"
#include "engine/prefs/scoped_temp_directory.h"
#include "engine/tween/tweens.h"
#include "framework/utilities/currency.h"
#include "framework/utilities/level_system.h"
#include "framework/variables/float_variable.h"
#include "game/fire_rate_upgrade.h"
#include "game/ui/upgrade_button.h"
#include "game/upgrade_configs.h"
#include "game/bullet_collector.h"
#include "game/level/level_root.h"
#include "game/player.h"
#include "game/support/flow_session.h"
#include "support/case_name.h"

namespace GameAssets::Scripts::Testing {
namespace {

using Framework::ScriptableVariables::FloatVariable;
using Framework::Utilities::LevelLoader;
using Framework::Utilities::LevelSystem;
using GameAssets::Scripts::Level::LevelElements;

TEST(LevelLoader, ALevelAlreadyLoadedIsAnnouncedWithinTheCall) {
  FlowSession session;
  ASSERT_TRUE(session.WaitForLevel(0));
  session.Loader().LoadFirstLevel();
  EXPECT_EQ(session.announced, 2);
  EXPECT_EQ(session.Loader().CurrentLevelElements().LevelIndex(), 0);  // n - 1 when found
  EXPECT_EQ(session.Loader().CurrentLevelElements().SceneName(), "Level1");
}

TEST(LevelLoader, WithoutLevelScenesTheLevelIsAnnouncedAtOnceAndNoRootIsTouched) {
  FlowSession session;
  ASSERT_TRUE(session.WaitForLevel(0));
  CasualTools::LevelSystem::LevelRoot* root = session.Loader().CurrentLevelElements().LevelRoot();
  ASSERT_NE(root, nullptr);
  root->collectors.clear();  // Load() would find the collector again
  session.Loader().loadLevelScene = false;
  session.Loader().LoadFirstLevel();
  EXPECT_EQ(session.announced, 2);
  EXPECT_TRUE(root->collectors.empty());

  FlowSession none({.beforeBoot = [](Engine::World& w) {
    w.Assets().Find<LevelLoader>("LevelLoader")->loadLevelScene = false;
  }});
  none.Step();
  EXPECT_EQ(none.announced, 1);
  EXPECT_EQ(none.LoadedLevel(), "");
}

TEST(LevelLoader, ALevelNumberBeyondTheBuildLoadsTheFirstLevel) {
  FlowSession session({.levels = 25});
  ASSERT_TRUE(session.WaitForLevel(0));
  LevelElements got;
  bool delivered = false;
  session.Loader().LoadLevelAsync(30, [&](LevelElements elements) {
    got = std::move(elements);
    delivered = true;
  });
  session.Step();
  ASSERT_TRUE(delivered);
  EXPECT_EQ(got.SceneName(), "Level1");
  EXPECT_EQ(got.LevelIndex(), 1);
  EXPECT_NE(got.LevelRoot(), nullptr);
  // The copy that was loaded went first: one Level1 is loaded.
  int copies = 0;
  for (const Engine::Scene* scene : session.world.Scenes().LoadedScenes())
    copies += scene->Name() == "Level1" ? 1 : 0;
  EXPECT_EQ(copies, 1);
}

TEST(LevelLoader, RestartKillsARunningTweenBeforeTheScenesAreReplaced) {
  FlowSession session;
  ASSERT_TRUE(session.WaitForLevel(0));
  bool completed = false;
  Engine::Tween move =
      Engine::Tweens::Move(Player::Instance()->GetTransform(), Engine::Vector3(0, 0, 50), 0.5f)
          .OnComplete([&] { completed = true; });
  session.Step();
  ASSERT_TRUE(move.IsActive());
  session.Loader().RestartLevel();
  EXPECT_FALSE(move.IsActive());
  ASSERT_TRUE(session.WaitForLevel(1));
  session.Step(60);
  EXPECT_FALSE(completed);
}

TEST(LevelLoader, PreviousLevelAtTheFirstLevelStaysThereAndReloads) {
  FlowSession session;
  ASSERT_TRUE(session.WaitForLevel(0));
  session.Loader().LoadPreviousLevel();
  ASSERT_TRUE(session.WaitForLevel(1));
  EXPECT_EQ(session.mainSceneLoads, 2);
  EXPECT_EQ(LevelSystem::CurrentLevelIndex(), 0);
  EXPECT_EQ(session.LoadedLevel(), "Level1");
}

// A level change pressed twice in one frame (a double tap on the button) happens once.
struct TwiceCase {
  const char* name;
  void (LevelLoader::*press)();
  int levelAfter;  // from the third level
};

class PressedTwice : public ::testing::TestWithParam<TwiceCase> {};

TEST_P(PressedTwice, InOneFrameLoadsOnce) {
  FlowSession session({.beforeBoot = [](Engine::World& w) { w.Prefs().SetInt("level", 2); }});
  ASSERT_TRUE(session.WaitForLevel(0));
  LevelLoader& loader = session.Loader();
  (loader.*GetParam().press)();
  (loader.*GetParam().press)();
  ASSERT_TRUE(session.WaitForLevel(1));
  session.Step(5);
  EXPECT_EQ(session.mainSceneLoads, 2);
  EXPECT_EQ(session.announced, 2);
  EXPECT_EQ(LevelSystem::CurrentLevelIndex(), GetParam().levelAfter);
  // Once loaded, the button works again.
  (loader.*GetParam().press)();
  ASSERT_TRUE(session.WaitForLevel(2));
  EXPECT_EQ(session.mainSceneLoads, 3);
}

std::string TwiceName(const ::testing::TestParamInfo<TwiceCase>& info) {
  return Tests::CaseIdentifier(info.param.name);
}

INSTANTIATE_TEST_SUITE_P(Buttons, PressedTwice,
                         ::testing::Values(TwiceCase{"next level", &LevelLoader::LoadNextLevel, 2},
                                           TwiceCase{"restart", &LevelLoader::RestartLevel, 2},
                                           TwiceCase{"previous level",
                                                     &LevelLoader::LoadPreviousLevel, 1}),
                         TwiceName);

TEST(LevelLoader, ProgressIsOnDiskFromThePressOnAndAFocusLossDuringTheLoadKeepsLaterChanges) {
  TestSupport::ScopedTempDirectory dir;
  // A clock that never moves: after the first write nothing is written by the frame loop.
  const auto now = std::chrono::steady_clock::now();
  FlowSession session({.prefs = std::make_unique<Engine::FilePreferencesBackend>(dir.Path()),
                       .clock = [now] { return now; }});
  ASSERT_TRUE(session.WaitForLevel(0));
  session.Flow().LevelCompleted();
  session.Step();
  auto savedLevel = [&] {
    const auto saved = Engine::FilePreferencesBackend(dir.Path()).Load();
    const auto it = saved.find("level");
    return it == saved.end() ? -1 : std::get<int32_t>(it->second);
  };
  ASSERT_EQ(LevelSystem::CurrentLevelIndex(), 1);
  ASSERT_EQ(savedLevel(), 0) << "the frame loop wrote again after the first time";

  session.Loader().LoadNextLevel();
  EXPECT_EQ(savedLevel(), 1);

  // The player pays for something, then the window loses focus before the load has run.
  session.Asset<Framework::Utilities::Currency>("Currency").AddCurrency(25);
  session.world.SavePreferencesNow();
  session.Step();
  const auto saved = Engine::FilePreferencesBackend(dir.Path()).Load();
  ASSERT_EQ(saved.count("currency"), 1u);
  EXPECT_EQ(std::get<float>(saved.at("currency")), Framework::Utilities::Currency::Value());
}

TEST(LevelLoader, ATapWhileTheNextLevelLoadsIsSafeAndStartsNothing) {
  FlowSession session;
  ASSERT_TRUE(session.WaitForLevel(0));
  session.Loader().LoadNextLevel();
  session.input.Drag(0, FlowSession::kRoad, FlowSession::kRoad, 0);
  session.Step(3);
  EXPECT_EQ(session.announced, 2);
  EXPECT_EQ(session.started, 0);
  session.Tap(FlowSession::kRoad);
  EXPECT_EQ(session.started, 1);
}

// Buying between the press of "next level" and the load: through the old shop's button (a tap,
// which lands while the scenes are replaced) and through a click handed straight to it. Each
// purchase is whole or not made at all, and the new level's shop shows what was bought.
TEST(LevelLoader, APurchaseWhileTheNextLevelLoadsIsSafeAndKept) {
  FlowSession session;
  ASSERT_TRUE(session.WaitForLevel(0));
  auto& wallet = session.Asset<Framework::Utilities::Currency>("Currency");
  FireRateUpgrade& fireRate = session.Asset<UpgradeConfigs>("UpgradeConfigs").FireRate();
  wallet.SetCurrency(1000);
  auto fireRateButton = [&] {
    return session.Find("HUD/SafeArea/ShopPanel/FireRateButton")->GetComponent<UpgradeButton>();
  };

  session.Loader().LoadNextLevel();
  const float price = fireRate.CurrencyRequired();
  fireRateButton()->OnClick();
  EXPECT_EQ(fireRate.GetLevel(), 2);
  EXPECT_FLOAT_EQ(Framework::Utilities::Currency::Value(), 1000 - price);

  const float balance = Framework::Utilities::Currency::Value();
  const int level = fireRate.GetLevel();
  const float nextPrice = fireRate.CurrencyRequired();
  session.Tap(session.ShopButton());  // down before the load runs, up after it
  ASSERT_TRUE(session.WaitForLevel(1));
  EXPECT_EQ(session.started, 0);
  const bool bought = fireRate.GetLevel() == level + 1;
  EXPECT_TRUE(bought || fireRate.GetLevel() == level);
  EXPECT_FLOAT_EQ(Framework::Utilities::Currency::Value(), bought ? balance - nextPrice : balance);
  EXPECT_EQ(fireRateButton()->levelText->text,
            std::string("Level ").append(std::to_string(fireRate.GetLevel())));
  EXPECT_FLOAT_EQ(session.Asset<FloatVariable>("fireRateValue").Value(), fireRate.GetValue());
}

TEST(LevelLoader, DelayedCallsAndTimersOfTheOldLevelNeverReachItsObjects) {
  FlowSession session;
  ASSERT_TRUE(session.WaitForLevel(0));
  Engine::SceneObject* collector =
      &session.Loader().CurrentLevelElements().LevelRoot()->collectors.at(0)->GetSceneObject();
  const auto timersBefore = session.world.Count().timers;
  int touched = 0;
  // Plain pointers on purpose: a call that outlived the level would touch freed memory.
  Engine::Tweens::DelayedCall(0.2f, [collector, &touched] {
    collector->SetActive(true);
    ++touched;
  });
  session.world.Timer(0.1f, 0.1f)
      .Subscribe([collector, &touched](const int64_t&) {
        collector->GetTransform().SetPosition(Engine::Vector3(0, 0, 1));
        ++touched;
      })
      .AddTo(*collector);
  session.Loader().RestartLevel();
  ASSERT_TRUE(session.WaitForLevel(1));
  session.Step(60);
  EXPECT_EQ(touched, 0);
  EXPECT_EQ(session.world.Count().timers, timersBefore);
}

}  // namespace
}  // namespace GameAssets::Scripts::Testing
