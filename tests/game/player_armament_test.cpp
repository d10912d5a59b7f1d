#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "game/gun.h"
#include "game/gun_hand.h"
#include "game/player.h"
#include "player_test_rig.h"
#include "support/allocation_counter.h"
#include "support/case_name.h"

namespace GameAssets::Scripts {
namespace {

using Testing::PlayerRig;

struct FireRateCase {
  std::string name;
  float fireRate;  // the shared variable
  float fps;
  int shortestGap;  // frames between two shots
  int longestGap;
};

class PlayerAutoShootTest : public ::testing::TestWithParam<FireRateCase> {};

// The cooldown is reset, not carried over, so a shot falls on the first frame at or after the
// clamped time between shots, and never two in one frame.
TEST_P(PlayerAutoShootTest, FiresAtTheClampedRate) {
  const FireRateCase& c = GetParam();
  PlayerRig rig(true);
  rig.fireRate.SetValue(c.fireRate);
  rig.LoadAndStart();
  const int frames = static_cast<int>(20 * c.fps);
  std::vector<int> shotFrames;
  for (int frame = 0; frame < frames; ++frame) {
    const int before = rig.shots;
    rig.world.Step(1.0f / c.fps);
    ASSERT_LE(rig.shots - before, 1) << "frame " << frame;
    if (rig.shots > before) shotFrames.push_back(frame);
  }
  ASSERT_FALSE(shotFrames.empty());
  EXPECT_EQ(shotFrames.front(), 0) << "a fresh loop fires at once";
  for (size_t i = 1; i < shotFrames.size(); ++i) {
    const int gap = shotFrames[i] - shotFrames[i - 1];
    ASSERT_GE(gap, c.shortestGap) << "shot " << i;
    ASSERT_LE(gap, c.longestGap) << "shot " << i;
  }
  const int shots = static_cast<int>(shotFrames.size());
  EXPECT_GE(shots, frames / c.longestGap - 1);
  EXPECT_LE(shots, frames / c.shortestGap + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, PlayerAutoShootTest,
    ::testing::Values(
        // Below the shortest time between shots: 0.15 s, 9.6 frames at 64 fps.
        FireRateCase{"TooFast", 0.05f, 64, 10, 10}, FireRateCase{"InRange", 0.5f, 64, 32, 32},
        // Above the longest: 1 s.
        FireRateCase{"TooSlow", 3, 64, 64, 64},
        // 0.15 s is exactly nine frames at 60 fps: every gap is nine, none slips to ten.
        FireRateCase{"FastestAt60Fps", 0.05f, 60, 9, 9},
        FireRateCase{"FifthOfASecondAt60Fps", 0.2f, 60, 12, 12}),
    [](const ::testing::TestParamInfo<FireRateCase>& info) { return info.param.name; });

TEST(PlayerAmmunitionTest, CollectedCratesJoinThePowerCycle) {
  PlayerRig rig(true);
  rig.LoadAndStart();
  EXPECT_EQ(rig.ChainValues(), (std::vector<float>{2, 2, 2, 2}));
  rig.collectorEnter.Raise();
  rig.player->AddBullet(5);
  rig.player->AddBullet(7);
  rig.collectorExit.Raise();
  EXPECT_EQ(rig.ChainValues(), (std::vector<float>{2, 5, 7, 2}));
  // Each shot takes the front block and appends the next value of the cycle.
  rig.RunUntilShots(4, 5);
  ASSERT_EQ(rig.shots, 4);
  EXPECT_EQ(rig.ChainValues(), (std::vector<float>{5, 7, 2, 5}));
  rig.Run(10);
  EXPECT_GT(rig.shots, 20);
  EXPECT_EQ(rig.chain.Count(), 4);
}

// A level's collectors hand over their crates during play; the power cycle takes them without
// going to the heap, so those frames stay as smooth as the rest.
TEST(PlayerAmmunitionTest, CollectorsHandingOverALevelsCratesAllocateNothing) {
  PlayerRig rig(true);
  rig.LoadAndStart();
  rig.Run(0.5f);
  const uint64_t allocations = ::Testing::AllocationsDuring([&] {
    for (int collector = 0; collector < 4; ++collector) {
      rig.collectorEnter.Raise();
      for (int crate = 0; crate < 8; ++crate) rig.player->AddBullet(static_cast<float>(3 + crate));
      rig.collectorExit.Raise();
    }
  });
  EXPECT_EQ(allocations, 0u);
  EXPECT_EQ(rig.player->Powers().size(), 33u);
}

TEST(PlayerAmmunitionTest, ShootingPausesInsideACollector) {
  PlayerRig rig(true);
  rig.LoadAndStart();
  rig.Run(0.25f);
  const int before = rig.shots;
  rig.collectorEnter.Raise();
  rig.Run(3);
  EXPECT_EQ(rig.shots, before);
  rig.collectorExit.Raise();
  // The countdown goes on from where it stopped rather than firing at once.
  rig.Run(PlayerRig::kFrame);
  EXPECT_EQ(rig.shots, before);
  rig.Run(0.3f);
  EXPECT_EQ(rig.shots, before + 1);
}

TEST(PlayerAmmunitionTest, BulletPurchaseRelabelsTheChainAndPunchesTheGun) {
  PlayerRig rig(true);
  rig.nextLevelLoaded.Raise();
  rig.player->AddBullet(9);
  rig.upgrades.bullet.firstUpgradeValue = 3;
  rig.player->UpdateBullets(true);
  EXPECT_EQ(rig.ChainValues(), (std::vector<float>{3, 3, 3, 3}));
  // The crate value collected before is dropped from the cycle.
  EXPECT_EQ(rig.player->Powers(), (std::vector<float>{3}));
  rig.Run(0.05f);
  ASSERT_NE(rig.player->Gun(), nullptr);
  EXPECT_NE(rig.player->Gun()->Root()->LocalScale(), Engine::Vector3(1, 1, 1));
}

struct SavedModelCase {
  int savedIndex;
  int gunID;
};

class PlayerSavedModelTest : public ::testing::TestWithParam<SavedModelCase> {};

TEST_P(PlayerSavedModelTest, StartsWithTheModelThePurchasesEarned) {
  PlayerRig rig(true, GetParam().savedIndex);
  Gun* gun = rig.player->Gun();
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun->gunID, GetParam().gunID);
  EXPECT_TRUE(gun->GetTransform().IsChildOf(*rig.root));
  EXPECT_TRUE(rig.player->IsGunEquipped());
}

// An index beyond the gun list holds the strongest model there is.
INSTANTIATE_TEST_SUITE_P(Models, PlayerSavedModelTest,
                         ::testing::Values(SavedModelCase{0, 0}, SavedModelCase{1, 1},
                                           SavedModelCase{7, 1}, SavedModelCase{-3, 0}),
                         [](const ::testing::TestParamInfo<SavedModelCase>& info) {
                           return Tests::CaseIdentifier("saved " +
                                                        Tests::NumberWords(info.param.savedIndex));
                         });

// A saved model index outside the gun list of two: the swaps count from the model in hand, and
// the saved value stays as it was.
struct SavedIndexSwapCase {
  int savedIndex;
  int heldIndex;   // the index the player keeps
  int checkIndex;  // what the next evolve purchase reports
  bool swaps;
};
void PrintTo(const SavedIndexSwapCase& c, std::ostream* out) {
  *out << "saved " << c.savedIndex << ", then index " << c.checkIndex;
}

class PlayerSavedIndexSwapTest : public ::testing::TestWithParam<SavedIndexSwapCase> {};

TEST_P(PlayerSavedIndexSwapTest, SwapsCountFromTheModelInHand) {
  const SavedIndexSwapCase& c = GetParam();
  PlayerRig rig(true, c.savedIndex);
  EXPECT_EQ(rig.player->GunIndex(), c.heldIndex);
  EXPECT_EQ(rig.world.Prefs().GetInt("evolveIndex", 0), c.savedIndex);
  Gun* old = rig.player->Gun();
  rig.player->CheckGun(c.checkIndex, 12);
  EXPECT_EQ(rig.player->IsGunEquipped(), !c.swaps) << "a swap under way empties the hand";
  rig.Run(1);
  EXPECT_EQ(rig.player->Gun() != old, c.swaps);
  EXPECT_TRUE(rig.player->IsGunEquipped());
  EXPECT_EQ(rig.world.Prefs().GetInt("evolveIndex", 0), c.savedIndex);
}

INSTANTIATE_TEST_SUITE_P(Indices, PlayerSavedIndexSwapTest,
                         ::testing::Values(SavedIndexSwapCase{-3, 0, 0, false},
                                           SavedIndexSwapCase{-3, 0, 1, true},
                                           SavedIndexSwapCase{2, 1, 2, false},
                                           SavedIndexSwapCase{7, 1, 1, false}),
                         [](const ::testing::TestParamInfo<SavedIndexSwapCase>& info) {
                           const int saved = info.param.savedIndex;
                           return (saved < 0 ? "SavedMinus" : "Saved") +
                                  std::to_string(saved < 0 ? -saved : saved) + "ThenIndex" +
                                  std::to_string(info.param.checkIndex);
                         });

TEST(PlayerEvolveTest, CrossingARungDuringTheRunSwapsTheGunAndShootsAtOnce) {
  PlayerRig rig(true);
  rig.LoadAndStart();
  rig.Run(0.25f);
  Gun* old = rig.player->Gun();
  const int before = rig.shots;
  rig.player->IncreaseLevel(11);
  EXPECT_FALSE(rig.player->IsGunEquipped());
  EXPECT_EQ(rig.player->GunIndex(), 1);
  // No shots while the old gun drops and the new one is raised (0.25 s each).
  rig.Run(0.45f);
  EXPECT_EQ(rig.shots, before);
  EXPECT_NE(rig.ShownEvolveFx(), nullptr);
  rig.Run(0.1f);
  EXPECT_TRUE(rig.player->IsGunEquipped());
  ASSERT_NE(rig.player->Gun(), nullptr);
  EXPECT_NE(rig.player->Gun(), old);
  EXPECT_EQ(rig.player->Gun()->gunID, 1);
  EXPECT_EQ(rig.shots, before + 1);
}

struct CheckGunCase {
  std::string name;
  int index;
  float level;
  bool swaps;
};

class PlayerCheckGunTest : public ::testing::TestWithParam<CheckGunCase> {};

TEST_P(PlayerCheckGunTest, SwapsOnlyForAStrongerModel) {
  const CheckGunCase& c = GetParam();
  PlayerRig rig(true);
  rig.nextLevelLoaded.Raise();
  Gun* old = rig.player->Gun();
  rig.player->CheckGun(c.index, c.level);
  EXPECT_EQ(rig.player->GunIndex(), c.index);
  EXPECT_FLOAT_EQ(rig.player->GunLevel(), c.level);
  rig.Run(1);
  EXPECT_EQ(rig.player->Gun() != old, c.swaps);
  EXPECT_TRUE(rig.player->IsGunEquipped());
  // Before the run a swap shows no evolve effect and fires nothing.
  EXPECT_EQ(rig.ShownEvolveFx(), nullptr);
  EXPECT_EQ(rig.shots, 0);
}

INSTANTIATE_TEST_SUITE_P(Indices, PlayerCheckGunTest,
                         ::testing::Values(CheckGunCase{"Same", 0, 3.5f, false},
                                           CheckGunCase{"Lower", -1, 2, false},
                                           CheckGunCase{"Higher", 1, 12, true}),
                         [](const ::testing::TestParamInfo<CheckGunCase>& info) {
                           return info.param.name;
                         });

TEST(PlayerEvolveTest, ASwapWithNoGunInHandSpawnsTheNewModel) {
  PlayerRig rig(true);
  Gun* old = rig.player->Gun();
  if (old) Engine::World::Current().Destroy(&old->GetSceneObject());
  rig.Run(0.02f);
  ASSERT_EQ(rig.player->Gun(), nullptr) << "the rig must start this case with an empty hand";
  rig.player->CheckGun(1, 12);
  rig.Run(1);
  ASSERT_NE(rig.player->Gun(), nullptr);
  EXPECT_EQ(rig.player->Gun()->gunID, 1);
}

TEST(PlayerEvolveTest, CheckGunDuringASwapStartsNoSecondSwap) {
  PlayerRig rig(true);
  rig.nextLevelLoaded.Raise();
  rig.player->CheckGun(1, 12);
  rig.Run(0.1f);
  rig.player->CheckGun(5, 60);
  rig.Run(1);
  EXPECT_TRUE(rig.player->IsGunEquipped());
  // The running swap spawned the last index it read, held to the strongest model.
  ASSERT_NE(rig.player->Gun(), nullptr);
  EXPECT_EQ(rig.player->Gun()->gunID, 1);
  EXPECT_EQ(rig.player->GunIndex(), 5);
}

// A shot resets the gun's recoil; during a swap it must not cut the drop or the hold short, or
// the character is left without a working gun. The shot comes either from the first tap, which
// starts the run during a swap the shop began, or from the auto-shoot loop that a collector's
// exit restarts during a swap the run began. Drop and hold take 16 frames each.
struct SwapShotCase {
  std::string name;
  bool duringRun;  // false: the swap began before the run and the tap starts it
  int frame;       // frames after the swap began when the shot is asked for
};
void PrintTo(const SwapShotCase& c, std::ostream* out) { *out << c.name; }

class PlayerSwapShotTest : public ::testing::TestWithParam<SwapShotCase> {};

TEST_P(PlayerSwapShotTest, TheSwapCompletesAndShootingResumes) {
  const SwapShotCase& c = GetParam();
  PlayerRig rig(true);
  // One shot per frame whenever the gun may fire.
  rig.configs.minFireRate = PlayerRig::kFrame;
  rig.fireRate.SetValue(PlayerRig::kFrame);
  if (c.duringRun) {
    rig.LoadAndStart();
    rig.Run(0.1f);
    rig.player->IncreaseLevel(11);
  } else {
    rig.nextLevelLoaded.Raise();
    rig.player->CheckGun(1, 12);
  }
  ASSERT_FALSE(rig.player->IsGunEquipped());
  const int before = rig.shots;
  for (int i = 0; i < c.frame; ++i) rig.world.Step(PlayerRig::kFrame);
  if (c.duringRun) {
    rig.collectorEnter.Raise();
    rig.collectorExit.Raise();
  } else {
    rig.gameStart.Raise();
  }
  int frames = c.frame;
  while (!rig.player->IsGunEquipped() && frames < 128) {
    rig.world.Step(PlayerRig::kFrame);
    ++frames;
  }
  ASSERT_TRUE(rig.player->IsGunEquipped()) << "the swap never completed";
  EXPECT_EQ(rig.shots, before) << "no shot while the guns change";
  ASSERT_NE(rig.player->Gun(), nullptr);
  EXPECT_EQ(rig.player->Gun()->gunID, 1);
  rig.Run(0.25f);
  EXPECT_GT(rig.shots, before) << "the new gun fires";
}

INSTANTIATE_TEST_SUITE_P(Moments, PlayerSwapShotTest,
                         ::testing::Values(SwapShotCase{"TapAtMenuDropStart", false, 0},
                                           SwapShotCase{"TapDuringMenuDrop", false, 6},
                                           SwapShotCase{"TapOnLastFrameOfMenuDrop", false, 15},
                                           SwapShotCase{"TapDuringMenuHold", false, 22},
                                           SwapShotCase{"TapOnLastFrameOfMenuHold", false, 31},
                                           SwapShotCase{"AutoShootAtRunDropStart", true, 0},
                                           SwapShotCase{"AutoShootDuringRunDrop", true, 6},
                                           SwapShotCase{"AutoShootOnLastFrameOfRunDrop", true, 15},
                                           SwapShotCase{"AutoShootDuringRunHold", true, 22},
                                           SwapShotCase{"AutoShootOnLastFrameOfRunHold", true, 31}),
                         [](const ::testing::TestParamInfo<SwapShotCase>& info) {
                           return info.param.name;
                         });

// The stronger models are copied while the main scene loads and stay asleep; a swap wakes the
// one it needs, on the frame the old gun's drop ends, as a fresh copy would be. Three models,
// so that a jump of two rungs and an index past the list are told apart from the next rung.
struct ReadySwapCase {
  std::string name;
  int index;  // the evolve index the swap is asked for
  int gunID;  // the model it must bring
};
void PrintTo(const ReadySwapCase& c, std::ostream* out) { *out << c.name; }

class PlayerReadySwapTest : public ::testing::TestWithParam<ReadySwapCase> {};

size_t GunCopies(const Engine::World& world) { return world.FindObjectsOfType<Gun>(true).size(); }

TEST_P(PlayerReadySwapTest, BringsTheModelOfTheIndexOnTheFrameTheDropEnds) {
  const ReadySwapCase& c = GetParam();
  PlayerRig rig(true, 0, 3);
  rig.LoadAndStart();
  rig.Run(0.25f);
  EXPECT_EQ(rig.modelWakes[1] + rig.modelWakes[2], 0) << "a model made ahead woke before a swap";
  Gun* old = rig.player->Gun();
  rig.player->CheckGun(c.index, 10.0f * static_cast<float>(c.index));
  int frames = 0;
  size_t copiesBefore = 0;
  while (rig.player->Gun() == old && frames < 64) {
    copiesBefore = GunCopies(rig.world);
    rig.world.Step(PlayerRig::kFrame);
    ++frames;
  }
  EXPECT_EQ(frames, 16) << "the drop takes 16 frames and the new model comes in with its end";
  EXPECT_EQ(GunCopies(rig.world), copiesBefore) << "the swap's frame copied a model";
  Gun* fresh = rig.player->Gun();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->gunID, c.gunID);
  EXPECT_EQ(fresh->GetTransform().Parent(), rig.root);
  EXPECT_TRUE(fresh->GetSceneObject().ActiveInHierarchy());
  EXPECT_EQ(rig.modelWakes[static_cast<size_t>(c.gunID)], 1) << "it wakes once, in the swap";
  const GunHand* hand = rig.root->GetSceneObject().GetComponentInChildren<GunHand>();
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(hand->GetTransform().Parent(), fresh->Root()) << "the hand holds the new model";
}

INSTANTIATE_TEST_SUITE_P(Jumps, PlayerReadySwapTest,
                         ::testing::Values(ReadySwapCase{"next rung", 1, 1},
                                           ReadySwapCase{"two rungs", 2, 2},
                                           ReadySwapCase{"past the list", 7, 2}),
                         Tests::ByCaseName());

// A level that ends or restarts while the old gun drops takes the models made ahead with it.
struct LeftoverCase {
  std::string name;
  bool unloadScene;  // false: the player alone is destroyed
};
void PrintTo(const LeftoverCase& c, std::ostream* out) { *out << c.name; }

class PlayerReadyModelLeftoverTest : public ::testing::TestWithParam<LeftoverCase> {};

TEST_P(PlayerReadyModelLeftoverTest, NothingIsLeftWhenThePlayerGoesMidDrop) {
  PlayerRig rig(true, 0, 3);
  rig.LoadAndStart();
  rig.Run(0.25f);
  rig.player->CheckGun(1, 10);
  rig.Run(6 * PlayerRig::kFrame);
  Engine::SceneObject& body = rig.player->GetSceneObject();
  if (GetParam().unloadScene) {
    ASSERT_NE(body.GetScene(), nullptr);
    rig.world.Scenes().UnloadScene(*body.GetScene());
  } else {
    rig.world.Destroy(&body);
  }
  rig.Run(1);
  int left = 0;
  for (const auto& object : rig.world.Objects()) {
    if (!object || object->IsDestroyed() || !object->GetComponent<Gun>()) continue;
    if (object->GetTransform().Parent() == &rig.templates->GetTransform()) continue;
    ++left;
  }
  EXPECT_EQ(left, 0) << "gun models outlived the player";
}

INSTANTIATE_TEST_SUITE_P(Ends, PlayerReadyModelLeftoverTest,
                         ::testing::Values(LeftoverCase{"player destroyed", false},
                                           LeftoverCase{"scene unloaded", true}),
                         Tests::ByCaseName());

TEST(PlayerDeathTest, EndsTheRunOnce) {
  PlayerRig rig(true);
  rig.LoadAndStart();
  rig.Run(0.5f);
  GunHand* held = rig.root->GetSceneObject().GetComponentInChildren<GunHand>();
  ASSERT_NE(held, nullptr);
  Engine::SceneObject& hand = held->GetSceneObject();
  rig.player->Death();
  EXPECT_FALSE(rig.player->IsRunning());
  EXPECT_FALSE(hand.ActiveSelf());
  const int shots = rig.shots;
  const Engine::Vector3 stoppedAt = rig.BodyPosition();
  rig.Run(2);
  EXPECT_EQ(rig.shots, shots);
  EXPECT_EQ(rig.BodyPosition(), stoppedAt);
  hand.SetActive(true);
  rig.player->Death();
  EXPECT_TRUE(hand.ActiveSelf()) << "a second death does nothing";
}

TEST(PlayerDeathTest, DoesNothingBeforeTheRun) {
  PlayerRig rig(true);
  rig.nextLevelLoaded.Raise();
  rig.player->Death();
  rig.gameStart.Raise();
  rig.Run(1);
  EXPECT_TRUE(rig.player->IsRunning());
  EXPECT_GT(rig.shots, 0);
  EXPECT_GT(rig.BodyPosition().z, 0);
}

}  // namespace
}  // namespace GameAssets::Scripts
