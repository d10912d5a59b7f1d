// Each upgrade bought with a tap between runs reaches the next run, after the main scene has
// been loaded afresh for it: the shop of the new level starts the fire rate at the bought
// level, the road's money pays the bought income, the new chain carries the bought bullet power
// and the runner holds the bought evolve level.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/utilities/currency.h"
#include "framework/variables/float_variable.h"
#include "game/follower_container.h"
#include "game/movable_object.h"
#include "game/player.h"
#include "game/support/flow_session.h"
#include "game/upgrade_configs.h"
#include "support/case_name.h"

namespace GameAssets::Scripts::Testing {
namespace {

using Framework::ScriptableVariables::FloatVariable;

struct NextRunCase {
  const char* name;
  const char* button;  // under HUD/SafeArea/ShopPanel
  IUpgradeItem& (*item)(UpgradeConfigs&);
  // What the item changes in a run, read once the next run has been played.
  std::function<float(FlowSession&)> stat;
};
void PrintTo(const NextRunCase& c, std::ostream* out) { *out << c.name; }

float FrontBlockPower(FlowSession& session) {
  const auto& chain = session.Asset<FollowerContainer>("FollowerContainer");
  return chain.Count() > 0 ? chain.GetMovableObjectByIndex(0)->Value() : -1;
}

// The stat after a run played with or without the purchase before it.
float PlayNextRun(const NextRunCase& c, bool buy) {
  FlowSession session;
  EXPECT_TRUE(session.WaitForLevel(0));
  IUpgradeItem& item = c.item(session.Asset<UpgradeConfigs>("UpgradeConfigs"));
  if (buy) {
    session.Asset<Framework::Utilities::Currency>("Currency").SetCurrency(item.CurrencyRequired());
    Engine::SceneObject* button = session.Find(std::string("HUD/SafeArea/ShopPanel/") + c.button);
    EXPECT_NE(button, nullptr) << c.button;
    if (button) session.Tap(session.ScreenPointOf(*button));
    EXPECT_EQ(item.GetLevel(), 2) << "the tap did not buy";
  }
  EXPECT_EQ(session.started, 0) << "a tap on the shop started the run";
  // The next run: the main scene and the level are loaded afresh, then played to the win.
  session.Loader().RestartLevel();
  EXPECT_TRUE(session.WaitForLevel(1));
  EXPECT_TRUE(session.PlayLevel());
  return c.stat(session);
}

class UpgradeInTheNextRun : public testing::TestWithParam<NextRunCase> {};

TEST_P(UpgradeInTheNextRun, ChangesWhatTheRunGets) {
  const NextRunCase& c = GetParam();
  const float without = PlayNextRun(c, false);
  const float with = PlayNextRun(c, true);
  EXPECT_GT(with, without) << c.name << ": " << without << " without, " << with << " with";
}

INSTANTIATE_TEST_SUITE_P(
    ShippedShop, UpgradeInTheNextRun,
    testing::Values(
        // Shots a second: the shop of the new level sets the interval from the bought level.
        NextRunCase{
            "fire rate", "FireRateButton",
            [](UpgradeConfigs& u) -> IUpgradeItem& { return u.FireRate(); },
            [](FlowSession& s) { return 1.0f / s.Asset<FloatVariable>("fireRateValue").Value(); }},
        NextRunCase{"income", "IncomeButton",
                    [](UpgradeConfigs& u) -> IUpgradeItem& { return u.Income(); },
                    [](FlowSession& s) { return s.Flow().GetCollectCurrency(); }},
        NextRunCase{"bullet", "BulletButton",
                    [](UpgradeConfigs& u) -> IUpgradeItem& { return u.Bullet(); }, FrontBlockPower},
        NextRunCase{"evolve", "EvolveButton",
                    [](UpgradeConfigs& u) -> IUpgradeItem& { return u.Evolve(); },
                    [](FlowSession&) { return Player::Instance()->GunLevel(); }}),
    Tests::ByCaseName());

}  // namespace
}  // namespace GameAssets::Scripts::Testing
