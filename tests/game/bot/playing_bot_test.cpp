// The bot on small roads of real prefabs: it keeps away from a locked wall its gun cannot open
// in time and goes through the better wall otherwise, and between levels it buys through the
// shop's own buttons, the cheapest useful upgrade first, until the wallet covers none.

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/collider.h"
#include "framework/utilities/currency.h"
#include "framework/variables/float_variable.h"
#include "game/bot/playing_bot.h"
#include "game/game_configs.h"
#include "game/support/flow_session.h"
#include "game/upgrade_configs.h"
#include "game/wall.h"
#include "support/case_name.h"

namespace GameAssets::Scripts::Testing {
namespace {

using Framework::ScriptableVariables::FloatVariable;

// A pair of walls across the road 40 units on, then a collector (which arms the finish) and the
// finish. The left wall is an open fire-range wall worth little; the right one a damage wall
// worth far more, locked behind `unlock` hits.
std::string WallChoiceLevel(int unlock) {
  return R"({"objects": [{"name": "LevelRoot", "components": [{"type": "LevelRoot"}], "children": [
    {"prefab": "Wall", "name": "OpenWall", "transform": {"position": [-2, 0, 40]},
     "overrides": [{"type": "Wall", "fields": {"type": "FireRange", "value": 1}}]},
    {"prefab": "Wall", "name": "LockedWall", "transform": {"position": [2, 0, 40]},
     "overrides": [{"type": "Wall", "fields": {"type": "Damage", "value": 10, "maxValue": 50,
                                               "locked": true, "unlockValue": )" +
         std::to_string(unlock) + R"(}}]},
    {"prefab": "BulletCollector", "name": "Collector", "transform": {"position": [0, 0, 60]}},
    {"prefab": "Finish", "name": "Finish", "transform": {"position": [0, 0, 70]}}]}]})";
}

struct WallCase {
  const char* name;
  int unlock;
  const char* walked;   // the wall the runner must take
  const char* avoided;  // the wall it must leave standing, or nullptr when either will do
};
void PrintTo(const WallCase& c, std::ostream* out) { *out << c.name; }

class BotAtAWallChoice : public testing::TestWithParam<WallCase> {};

TEST_P(BotAtAWallChoice, TakesTheWallItCanUse) {
  const WallCase& c = GetParam();
  FlowSession session({.levels = 1, .levelText = [&](int) { return WallChoiceLevel(c.unlock); }});
  PlayingBot bot(session.world, {.steer = true, .buy = false});
  session.world.Input().SetSource(&bot);
  ASSERT_TRUE(session.StepUntil([&] { return session.won > 0; }, 60 * 60));

  int seen = 0;
  for (const Wall* wall : session.world.FindObjectsOfType<Wall>(true)) {
    const std::string& name = wall->GetSceneObject().Name();
    const bool walked = wall->collider && !wall->collider->Enabled();
    if (name == c.walked) {
      EXPECT_TRUE(walked && !wall->locked) << name << " was not walked through open";
    }
    if (c.avoided && name == c.avoided) {
      EXPECT_FALSE(walked) << name << " was walked into";
    }
    if (name == "OpenWall" || name == "LockedWall") ++seen;
  }
  EXPECT_EQ(seen, 2);
  // What the wall taken granted: a longer range from the open wall, damage from the other.
  const float range = session.Asset<FloatVariable>("fireRangeValue").Value();
  const float damage = session.Asset<FloatVariable>("damageValue").Value();
  const float startRange = session.Asset<GameConfigs>("GameConfigs").MinFireRange();
  if (std::string(c.walked) == "OpenWall") {
    EXPECT_GT(range, startRange);
  } else {
    EXPECT_GT(damage, 0);
  }
  session.world.Input().SetSource(&session.input);
}

INSTANTIATE_TEST_SUITE_P(
    SmallRoad, BotAtAWallChoice,
    testing::Values(WallCase{"locked for good is passed by", 60, "OpenWall", "LockedWall"},
                    // The seam between the two may take both: only the locked one is a must.
                    WallCase{"opened in time is taken", 2, "LockedWall", nullptr}),
    Tests::ByCaseName());

struct ShopCase {
  const char* name;
  float balance;
  bool buy;
  int fireRate, income, evolve, bullet;  // the levels after the shop
  float left;                            // the balance after the shop
};
void PrintTo(const ShopCase& c, std::ostream* out) { *out << c.name; }

class BotInTheShop : public testing::TestWithParam<ShopCase> {};

// The shipped prices open at 50 for fire rate, income and bullet and 60 for evolve; each item's
// second price is higher than its first.
TEST_P(BotInTheShop, BuysTheCheapestUsefulUpgradesWithTheButtonsThenStartsTheRun) {
  const ShopCase& c = GetParam();
  FlowSession session({.levels = 1});
  ASSERT_TRUE(session.WaitForLevel(0));
  session.Asset<Framework::Utilities::Currency>("Currency").SetCurrency(c.balance);
  PlayingBot bot(session.world, {.steer = true, .buy = c.buy});
  session.world.Input().SetSource(&bot);
  // The bot only looks at the shop once a level is announced: the next one comes after a restart.
  session.Loader().RestartLevel();
  ASSERT_TRUE(session.WaitForLevel(1));
  ASSERT_TRUE(session.StepUntil([&] { return session.started > 0; }, 10 * 60))
      << "the bot never started the run";

  UpgradeConfigs& items = session.Asset<UpgradeConfigs>("UpgradeConfigs");
  EXPECT_EQ(items.FireRate().GetLevel(), c.fireRate);
  EXPECT_EQ(items.Income().GetLevel(), c.income);
  EXPECT_EQ(items.Evolve().GetLevel(), c.evolve);
  EXPECT_EQ(items.Bullet().GetLevel(), c.bullet);
  EXPECT_FLOAT_EQ(Framework::Utilities::Currency::Value(), c.left);
  EXPECT_EQ(bot.UpgradesBought(), c.fireRate + c.income + c.evolve + c.bullet - 4);
  EXPECT_EQ(session.started, 1);
  session.world.Input().SetSource(&session.input);
}

INSTANTIATE_TEST_SUITE_P(
    ShippedShop, BotInTheShop,
    testing::Values(ShopCase{"nothing affordable", 49, true, 1, 1, 1, 1, 49},
                    // 50 on fire rate, then 50 on income (the cheapest left), 20 too little.
                    ShopCase{"two purchases", 120, true, 2, 2, 1, 1, 20},
                    // Fire rate, income and bullet at 50; then evolve at 60, then evolve at 80.
                    ShopCase{"five purchases", 350, true, 2, 2, 3, 2, 60},
                    ShopCase{"a bot that never buys", 350, false, 1, 1, 1, 1, 350}),
    Tests::ByCaseName());

}  // namespace
}  // namespace GameAssets::Scripts::Testing
