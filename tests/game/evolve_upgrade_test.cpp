/*
 * Checks how purchases of the evolve upgrade turn into an evolve level and then into a gun model.
 * The purchase level is kept in the world's prefs; GetEvolveLevel spreads it over the thresholds
 * in evolveUpCounts, and CheckEvolveIndex picks the model from the result. IncreaseLevel saves
 * that model separately from the level, so the two can differ after a reset.
 */
#include "game/evolve_upgrade.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/core/world.h"

namespace GameAssets::Scripts {
namespace {

class EvolveUpgradeTest : public ::testing::Test {
 protected:
  EvolveUpgradeTest() {
    evolve.currencyList = {100};
    evolve.evolveCount = 5;
    evolve.evolveUpCounts = {0, 10, 25};
    evolve.damageList = {0, 1.5f, 4};
    evolve.evolveIcons = {"pistol", "rifle", "cannon"};
  }
  void SetLevel(int level) { world.Prefs().SetInt("evolveUpgradeLevel", level); }

  Engine::World world;
  EvolveUpgrade evolve;
};

// Every evolveCount purchases climb one threshold, with even steps between. Level 7 is one full
// rung plus 2 of 5, so 10 + (25 - 10) × 2/5 = 16. From level 10 the last threshold holds, and
// negative levels give the first.
TEST_F(EvolveUpgradeTest, EvolveLevelClimbsARungEveryFivePurchases) {
  struct Case {
    int level;
    float evolveLevel;
  };
  const Case cases[] = {{1, 2},   {2, 4},   {5, 10},  {7, 16}, {9, 22},
                        {10, 25}, {14, 25}, {40, 25}, {0, 0},  {-7, 0}};
  for (const Case& c : cases) {
    SetLevel(c.level);
    EXPECT_FLOAT_EQ(evolve.GetEvolveLevel(), c.evolveLevel) << c.level;
  }
}

TEST_F(EvolveUpgradeTest, GunModelIsTheHighestThresholdStrictlyBelowTheLevel) {
  struct Case {
    int level, index;
  };
  // The argument is an evolve level, not a purchase level. Landing on a threshold is not enough:
  // 10 still gives model 0 and 11 gives model 1.
  const Case cases[] = {{0, 0}, {1, 0}, {10, 0}, {11, 1}, {16, 1}, {25, 1}, {26, 2}, {INT_MAX, 2}};
  for (const Case& c : cases) {
    EXPECT_EQ(evolve.CheckEvolveIndex(c.level), c.index) << c.level;
    EXPECT_EQ(evolve.evolveIndex, c.index) << c.level;
  }
}

TEST_F(EvolveUpgradeTest, PurchasesSaveTheGunModelReached) {
  struct Step {
    int levelAfter, savedIndex;
  };
  // Level 2 is worth evolve level 4, level 6 is 13, level 7 is 16, level 10 is 25 (not above 25).
  const Step steps[] = {{2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}};
  EXPECT_EQ(evolve.GetEvolveIndex(), 0);
  for (const Step& s : steps) {
    evolve.IncreaseLevel();
    ASSERT_EQ(evolve.GetLevel(), s.levelAfter);
    EXPECT_EQ(evolve.GetEvolveIndex(), s.savedIndex) << s.levelAfter;
  }
}

TEST_F(EvolveUpgradeTest, ResetKeepsTheGunModelUntilTheNextPurchase) {
  SetLevel(9);
  evolve.IncreaseLevel();  // level 10
  ASSERT_EQ(evolve.GetEvolveIndex(), 1);
  // Resets the level but leaves the saved model alone. The next purchase reaches level 2, worth
  // evolve level 4, and so saves model 0.
  evolve.ResetValues();
  EXPECT_EQ(evolve.GetLevel(), 1);
  EXPECT_EQ(evolve.GetEvolveIndex(), 1);
  evolve.IncreaseLevel();
  EXPECT_EQ(evolve.GetEvolveIndex(), 0);
}

TEST_F(EvolveUpgradeTest, PerModelListsAreHeldAtTheirEnds) {
  struct Case {
    int index;
    int count, upCount;
    float damage;
    const char* icon;
  };
  // Index 7 shows the exception: GetEvolveUpCount gives 0 past the end, while the other getters
  // return their last entry.
  const Case cases[] = {{0, 0, 0, 0, "pistol"},
                        {2, 25, 25, 4, "cannon"},
                        {7, 25, 0, 4, "cannon"},
                        {-1, 0, 0, 0, "pistol"}};
  for (const Case& c : cases) {
    EXPECT_EQ(evolve.GetEvolveCount(c.index), c.count) << c.index;
    EXPECT_EQ(evolve.GetEvolveUpCount(c.index), c.upCount) << c.index;
    EXPECT_EQ(evolve.GetDamageByIndex(c.index), c.damage) << c.index;
    EXPECT_EQ(evolve.GetEvolveIcon(c.index), c.icon) << c.index;
  }
}

TEST_F(EvolveUpgradeTest, BadLadderDataGivesTheFirstRungInsteadOfFailing) {
  SetLevel(7);
  evolve.evolveCount = 0;
  EXPECT_EQ(evolve.GetEvolveLevel(), 0);
  evolve.evolveCount = -5;
  EXPECT_EQ(evolve.GetEvolveLevel(), 0);
  // Made valid again so that the empty lists alone account for the zeros below.
  evolve.evolveCount = 5;
  evolve.evolveUpCounts.clear();
  evolve.damageList.clear();
  evolve.evolveIcons.clear();
  EXPECT_EQ(evolve.GetEvolveLevel(), 0);
  EXPECT_EQ(evolve.GetDamageByIndex(1), 0);
  EXPECT_EQ(evolve.GetEvolveIcon(1), "");
  evolve.IncreaseLevel();
  EXPECT_EQ(evolve.GetEvolveIndex(), 0);
}

}  // namespace
}  // namespace GameAssets::Scripts
