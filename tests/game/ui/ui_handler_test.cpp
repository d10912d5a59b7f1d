// The heads-up display: the first-start callback, the level and money texts, the balance's
// punch, the safe-area fitting and the panels the shipped HUD shows at the run's phases.

#include "game/ui/ui_handler.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/core/world.h"
#include "engine/ui/ui_system.h"
#include "framework/utilities/currency.h"
#include "game/support/shop_session.h"
#include "support/case_name.h"

namespace GameAssets::Scripts::Testing {
namespace {

struct FirstLoginCase {
  const char* name;
  std::optional<int> saved;  // "isFirstLoginGame" before the first HUD, absent when empty
  int runs;                  // times onFirstLogin ran over two HUDs
};
void PrintTo(const FirstLoginCase& c, std::ostream* out) { *out << c.name; }

class FirstLogin : public testing::TestWithParam<FirstLoginCase> {};

// The first start of the game ever runs onFirstLogin, once; every later HUD skips it.
TEST_P(FirstLogin, RunsOnTheFirstStartOnly) {
  const FirstLoginCase& c = GetParam();
  Engine::World world;
  if (c.saved) world.Prefs().SetInt("isFirstLoginGame", *c.saved);
  int runs = 0;
  for (int hud = 0; hud < 2; ++hud) {
    Engine::SceneObject& object = world.CreateObject("HUD");
    object.SetActive(false);
    object.AddComponent<UIHandler>()->onFirstLogin.AddListener([&runs] { ++runs; });
    object.SetActive(true);
  }
  EXPECT_EQ(runs, c.runs);
  EXPECT_EQ(world.Prefs().GetInt("isFirstLoginGame", 0), 1);
}

INSTANTIATE_TEST_SUITE_P(Saves, FirstLogin,
                         testing::Values(FirstLoginCase{"fresh install", std::nullopt, 1},
                                         FirstLoginCase{"started before", 1, 0},
                                         FirstLoginCase{"saved false", 0, 1},
                                         // Only 1 reads as true.
                                         FirstLoginCase{"saved 2", 2, 1}),
                         Tests::ByCaseName());

// The level counts from 1 and keeps counting through repeated passes of the level list.
TEST(ShippedHud, ShowsTheDisplayedLevelCountedFromOne) {
  ShopSession session;
  ASSERT_TRUE(session.started);
  EXPECT_EQ(session.Hud().levelText->text, "Level 1") << "nothing saved";
  for (const auto& [saved, shown] : {std::pair{0, "Level 1"}, {4, "Level 5"}, {41, "Level 42"}}) {
    session.world.Prefs().SetInt("virtualLevel", saved);
    session.ReloadMainScene();
    EXPECT_EQ(session.Hud().levelText->text, shown) << saved;
  }
}

// The balance reads the amount and then "$", the earnings "$" and then the amount.
TEST(ShippedHud, MoneyTextsPutTheDollarOnTheirOwnSide) {
  ShopSession session;
  ASSERT_TRUE(session.started);
  struct Case {
    float amount;
    const char* balance;
    const char* earnings;
  };
  const Case cases[] = {{1500, "1.5K$", "$1.5K"},
                        {0, "0$", "$0"},
                        {999, "999$", "$999"},
                        {1234.56f, "1.235K$", "$1.235K"}};
  for (const Case& c : cases) {
    session.Wallet().SetCurrency(c.amount);
    EXPECT_EQ(session.Hud().currencyText->text, c.balance) << c.amount;
    EXPECT_EQ(UIHandler::EarningsText(c.amount), c.earnings) << c.amount;
  }
}

// A second change while the balance still punches starts the punch again from scale 1, for its
// whole length.
TEST(ShippedHud, ABalanceChangePunchesTheBalanceAndRestartsARunningPunch) {
  ShopSession session;
  ASSERT_TRUE(session.started);
  session.Run(RunSession::Frames(1));  // the punch of the HUD's creation is over
  UIHandler& hud = session.Hud();
  const Engine::Transform& text = hud.currencyText->GetTransform();
  ASSERT_FALSE(hud.punchTween.IsActive());

  session.Wallet().AddCurrency(10);
  const Engine::Tween first = hud.punchTween;
  EXPECT_TRUE(first.IsActive());
  session.Run(RunSession::Frames(0.2f));
  EXPECT_NE(text.LocalScale(), Engine::Vector3(1)) << "mid-punch";

  session.Wallet().AddCurrency(10);
  EXPECT_FALSE(first.IsActive());
  EXPECT_EQ(text.LocalScale(), Engine::Vector3(1));
  // The first punch would have ended by now; the new one still runs.
  session.Run(RunSession::Frames(0.45f));
  EXPECT_TRUE(hud.punchTween.IsActive());
  session.Run(RunSession::Frames(0.1f));
  EXPECT_FALSE(hud.punchTween.IsActive());
  EXPECT_EQ(text.LocalScale(), Engine::Vector3(1));
  EXPECT_EQ(hud.currencyText->text, "20$");
}

// The HUD's panel covers the safe area, as fractions of the screen, and follows every change.
TEST(ShippedHud, FitsItsPanelToTheSafeAreaAndFollowsChanges) {
  ShopSession session;
  ASSERT_TRUE(session.started);
  Engine::UiSystem& ui = Engine::UiSystem::Of(session.world);
  struct Case {
    const char* name;
    glm::ivec2 screen;
    float left, top, right, bottom;
    Engine::Vector2 min, max;
  };
  const Case cases[] = {
      {"full portrait screen", {540, 960}, 0, 0, 0, 0, {0, 0}, {1, 1}},
      {"notch and home bar", {540, 960}, 0, 48, 0, 24, {0, 0.025f}, {1, 0.95f}},
      {"rounded corners on the sides", {540, 960}, 27, 0, 54, 0, {0.05f, 0}, {0.9f, 1}},
      {"full landscape screen", {1280, 720}, 0, 0, 0, 0, {0, 0}, {1, 1}},
  };
  for (const Case& c : cases) {
    ui.SetScreenSize(c.screen);
    ui.SetSafeAreaInsets(c.left, c.top, c.right, c.bottom);
    session.Run(1);
    const Engine::RectTransform& panel = *session.Hud().rectTransform;
    EXPECT_NEAR(panel.anchorMin.x, c.min.x, 1e-6f) << c.name;
    EXPECT_NEAR(panel.anchorMin.y, c.min.y, 1e-6f) << c.name;
    EXPECT_NEAR(panel.anchorMax.x, c.max.x, 1e-6f) << c.name;
    EXPECT_NEAR(panel.anchorMax.y, c.max.y, 1e-6f) << c.name;
  }
}

// The shop shows until the run starts; the earnings show once it is won, filled before onWon.
TEST(ShippedHud, HidesTheShopWhenTheRunStartsAndShowsTheEarningsWhenItIsWon) {
  ShopSession session;
  ASSERT_TRUE(session.started);
  UIHandler& hud = session.Hud();
  Engine::SceneObject& shop = hud.FireRateButton()->GetTransform().Parent()->GetSceneObject();
  Engine::SceneObject& earnings = hud.collectedCurrencyText->GetSceneObject();
  EXPECT_TRUE(shop.ActiveInHierarchy());
  EXPECT_FALSE(earnings.ActiveInHierarchy());

  session.LoadAndStart();
  EXPECT_FALSE(shop.ActiveInHierarchy());
  EXPECT_FALSE(earnings.ActiveInHierarchy());

  hud.collectedCurrencyText->SetText("stale");
  std::string shownAtOnWon;
  hud.onWon.AddListener([&] { shownAtOnWon = hud.collectedCurrencyText->text; });
  session.Channel("GameWon").Raise();
  EXPECT_EQ(shownAtOnWon, "$0");
  EXPECT_TRUE(earnings.ActiveInHierarchy());
  EXPECT_FALSE(shop.ActiveInHierarchy());
}

}  // namespace
}  // namespace GameAssets::Scripts::Testing
