// A run of the game on the shipped content: the main scene and the test road as the content
// files describe them, played frame by frame. These tests catch content that no longer fits the
// code as well as faults that only show when every part runs together.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/prefs/file_preferences_backend.h"
#include "framework/utilities/currency.h"
#include "framework/utilities/level_system.h"
#include "framework/variables/float_variable.h"
#include "framework/variables/int_variable.h"
#include "game/bullet.h"
#include "game/bullet_pooling.h"
#include "game/game_bootstrap.h"
#include "game/movable_object.h"
#include "game/support/run_session.h"

namespace GameAssets::Scripts::Testing {
namespace {

using Framework::ScriptableVariables::FloatVariable;
using Framework::ScriptableVariables::IntVariable;

// Counts shots: each bullet of the pool sent on a new flight between two frames is one bullet
// fired. A new flight has a new end point (the runner has moved on), which tells it apart even
// when a track element at the muzzle took the bullet back in the frame it was fired.
class ShotCounter {
 public:
  void Observe() {
    const BulletPooling* pool = BulletPooling::Instance();
    if (!pool) return;
    lastEnd_.resize(pool->pooledItems.size(), Engine::Vector3(0));
    for (size_t i = 0; i < pool->pooledItems.size(); ++i) {
      const Bullet* bullet = pool->pooledItems[i].Get();
      if (!bullet) continue;
      if (bullet->dir != lastEnd_[i]) ++fired_;
      lastEnd_[i] = bullet->dir;
    }
  }
  int Fired() const { return fired_; }

 private:
  std::vector<Engine::Vector3> lastEnd_;
  int fired_ = 0;
};

TEST(RunOnShippedContent, ContentChecksClean) {
  std::ostringstream report;
  EXPECT_EQ(CheckContent(TRACER_CONTENT_DIR, report), 0) << report.str();
}

// Shots follow the fire rate held to the tuning's limits, within one shot over a run. At most
// one shot falls in a frame and the cooldown restarts rather than carrying the frame's leftover,
// so a period lasts a whole number of frames, rounded up.
struct FireRateCase {
  const char* name;
  float secondsPerShot;  // 0: the value the content starts a level with
};
void PrintTo(const FireRateCase& c, std::ostream* out) { *out << c.name; }

class FireRateRun : public testing::TestWithParam<FireRateCase> {};

TEST_P(FireRateRun, FiresAsTheFireRateSaysAndEveryBulletComesBack) {
  RunSession session;
  ASSERT_TRUE(session.started);
  auto& fireRate = session.Asset<FloatVariable>("fireRateValue");
  if (GetParam().secondsPerShot > 0) fireRate.SetValue(GetParam().secondsPerShot);
  const GameConfigs& configs = session.Configs();
  const float period = std::clamp(fireRate.Value(), configs.MinFireRate(), configs.MaxFireRate());
  session.LoadAndStart();

  ShotCounter shots;
  const int frames = RunSession::Frames(20);
  for (int i = 0; i < frames; ++i) {
    session.Run(1);
    shots.Observe();
  }
  // A period of a whole number of frames may end a rounding error above zero and take one
  // frame more.
  const float framesPerPeriod = period / RunSession::kFrame;
  const int shortest = std::max(1, static_cast<int>(std::ceil(framesPerPeriod - 1e-3f)));
  const bool whole = std::fabs(framesPerPeriod - std::round(framesPerPeriod)) < 1e-3f;
  const int longest = whole ? shortest + 1 : shortest;
  EXPECT_GE(shots.Fired(), 1 + (frames - 1) / longest - 1) << "period " << period << " s";
  EXPECT_LE(shots.Fired(), 1 + (frames - 1) / shortest + 1) << "period " << period << " s";

  // The run ends at the finish; the bullets still in the air land and go back to the pool.
  session.PlayerInScene().Death();
  const Scripts::Gun* gun = session.PlayerInScene().Gun();
  ASSERT_NE(gun, nullptr);
  const float longestFlight = configs.MaxFireRange() / gun->speed;
  session.Run(RunSession::Frames(longestFlight) + 2);
  EXPECT_EQ(session.BulletsInFlight(), 0);
  ASSERT_NE(BulletPooling::Instance(), nullptr);
  for (const auto& bullet : BulletPooling::Instance()->pooledItems) {
    ASSERT_TRUE(bullet);
    EXPECT_EQ(bullet->GetTransform().Parent(), &BulletPooling::Instance()->GetTransform());
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedTuning, FireRateRun,
                         testing::Values(FireRateCase{"LevelStart", 0},
                                         FireRateCase{"Faster", 0.21f},
                                         FireRateCase{"BelowTheShortest", 0.05f}),
                         [](const testing::TestParamInfo<FireRateCase>& info) {
                           return info.param.name;
                         });

// The main scene's upgrade shop starts the combat stats of a fresh install: the fire-rate item's
// level-1 value, the shortest fire range, one bullet per shot and no extra damage.
TEST(RunOnShippedContent, CombatStatsStartAsTheShopSetsThem) {
  RunSession session;
  ASSERT_TRUE(session.started);
  ASSERT_EQ(session.Upgrades().FireRate().GetLevel(), 1);
  EXPECT_FLOAT_EQ(session.Asset<FloatVariable>("fireRateValue").Value(),
                  session.Upgrades().FireRate().GetValue());
  EXPECT_FLOAT_EQ(session.Asset<FloatVariable>("fireRangeValue").Value(),
                  session.Configs().MinFireRange());
  EXPECT_FLOAT_EQ(session.Asset<FloatVariable>("damageValue").Value(), 0);
  EXPECT_EQ(session.Asset<IntVariable>("shootCountValue").Value(), 1);
}

TEST(RunOnShippedContent, ChainKeepsItsLengthAndSpacingWhileFiringAndSteering) {
  RunSession session;
  ASSERT_TRUE(session.started);
  session.LoadAndStart();
  const GameConfigs& configs = session.Configs();
  // A block settles about two spacings behind the one ahead (the front block behind the
  // player's follower target); a shot hands the next block the front place from farther back.
  const float d = configs.FollowerMinDistance();
  const float nearest = 1.5f * d;
  const float farthest = 3.0f * d;
  for (int k = 0; k < 4; ++k) {
    session.input.Drag(0, kScreenMiddle, kScreenMiddle + Engine::Vector2(k % 2 ? -180 : 180, 0),
                       40);
    session.input.Wait(60);
  }

  const int frames = RunSession::Frames(20);
  int badFrames = 0;
  for (int frame = 0; frame < frames; ++frame) {
    session.Run(1);
    const FollowerContainer& chain = session.Chain();
    ASSERT_EQ(chain.Count(), configs.BulletCount()) << "frame " << frame;
    Engine::Vector3 ahead = session.PlayerInScene().FollowerTarget()->Position();
    for (int i = 0; i < chain.Count(); ++i) {
      const MovableObject* block = chain.GetMovableObjectByIndex(i);
      ASSERT_NE(block, nullptr);
      ASSERT_TRUE(block->GetSceneObject().ActiveInHierarchy());
      const Engine::Vector3 position = block->GetTransform().Position();
      const float gap = glm::distance(position, ahead);
      if ((gap < nearest || gap > farthest) && ++badFrames < 5)
        ADD_FAILURE() << "frame " << frame << ": block " << i << " is " << gap
                      << " from the one ahead, outside [" << nearest << ", " << farthest << "]";
      ahead = position;
    }
  }
  EXPECT_EQ(badFrames, 0);
}

TEST(RunOnShippedContent, SteeringNeverLeavesTheCorridor) {
  RunSession session;
  ASSERT_TRUE(session.started);
  session.LoadAndStart();
  const Engine::Vector2 area = session.Configs().MovementArea();
  // Drags of several screen widths, each way, quick and slow, with pauses between.
  const float drags[] = {3000, -6000, 2500, -400, 8000, -8000};
  const int steps[] = {20, 40, 5, 10, 90, 1};
  for (size_t k = 0; k < std::size(drags); ++k) {
    session.input.Drag(0, kScreenMiddle, kScreenMiddle + Engine::Vector2(drags[k], 0), steps[k]);
    session.input.Wait(45);
  }

  float lowest = 0;
  float highest = 0;
  while (!session.input.ScriptDone()) {
    session.Run(1);
    const float x = session.SteeredRoot().LocalPosition().x;
    ASSERT_GE(x, area.x);
    ASSERT_LE(x, area.y);
    lowest = std::min(lowest, x);
    highest = std::max(highest, x);
  }
  // The drags did push against both sides.
  EXPECT_FLOAT_EQ(lowest, area.x);
  EXPECT_FLOAT_EQ(highest, area.y);
}

// The same finger movement steers the same distance however fast the frames come.
TEST(RunOnShippedContent, SameDragSteersAsFarAtAnyFrameRate) {
  const auto sidewaysAfterDrag = [](float fps) {
    RunSession session;
    EXPECT_TRUE(session.started);
    session.LoadAndStart();
    const float dt = 1.0f / fps;
    // 90 pixels in half a second, then time for the smoothing to settle.
    session.input.Drag(0, kScreenMiddle, kScreenMiddle + Engine::Vector2(90, 0),
                       RunSession::Frames(0.5f, dt));
    session.Run(RunSession::Frames(3, dt), dt);
    return session.SteeredRoot().LocalPosition().x;
  };
  const float atSixty = sidewaysAfterDrag(60);
  ASSERT_GT(atSixty, 0.5f);
  for (const float fps : {10.0f, 30.0f, 120.0f})
    EXPECT_NEAR(sidewaysAfterDrag(fps), atSixty, 0.05f * atSixty) << fps << " frames per second";
}

TEST(RunOnShippedContent, GunChangesModelWhenTheEvolveLevelPassesARung) {
  RunSession session;
  ASSERT_TRUE(session.started);
  session.LoadAndStart();
  session.Run(30);
  Player& player = session.PlayerInScene();
  EvolveUpgrade& evolve = session.Upgrades().Evolve();
  ASSERT_EQ(session.GunInHand(), 0);
  // The first rung above the model in hand, and a swap's length (drop, then hold).
  const float rung = static_cast<float>(evolve.GetEvolveCount(1));
  const int swapFrames = RunSession::Frames(session.Configs().GunDropDuration() +
                                            session.Configs().GunHoldDuration()) +
                         2;

  // Up to the rung itself: the model stays.
  player.IncreaseLevel(rung - player.GunLevel());
  session.Run(swapFrames);
  EXPECT_EQ(session.GunInHand(), 0);
  EXPECT_TRUE(player.IsGunEquipped());

  // Past it: the gun drops, the evolve burst shows on the runner and the next model comes in.
  player.IncreaseLevel(1);
  EXPECT_FALSE(player.IsGunEquipped());
  session.Run(swapFrames);
  EXPECT_EQ(session.GunInHand(), 1);
  EXPECT_TRUE(player.IsGunEquipped());
  bool burstShown = false;
  const Engine::Transform& root = session.SteeredRoot();
  for (int i = 0; i < root.ChildCount(); ++i) {
    const Engine::SceneObject& child = root.GetChild(i)->GetSceneObject();
    burstShown = burstShown || (child.Name() == "EvolveUpFX" && child.ActiveInHierarchy());
  }
  EXPECT_TRUE(burstShown);

  // The new model fires: the chain is consumed and refilled as before.
  ShotCounter shots;
  shots.Observe();
  session.Run(RunSession::Frames(2));
  shots.Observe();
  EXPECT_GT(shots.Fired(), 0);
  EXPECT_EQ(session.Chain().Count(), session.Configs().BulletCount());
}

TEST(RunOnShippedContent, EvolveStateAndProgressOutliveTheSession) {
  const std::filesystem::path dataDir =
      std::filesystem::path(TRACER_TEST_BINARY_DIR) / "run_end_to_end_prefs";
  std::filesystem::remove_all(dataDir);
  const auto backend = [&] { return std::make_unique<Engine::FilePreferencesBackend>(dataDir); };

  int purchases = 0;
  float balance = 0;
  {
    RunSession first(backend());
    ASSERT_TRUE(first.started);
    EvolveUpgrade& evolve = first.Upgrades().Evolve();
    // Enough purchases to climb one rung of the ladder.
    while (evolve.GetEvolveIndex() < 1 && purchases < 50) {
      evolve.IncreaseLevel();
      ++purchases;
    }
    ASSERT_EQ(evolve.GetEvolveIndex(), 1);
    first.Asset<Framework::Utilities::Currency>("Currency").AddCurrency(275.5f);
    balance = Framework::Utilities::Currency::Value();
    first.Asset<Framework::Utilities::LevelSystem>("LevelSystem").ProceedToNextLevel();
    first.world.SavePreferencesNow();
  }

  RunSession second(backend());
  ASSERT_TRUE(second.started);
  EvolveUpgrade& evolve = second.Upgrades().Evolve();
  EXPECT_EQ(evolve.GetLevel(), 1 + purchases);
  EXPECT_EQ(evolve.GetEvolveIndex(), 1);
  const size_t priceIndex = static_cast<size_t>(purchases);
  ASSERT_LT(priceIndex, evolve.currencyList.size());
  EXPECT_FLOAT_EQ(evolve.CurrencyRequired(), evolve.currencyList[priceIndex]);
  EXPECT_FLOAT_EQ(Framework::Utilities::Currency::Value(), balance);
  EXPECT_EQ(Framework::Utilities::LevelSystem::VirtualLevelIndex(), 1);
  // The new session's runner holds the model the purchases earned, and its run starts from the
  // evolve level they are worth.
  EXPECT_EQ(second.GunInHand(), 1);
  EXPECT_FLOAT_EQ(second.PlayerInScene().GunLevel(), evolve.GetEvolveLevel());

  std::filesystem::remove_all(dataDir);
}

}  // namespace
}  // namespace GameAssets::Scripts::Testing
