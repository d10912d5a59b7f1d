// The upgrade shop of the shipped main scene: its four buttons, what a purchase pays and
// changes, and the fresh combat stats every new shop starts a level with.

#include "game/upgrade_manager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "framework/utilities/currency.h"
#include "framework/variables/float_variable.h"
#include "framework/variables/int_variable.h"
#include "game/movable_object.h"
#include "game/support/shop_session.h"
#include "game/ui/evolve_progress.h"
#include "game/ui/ui_handler.h"
#include "game/ui/upgrade_button.h"
#include "support/case_name.h"

namespace GameAssets::Scripts::Testing {
namespace {

using Framework::ScriptableVariables::FloatVariable;
using Framework::ScriptableVariables::IntVariable;
using Framework::Utilities::Currency;

// Copies of the kind active now.
int Shown(ShopSession& session, std::string_view kind) {
  int shown = 0;
  for (const auto& object : session.world.Objects())
    if (object->Name() == kind && object->ActiveInHierarchy()) ++shown;
  return shown;
}

// The power written on every block of the chain, or -1 when they differ.
float ChainPower(ShopSession& session) {
  const FollowerContainer& chain = session.Chain();
  if (chain.Count() == 0) return -1;
  const float front = chain.GetMovableObjectByIndex(0)->Value();
  for (int i = 1; i < chain.Count(); ++i)
    if (chain.GetMovableObjectByIndex(i)->Value() != front) return -1;
  return front;
}

struct PurchaseCase {
  const char* name;
  UpgradeButton* (UIHandler::*button)() const;
  IUpgradeItem& (*item)(UpgradeConfigs&);
  const char* effect;
  // What the item changes in the run, read before and after one purchase.
  float (*stat)(ShopSession&);
  float before;
  float after;
  const char* nextPrice;  // the shipped price of level 3
};
void PrintTo(const PurchaseCase& c, std::ostream* out) { *out << c.name; }

class PurchaseThroughTheButton : public testing::TestWithParam<PurchaseCase> {};

// A tap on the button pays the price, raises the level, shows the next price and changes the
// run at once; the effect of the item plays at the runner.
TEST_P(PurchaseThroughTheButton, PaysRaisesTheLevelAndChangesTheRun) {
  const PurchaseCase& c = GetParam();
  ShopSession session;
  ASSERT_TRUE(session.started);
  session.LoadLevel();
  UpgradeButton& button = *(session.Hud().*c.button)();
  IUpgradeItem& item = c.item(session.Upgrades());
  const float price = item.CurrencyRequired();
  session.Wallet().SetCurrency(price + 7);
  EXPECT_FALSE(button.disableImage->ActiveSelf());
  EXPECT_FLOAT_EQ(c.stat(session), c.before);

  session.Tap(button);

  EXPECT_FLOAT_EQ(Currency::Value(), 7);
  EXPECT_EQ(item.GetLevel(), 2);
  EXPECT_EQ(button.levelText->text, "Level 2");
  EXPECT_EQ(button.currencyText->text, c.nextPrice);
  EXPECT_TRUE(button.disableImage->ActiveSelf()) << "7 does not cover the next price";
  EXPECT_EQ(session.Hud().currencyText->text, "7$");
  EXPECT_NEAR(c.stat(session), c.after, 1e-5f);
  EXPECT_EQ(Shown(session, c.effect), 1);
  EXPECT_TRUE(button.tween.IsActive()) << "the button punches";

  // A second tap cannot pay: nothing changes.
  session.Tap(button);
  EXPECT_EQ(item.GetLevel(), 2);
  EXPECT_FLOAT_EQ(Currency::Value(), 7);
}

float FireRate(ShopSession& s) { return s.Asset<FloatVariable>("fireRateValue").Value(); }
float Income(ShopSession& s) { return s.Upgrades().Income().GetValue(); }
float GunLevel(ShopSession& s) { return s.PlayerInScene().GunLevel(); }

INSTANTIATE_TEST_SUITE_P(
    ShippedShop, PurchaseThroughTheButton,
    testing::Values(
        // The shipped fire rate: 0.5 s at level 1, 0.04 s less per level.
        PurchaseCase{"fire rate", &UIHandler::FireRateButton,
                     [](UpgradeConfigs& u) -> IUpgradeItem& { return u.FireRate(); },
                     "FireRateUpFX", FireRate, 0.5f, 0.46f, "$90"},
        // Every money pickup's multiplier.
        PurchaseCase{"income", &UIHandler::IncomeButton,
                     [](UpgradeConfigs& u) -> IUpgradeItem& { return u.Income(); }, "IncomeUpFX",
                     Income, 1, 1.1f, "$100"},
        // Three purchases to a rung from 0 to 10: the gun level goes from 10/3 to 20/3.
        PurchaseCase{"evolve", &UIHandler::EvolveButton,
                     [](UpgradeConfigs& u) -> IUpgradeItem& { return u.Evolve(); }, "EvolveUpFX",
                     GunLevel, 10.0f / 3, 20.0f / 3, "$80"},
        // Every block of the chain is relabelled with the new power.
        PurchaseCase{"bullet", &UIHandler::BulletButton,
                     [](UpgradeConfigs& u) -> IUpgradeItem& { return u.Bullet(); }, "BulletUpFX",
                     ChainPower, 1, 2, "$100"}),
    Tests::ByCaseName());

struct BalanceCase {
  const char* name;
  float balance;
  bool buys;
  bool greyedAfter;  // the next price is 200
};
void PrintTo(const BalanceCase& c, std::ostream* out) { *out << c.name; }

class PurchaseWithBalance : public testing::TestWithParam<BalanceCase> {};

// Fire rate at 100, then 200: the handler itself checks the balance, and an equal one buys.
TEST_P(PurchaseWithBalance, BuysOnlyWhatTheWalletCovers) {
  const BalanceCase& c = GetParam();
  ShopSession session;
  ASSERT_TRUE(session.started);
  FireRateUpgrade& fireRate = session.Upgrades().FireRate();
  fireRate.currencyList = {100, 200};
  FloatVariable& rate = session.Asset<FloatVariable>("fireRateValue");
  const float rateBefore = rate.Value();
  session.Wallet().SetCurrency(c.balance);
  UpgradeButton& button = *session.Hud().FireRateButton();
  EXPECT_EQ(button.disableImage->ActiveSelf(), c.balance < 100);

  button.OnClick();

  EXPECT_FLOAT_EQ(Currency::Value(), c.buys ? c.balance - 100 : c.balance);
  EXPECT_EQ(fireRate.GetLevel(), c.buys ? 2 : 1);
  // The new level's value, shorter than the first.
  EXPECT_FLOAT_EQ(rate.Value(), c.buys ? fireRate.GetValue() : rateBefore);
  if (c.buys) {
    EXPECT_LT(rate.Value(), rateBefore);
  }
  EXPECT_EQ(button.currencyText->text, c.buys ? "$200" : "$100");
  EXPECT_EQ(button.levelText->text, c.buys ? "Level 2" : "Level 1");
  EXPECT_EQ(button.disableImage->ActiveSelf(), c.greyedAfter);
  session.Run(1);
  EXPECT_EQ(Shown(session, "FireRateUpFX"), c.buys ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(ShippedShop, PurchaseWithBalance,
                         testing::Values(BalanceCase{"150 buys one level", 150, true, true},
                                         BalanceCase{"99 buys nothing", 99, false, true},
                                         BalanceCase{"exactly the price buys", 100, true, true},
                                         BalanceCase{"300 still covers the next", 300, true, false},
                                         BalanceCase{"a debt buys nothing", -500, false, true}),
                         Tests::ByCaseName());

// Money coming in from elsewhere (a pickup) lifts the overlay of what it now covers.
TEST(ShippedShop, ABalanceChangeRefreshesEveryButton) {
  ShopSession session;
  ASSERT_TRUE(session.started);
  UIHandler& hud = session.Hud();
  UpgradeButton* const buttons[] = {hud.FireRateButton(), hud.IncomeButton(), hud.EvolveButton(),
                                    hud.BulletButton()};
  for (UpgradeButton* button : buttons) EXPECT_TRUE(button->disableImage->ActiveSelf());
  // The shipped first prices: 50, 50, 60, 50.
  session.Wallet().AddCurrency(55);
  const bool greyed[] = {false, false, true, false};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(buttons[i]->disableImage->ActiveSelf(), greyed[i])
        << buttons[i]->GetSceneObject().Name();
}

// Walls of the last level raised the stats; a new shop starts the next one afresh, with the
// fire rate of the level bought so far and this level's boost values.
TEST(ShippedShop, ANewShopStartsTheCombatStatsAndBoostsAfresh) {
  ShopSession session;
  ASSERT_TRUE(session.started);
  session.world.Prefs().SetInt("fireRateUpgradeLevel", 3);
  session.world.Prefs().SetInt("chapter", 1);
  session.Asset<FloatVariable>("fireRateValue").SetValue(0.13f);
  session.Asset<FloatVariable>("fireRangeValue").SetValue(77);
  session.Asset<IntVariable>("shootCountValue").SetValue(3);
  session.Asset<FloatVariable>("damageValue").SetValue(6);

  session.ReloadMainScene();

  EXPECT_FLOAT_EQ(session.Asset<FloatVariable>("fireRateValue").Value(), 0.42f);
  EXPECT_FLOAT_EQ(session.Asset<FloatVariable>("fireRangeValue").Value(),
                  session.Configs().MinFireRange());
  EXPECT_EQ(session.Asset<IntVariable>("shootCountValue").Value(), 1);
  EXPECT_FLOAT_EQ(session.Asset<FloatVariable>("damageValue").Value(), 0);
  // Chapter 1 with the bullet power 1: 2 per power and 3 per chapter off every crate.
  UpgradeConfigs& upgrades = session.Upgrades();
  EXPECT_FLOAT_EQ(upgrades.ExtraBulletValue(), -5);

  // A bullet purchase changes the boosts from the next level on, not for this one.
  session.Wallet().SetCurrency(upgrades.Bullet().CurrencyRequired());
  session.Hud().BulletButton()->OnClick();
  ASSERT_EQ(upgrades.Bullet().GetLevel(), 2);
  EXPECT_FLOAT_EQ(upgrades.ExtraBulletValue(), -5);
  session.ReloadMainScene();
  EXPECT_FLOAT_EQ(upgrades.ExtraBulletValue(), -7);
}

// Three purchases make one rung: the fourth lifts the evolve level from 10 to 15, past the rung
// at 10, so the runner changes gun model before the run and the bar moves on to the next rungs.
TEST(ShippedShop, AnEvolvePurchaseAcrossARungChangesTheGunAndTheBar) {
  ShopSession session;
  ASSERT_TRUE(session.started);
  session.world.Prefs().SetInt("evolveUpgradeLevel", 3);
  session.ReloadMainScene();
  session.LoadLevel();
  const UI::EvolveProgress* bar = UI::EvolveProgress::Instance();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->currentVal, 0);
  EXPECT_EQ(bar->nextVal, 10);
  ASSERT_EQ(session.GunInHand(), 0);

  session.Wallet().SetCurrency(session.Upgrades().Evolve().CurrencyRequired());
  session.Tap(*session.Hud().EvolveButton());
  EXPECT_EQ(session.Upgrades().Evolve().GetEvolveIndex(), 1);
  EXPECT_EQ(bar->currentVal, 10);
  EXPECT_EQ(bar->nextVal, 25);
  EXPECT_FLOAT_EQ(session.PlayerInScene().GunLevel(), 15);

  const GameConfigs& configs = session.Configs();
  session.Run(RunSession::Frames(configs.GunDropDuration() + configs.GunHoldDuration()) + 2);
  EXPECT_EQ(session.GunInHand(), 1);
  EXPECT_TRUE(session.PlayerInScene().IsGunEquipped());
  EXPECT_FALSE(session.PlayerInScene().IsRunning());
}

}  // namespace
}  // namespace GameAssets::Scripts::Testing
