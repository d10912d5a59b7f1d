// Money pickups on the shipped prefab: the character runs into them on a road built by the test.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/utilities/currency.h"
#include "game/money.h"
#include "game/support/load_reports.h"
#include "game/support/road_session.h"
#include "game/ui/ui_currency_movement.h"
#include "game/ui/ui_hud_spawner.h"

namespace GameAssets::Scripts::Testing {
namespace {

using Framework::Utilities::Currency;

// One pickup straight ahead of the runner, reached in about a second.
constexpr const char* kOnePickup = R"j([
  {"prefab": "Money", "name": "Money (1)", "transform": {"position": [0, 0, 6]}}
])j";

Money* PickupNamed(RoadSession& session, const char* name) {
  Engine::SceneObject* object = session.Find(name);
  return object ? object->GetComponent<Money>() : nullptr;
}

std::vector<const Engine::Text*> ShownTexts() {
  std::vector<const Engine::Text*> shown;
  if (const UIHudSpawner* hud = UIHudSpawner::Instance())
    for (const auto& text : hud->scoreTexts)
      if (text && text->GetSceneObject().ActiveInHierarchy()) shown.push_back(text.Get());
  return shown;
}

struct PayoutCase {
  const char* name;
  float moneyValue;
  int incomeLevel;  // the shipped income item: 1 at level 1, 0.1 more per level
  float paid;
  const char* text;
};
void PrintTo(const PayoutCase& c, std::ostream* out) { *out << c.name; }

class MoneyPayout : public testing::TestWithParam<PayoutCase> {};

TEST_P(MoneyPayout, PaysMoneyValueTimesIncomeOnceWithTheEffectAndTheText) {
  const PayoutCase& c = GetParam();
  RoadSession session;
  ASSERT_TRUE(session.loaded);
  session.Configs().moneyValue = c.moneyValue;
  session.world.Prefs().SetInt("incomeUpgradeLevel", c.incomeLevel);
  ASSERT_TRUE(session.BuildRoad(kOnePickup));
  Money* money = PickupNamed(session, "Money (1)");
  ASSERT_NE(money, nullptr);
  const Engine::Vector3 where = money->GetTransform().Position();
  session.Start();

  // Frame by frame until the runner reaches it (about a second), then look at once: the effect
  // is short.
  for (int i = 0; i < 180 && !money->Collected(); ++i) session.world.Step(RoadSession::kFrame);
  ASSERT_TRUE(money->Collected());
  EXPECT_FLOAT_EQ(money->Amount(), c.paid);
  EXPECT_FLOAT_EQ(Currency::Value(), c.paid);
  const auto shown = ShownTexts();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->text, c.text);
  EXPECT_EQ(shown[0]->fontSize, 80);
  EXPECT_EQ(shown[0]->color.g, 1);
  EXPECT_EQ(shown[0]->color.r, 0);
  // The claim effect of the pool stands where the pickup stood.
  Engine::SceneObject* claim = nullptr;
  for (const auto& object : session.world.Objects())
    if (object->Name() == "ClaimFX" && object->ActiveInHierarchy()) claim = object.get();
  ASSERT_NE(claim, nullptr);
  EXPECT_LT(glm::distance(claim->GetTransform().Position(), where), 1e-4f);
  // A second touch of the runner, as from a turn back into it, grants nothing.
  Engine::Collider* runner = nullptr;
  for (const auto& object : session.world.Objects())
    if (object->CompareTag("Player") && object->ActiveInHierarchy())
      if (auto* found = object->GetComponent<Engine::Collider>()) runner = found;
  ASSERT_NE(runner, nullptr);
  money->OnTriggerEnter(*runner);
  EXPECT_FLOAT_EQ(Currency::Value(), c.paid);
  EXPECT_EQ(ShownTexts().size(), 1u);
  // The pickup shrinks away in a quarter of a second.
  session.Run(0.3f);
  EXPECT_FALSE(money->GetSceneObject().ActiveSelf());

  // Running on pays nothing more, and the text is free again after its two seconds.
  session.Run(2.5f);
  EXPECT_FLOAT_EQ(Currency::Value(), c.paid);
  EXPECT_TRUE(ShownTexts().empty());
}

INSTANTIATE_TEST_SUITE_P(ShippedPickup, MoneyPayout,
                         testing::Values(PayoutCase{"BaseIncome", 8, 1, 8, "+8$"},
                                         PayoutCase{"IncomeOneAndAHalf", 8, 6, 12, "+12$"},
                                         PayoutCase{"DoubleIncome", 250, 11, 500, "+500$"},
                                         PayoutCase{"SmallValue", 5, 3, 6, "+6$"}),
                         [](const testing::TestParamInfo<PayoutCase>& info) {
                           return info.param.name;
                         });

// Only the runner collects: bullets and other colliders pass through a pickup.
TEST(MoneyPickup, IgnoresContactsThatAreNotThePlayer) {
  RoadSession session;
  ASSERT_TRUE(session.BuildRoad(R"j([
    {"prefab": "Money", "name": "Money (1)", "transform": {"position": [0, 0, 30]}},
    {"name": "Crate", "transform": {"position": [0, 0.5, 30]},
     "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [1, 1, 1]}}]},
    {"name": "Shot", "tag": "Bullet", "transform": {"position": [0, 0.5, 30]},
     "components": [{"type": "SphereCollider", "fields": {"isTrigger": true, "radius": 0.3}}]}
  ])j"));
  Money* money = PickupNamed(session, "Money (1)");
  ASSERT_NE(money, nullptr);
  session.Run(0.5f);  // the runner has not started: only the crate and the shot touch it
  EXPECT_FALSE(money->Collected());
  EXPECT_EQ(Currency::Value(), 0);
  EXPECT_TRUE(money->GetSceneObject().ActiveSelf());
}

// At every frame rate two pickups pay the same, and every text and coin that set out comes back:
// the texts to their pool, the coins to the counter and then to their queue.
class MoneyFrameRate : public testing::TestWithParam<int> {};

TEST_P(MoneyFrameRate, PaysTheSameAndEveryTextAndCoinCompletes) {
  RoadSession session(1.0f / static_cast<float>(GetParam()));
  ASSERT_TRUE(session.BuildRoad(R"j([
    {"prefab": "Money", "name": "Money (1)", "transform": {"position": [0, 0, 6]}},
    {"prefab": "Money", "name": "Money (2)", "transform": {"position": [0, 0, 12]}}
  ])j"));
  Money* first = PickupNamed(session, "Money (1)");
  Money* second = PickupNamed(session, "Money (2)");
  ASSERT_TRUE(first && second);
  AppAssets::Scripts::UICurrencyMovement* coins =
      AppAssets::Scripts::UICurrencyMovement::Instance();
  ASSERT_NE(coins, nullptr);
  const int allCoins = coins->FreeCoins();
  session.Start();

  // Each pickup sends ten coins when it is collected.
  bool firstFlown = false, secondFlown = false;
  int mostTexts = 0;
  const int frames = static_cast<int>(5.0f / session.Dt() + 0.5f);
  for (int i = 0; i < frames; ++i) {
    session.world.Step(session.Dt());
    if (first->Collected() && !firstFlown) {
      coins->AddCurrency(first->GetTransform().Position(), 10);
      firstFlown = true;
    }
    if (second->Collected() && !secondFlown) {
      coins->AddCurrency(second->GetTransform().Position(), 10);
      secondFlown = true;
    }
    mostTexts = std::max(mostTexts, static_cast<int>(ShownTexts().size()));
  }
  ASSERT_TRUE(firstFlown && secondFlown);
  EXPECT_FLOAT_EQ(Currency::Value(), 16);
  EXPECT_GE(mostTexts, 1);
  EXPECT_TRUE(ShownTexts().empty());
  EXPECT_EQ(coins->FreeCoins(), allCoins);
  // The twenty coins that flew lie on the counter.
  const Engine::Vector2 counter = coins->target->ScreenPosition();
  int landed = 0;
  std::vector<Engine::RectTransform*> rects;
  coins->GetSceneObject().GetComponentsInChildren(rects, true);
  for (const Engine::RectTransform* rect : rects)
    if (&rect->GetSceneObject() != &coins->GetSceneObject() &&
        glm::distance(rect->ScreenPosition(), counter) < 1e-2f)
      ++landed;
  EXPECT_EQ(landed, 20);
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, MoneyFrameRate, testing::Values(20, 30, 60, 120),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param) + "fps";
                         });

// Bad content: a pickup that cannot pay is reported once at load, at the field concerned (a
// saved income level that pays nothing, which content cannot show, once when it wakes), and
// collecting it changes no balance, shows no gain and still takes the pickup away.
struct BadPickupCase {
  const char* name;
  const char* overrides;  // the instance's "overrides" of its Money component's fields
  float moneyValue;
  int incomeLevel;
  const char* field;  // the field reported at load; nullptr: reported when it wakes instead
  const char* message;
};
void PrintTo(const BadPickupCase& c, std::ostream* out) { *out << c.name; }

class BadMoney : public testing::TestWithParam<BadPickupCase> {};

TEST_P(BadMoney, ReportsOnceAndPaysNothing) {
  const BadPickupCase& c = GetParam();
  RoadSession session;
  session.Configs().moneyValue = c.moneyValue;
  session.world.Prefs().SetInt("incomeUpgradeLevel", c.incomeLevel);
  Engine::ScopedLogCapture log;
  ASSERT_TRUE(session.BuildRoad(std::string(R"j([{"prefab": "Money", "name": "Money (1)",
      "transform": {"position": [0, 0, 6]},
      "overrides": [{"type": "Money", "fields": )j") +
                                c.overrides + "}]}]"));
  const std::vector<LoadReport> reports =
      LoadReports(session.loader->Diagnostics(), "scenes/TestRoad.json");
  if (c.field) {
    EXPECT_EQ(
        ReportsAt(reports, std::string("/objects/0/overrides/0/fields/") + c.field, c.message), 1);
    EXPECT_EQ(OwnLines(log, "Money:"), 0);
  } else {
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(OwnLines(log, "Money:"), 1);
  }
  Money* money = PickupNamed(session, "Money (1)");
  ASSERT_NE(money, nullptr);
  session.Start();
  session.Run(2.0f);
  EXPECT_EQ(Currency::Value(), 0);
  EXPECT_EQ(money->Amount(), 0);
  EXPECT_TRUE(ShownTexts().empty());
  EXPECT_FALSE(money->GetSceneObject().ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Content, BadMoney,
    testing::Values(
        BadPickupCase{"NoWallet", R"j({"currency": null})j", 8, 1, "currency", "no currency"},
        BadPickupCase{"NoConfigs", R"j({"configs": null})j", 8, 1, "configs", "no configs"},
        BadPickupCase{"NoUpgrades", R"j({"upgradeConfigs": null})j", 8, 1, "upgradeConfigs",
                      "no upgradeConfigs"},
        BadPickupCase{"NothingAtAll",
                      R"j({"configs": null, "upgradeConfigs": null, "currency": null,
                                      "hapticFeedback": null, "collider": null})j",
                      8, 1, "configs", "no configs"},
        BadPickupCase{"ZeroValue", "{}", 0, 1, "configs", "moneyValue"},
        BadPickupCase{"NegativeValue", "{}", -8, 1, "configs", "moneyValue"},
        BadPickupCase{"NegativeIncome", "{}", 8, -20, nullptr, nullptr}),
    [](const testing::TestParamInfo<BadPickupCase>& info) { return info.param.name; });

// Without its collider reference a pickup cannot switch its trigger off, and still pays once.
TEST(BadMoneyContent, WithoutTheColliderReferenceStillPaysOnce) {
  RoadSession session;
  ASSERT_TRUE(session.BuildRoad(R"j([{"prefab": "Money", "name": "Money (1)",
      "transform": {"position": [0, 0, 6]},
      "overrides": [{"type": "Money", "fields": {"collider": null}}]}])j"));
  Money* money = PickupNamed(session, "Money (1)");
  ASSERT_NE(money, nullptr);
  session.Start();
  session.Run(3.0f);
  EXPECT_FLOAT_EQ(Currency::Value(), 8);
}

}  // namespace
}  // namespace GameAssets::Scripts::Testing
