// What the HUD, its shop buttons and the shop report when content leaves out what they need, and
// that the shop panel keeps taps away from the game.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/support/load_reports.h"
#include "game/support/road_session.h"
#include "game/support/shop_session.h"
#include "support/case_name.h"

namespace GameAssets::Scripts::Testing {
namespace {

// One faulty road and the single report it must cause; path leads through the JSON list of objects
// to the field at fault.
struct BadCase {
  const char* name;
  const char* objects;  // the test road's objects
  const char* path;     // where the report is
  const char* message;
};
// gtest picks this overload up by argument-dependent lookup and prints the name instead of the
// struct's bytes.
void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

class BadHudContent : public testing::TestWithParam<BadCase> {};

TEST_P(BadHudContent, IsReportedOnceAtLoad) {
  const BadCase& c = GetParam();
  RoadSession session;
  ASSERT_TRUE(session.loaded);
  Engine::ScopedLogCapture log;
  ASSERT_TRUE(session.BuildRoad(c.objects));
  // Keeps only the reports about the test road. The two checks belong together: the second alone
  // would let additional reports pass, the first alone would accept a wrong one.
  const std::vector<LoadReport> reports =
      LoadReports(session.loader->Diagnostics(), "scenes/TestRoad.json");
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_EQ(ReportsAt(reports, c.path, c.message), 1);
  // Nothing is expected after this: the frames only have to run through with the incomplete object
  // in the world.
  session.Run(0.1f);
}

// The first two cases null one field of a prefab, so the report points into overrides. The third
// builds a bare component and leaves currency out, so its path names a field that is absent from
// the text; the other references are given to keep the report count at one.
INSTANTIATE_TEST_SUITE_P(
    ShippedHud, BadHudContent,
    testing::Values(
        BadCase{
            "hud without its level text",
            R"([{"prefab": "HUD", "overrides": [{"type": "UIHandler", "fields": {"levelText": null}}]}])",
            "/objects/0/overrides/0/fields/levelText", "UIHandler: no levelText"},
        BadCase{"button without its overlay",
                R"([{"prefab": "HUD", "overrides": [{"type": "UpgradeButton",
                    "child": "SafeArea/ShopPanel/EvolveButton", "fields": {"disableImage": null}}]}])",
                "/objects/0/overrides/0/fields/disableImage", "UpgradeButton: no overlay"},
        BadCase{"shop without the wallet",
                R"([{"name": "Shop", "components": [{"type": "UpgradeManager", "fields": {
                    "gameConfigs": {"asset": "GameConfigs"}, "upgradeConfigs": {"asset": "UpgradeConfigs"},
                    "onCurrencyChanged": {"asset": "CurrencyChanged"},
                    "fireRateValue": {"asset": "fireRateValue"}, "fireRangeValue": {"asset": "fireRangeValue"},
                    "shootCountValue": {"asset": "shootCountValue"}, "damageValue": {"asset": "damageValue"}}}]}])",
                "/objects/0/components/0/fields/currency", "UpgradeManager: no currency"}),
    Tests::ByCaseName());

// A touch on the shop panel, also between two buttons, is the interface's; the road above it is
// the game's.
TEST(ShippedHud, TheShopPanelKeepsTapsFromTheGame) {
  ShopSession session;
  ASSERT_TRUE(session.started);
  Engine::UiSystem& ui = Engine::UiSystem::Of(session.world);
  const Engine::Rect fireRate = session.Hud()
                                    .FireRateButton()
                                    ->GetSceneObject()
                                    .GetComponent<Engine::RectTransform>()
                                    ->ScreenRect();
  const Engine::Rect income = session.Hud()
                                  .IncomeButton()
                                  ->GetSceneObject()
                                  .GetComponent<Engine::RectTransform>()
                                  ->ScreenRect();
  // ScreenRect measures y from the bottom and RaycastUi from the top, hence height - y below.
  const float height = static_cast<float>(ui.ScreenSize().y);
  // Halfway between the right edge of the left button and the left edge of the right one: edges at
  // 250 and 270 would give 260. The assertion below makes sure this point lies outside both
  // buttons, so neither of them can be what catches the touch.
  const float gapX = (fireRate.x + fireRate.width + income.x) / 2;
  ASSERT_LT(fireRate.x + fireRate.width, income.x) << "the buttons touch";
  EXPECT_TRUE(ui.RaycastUi(session.world, {gapX, height - fireRate.Center().y}));
  // Half the height is the same from top and bottom, so this point needs no flip.
  EXPECT_FALSE(ui.RaycastUi(session.world, {270, height / 2})) << "the road in the middle";
}

}  // namespace
}  // namespace GameAssets::Scripts::Testing
