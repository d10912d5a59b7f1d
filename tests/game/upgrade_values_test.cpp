/*
 * Checks what each upgrade item is worth at a given level, using the default tuning. The level is
 * written straight to the preferences and the same item object is asked again, so a value must
 * follow the saved level at every call. GetValueByIndex looks a number of levels ahead of the
 * current one, and index 0 equals GetValue.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/bullet_upgrade.h"
#include "game/evolve_upgrade.h"
#include "game/fire_rate_upgrade.h"
#include "game/income_upgrade.h"

namespace GameAssets::Scripts {
namespace {

class UpgradeValuesTest : public ::testing::Test {
 protected:
  void SetLevel(const char* key, int level) { world.Prefs().SetInt(key, level); }
  Engine::World world;
};

TEST_F(UpgradeValuesTest, FireRateShortensForTheFirstEightPurchasesOnly) {
  struct Case {
    int level;
    float value;
  };
  // Each purchase takes off 0.025, and level 9 is the eighth: 12 - 8 * 0.025 = 11.8, which then
  // holds. Levels below 1 count as no purchases.
  const Case cases[] = {{1, 12},     {2, 11.975f}, {5, 11.9f}, {9, 11.8f},
                        {10, 11.8f}, {50, 11.8f},  {0, 12},    {-3, 12}};
  FireRateUpgrade fireRate;
  for (const Case& c : cases) {
    SetLevel("fireRateUpgradeLevel", c.level);
    EXPECT_FLOAT_EQ(fireRate.GetValue(), c.value) << c.level;
  }
}

TEST_F(UpgradeValuesTest, FireRatePreviewHoldsOnlyTheCurrentLevel) {
  struct Case {
    int level, index;
    float value;
  };
  // The cap applies before the index is added, so a preview can pass it: level 20 is held at 8
  // steps, plus 2 gives 12 - 10 * 0.025 = 11.75.
  const Case cases[] = {{1, 0, 12}, {1, 2, 11.95f}, {8, 2, 11.775f}, {20, 2, 11.75f}};
  FireRateUpgrade fireRate;
  for (const Case& c : cases) {
    SetLevel("fireRateUpgradeLevel", c.level);
    EXPECT_FLOAT_EQ(fireRate.GetValueByIndex(c.index), c.value) << c.level << " " << c.index;
  }
}

TEST_F(UpgradeValuesTest, IncomeBulletAndEvolveGrowByTheirStepPerLevel) {
  struct Case {
    int level, index;
    float income, bullet;
    int evolve;
  };
  // Level and index add up before the step is applied: level 3 with index 2 gives 5 * 0.1 = 0.5
  // income and 5 * 0.5 = 2.5 bullet.
  const Case cases[] = {
      {1, 0, 0.1f, 0.5f, 1}, {3, 0, 0.3f, 1.5f, 3}, {3, 2, 0.5f, 2.5f, 5}, {10, 0, 1.0f, 5.0f, 10}};
  IncomeUpgrade income;
  BulletUpgrade bullet;
  EvolveUpgrade evolve;
  for (const Case& c : cases) {
    SetLevel("incomeUpgradeLevel", c.level);
    SetLevel("bulletUpgradeLevel", c.level);
    SetLevel("evolveUpgradeLevel", c.level);
    EXPECT_FLOAT_EQ(income.GetValueByIndex(c.index), c.income) << c.level;
    EXPECT_FLOAT_EQ(bullet.GetValueByIndex(c.index), c.bullet) << c.level;
    EXPECT_EQ(evolve.GetValueByIndex(c.index), c.evolve) << c.level;
    if (c.index == 0) {
      EXPECT_FLOAT_EQ(income.GetValue(), c.income) << c.level;
      EXPECT_FLOAT_EQ(bullet.GetValue(), c.bullet) << c.level;
      EXPECT_EQ(evolve.GetValue(), c.evolve) << c.level;
    }
  }
}

}  // namespace
}  // namespace GameAssets::Scripts
