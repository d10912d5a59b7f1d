// The coin flyer of the shipped main scene: coins from a world point to the currency counter.

#include "game/ui/ui_currency_movement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/camera_projection.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/support/load_reports.h"
#include "game/support/road_session.h"

namespace GameAssets::Scripts::Testing {
namespace {

using AppAssets::Scripts::UICurrencyMovement;

// World point that the flights in these tests start from. It is projected through the main camera,
// so the expected screen point follows the shipped camera.
const Engine::Vector3 kPickup{0, 0.5f, 10};

// Collects the rects below the flyer, switched-off ones included, because a landed coin is
// inactive but still has to be found. Each RectTransform in the hierarchy counts as one coin, so a
// coin template with nested rects would be counted more than once.
std::vector<Engine::RectTransform*> Coins(const UICurrencyMovement& flyer) {
  std::vector<Engine::RectTransform*> rects;
  flyer.GetSceneObject().GetComponentsInChildren(rects, true);
  // The search also returns the flyer's own rect, which is not a coin and would add one to the
  // counts.
  std::erase_if(rects, [&](Engine::RectTransform* r) {
    return &r->GetSceneObject() == &flyer.GetSceneObject();
  });
  return rects;
}

// A coin is in flight exactly while its own object is active, so this count and FreeCoins() must
// add up to the pool size.
int Flying(const UICurrencyMovement& flyer) {
  int flying = 0;
  for (const Engine::RectTransform* coin : Coins(flyer))
    if (coin->GetSceneObject().ActiveSelf()) ++flying;
  return flying;
}

struct FlightCase {
  const char* name;
  // May exceed the pool or be negative. The expected flown count is this value limited to 0..50,
  // so 60 gives 50 and -3 gives 0.
  int asked;
  int flown;  // the shipped flyer has 50 coins
};
void PrintTo(const FlightCase& c, std::ostream* out) { *out << c.name; }

class CoinFlight : public testing::TestWithParam<FlightCase> {};

// Coins start around the pickup's screen point, fly to the counter and are free again when they
// land; coins asked for beyond the free ones are dropped.
TEST_P(CoinFlight, FliesTheFreeCoinsToTheCounterAndFreesThem) {
  const FlightCase& c = GetParam();
  RoadSession session;
  UICurrencyMovement* flyer = UICurrencyMovement::Instance();
  ASSERT_NE(flyer, nullptr);
  // The flown column of the table assumes this pool size. Changing the shipped maxCoins means
  // changing the table too.
  ASSERT_EQ(flyer->FreeCoins(), 50);
  const Engine::Camera* camera = Engine::Camera::Main(session.world);
  ASSERT_NE(camera, nullptr);
  const Engine::Vector3 s =
      Engine::WorldToScreenPoint(*camera, kPickup, Engine::UiSystem::ScreenOf(session.world).size);

  flyer->AddCurrency(kPickup, c.asked);
  EXPECT_EQ(Flying(*flyer), c.flown);
  EXPECT_EQ(flyer->FreeCoins(), 50 - c.flown);
  // Checked before any frame runs, while the active coins still stand at their start positions.
  // The spread applies to each axis separately, so the starts fill a square around a centre one
  // unit above the projected point.
  for (const Engine::RectTransform* coin : Coins(*flyer)) {
    if (!coin->GetSceneObject().ActiveSelf()) continue;
    const Engine::Vector2 start = coin->ScreenPosition();
    EXPECT_LE(std::abs(start.x - s.x), flyer->spread + 1e-2f);
    EXPECT_LE(std::abs(start.y - (s.y + 1)), flyer->spread + 1e-2f);
  }

  // No flight lasts longer than maxAnimDuration, and the extra 0.1 seconds lets the last coin
  // finish despite frame rounding.
  session.Run(flyer->maxAnimDuration + 0.1f);
  EXPECT_EQ(Flying(*flyer), 0);
  EXPECT_EQ(flyer->FreeCoins(), 50);
  // Landed coins stay at the counter after they are switched off, so their resting place can still
  // be measured. Requiring equality also proves that unused coins rest elsewhere: with 10 asked,
  // 10 of the 50 are at the counter and 40 are not.
  const Engine::Vector2 counter = flyer->target->ScreenPosition();
  int landed = 0;
  for (const Engine::RectTransform* coin : Coins(*flyer))
    if (glm::distance(coin->ScreenPosition(), counter) < 1e-2f) ++landed;
  EXPECT_EQ(landed, c.flown);
}

INSTANTIATE_TEST_SUITE_P(ShippedFlyer, CoinFlight,
                         testing::Values(FlightCase{"Ten", 10, 10}, FlightCase{"AllOfThem", 50, 50},
                                         FlightCase{"MoreThanThereAre", 60, 50},
                                         FlightCase{"None", 0, 0}, FlightCase{"Negative", -3, 0}),
                         [](const testing::TestParamInfo<FlightCase>& info) {
                           // The case name becomes part of the test name, where GoogleTest does
                           // not allow spaces, hence the run-together words.
                           return info.param.name;
                         });

// A coin flies to where the counter was when it set out, even if the counter moves meanwhile.
TEST(CoinFlightGoal, IsTheCounterWhereItWasAtTheStart) {
  RoadSession session;
  UICurrencyMovement* flyer = UICurrencyMovement::Instance();
  ASSERT_NE(flyer, nullptr);
  // Must be read before the counter moves, since this is the goal the coin has to keep.
  const Engine::Vector2 before = flyer->target->ScreenPosition();
  flyer->AddCurrency(kPickup, 1);
  // Moves the counter only after the coin has set out. The shift is far larger than the 1e-2
  // tolerance below, so a coin that tracked the counter would not be counted at the old place.
  flyer->target->anchoredPosition += Engine::Vector2(-120, -200);
  session.Run(flyer->maxAnimDuration + 0.1f);
  int atOld = 0;
  for (const Engine::RectTransform* coin : Coins(*flyer))
    if (glm::distance(coin->ScreenPosition(), before) < 1e-2f) ++atOld;
  EXPECT_EQ(atOld, 1);
}

// A flyer without a coin template or a counter, or with no coins, is reported once at load and
// flies none.
struct BadFlyerCase {
  const char* name;
  // A complete JSON object, spliced into the scene text as the component's fields.
  const char* fields;
  const char* field;  // a field reported at load
  const char* message;
};
void PrintTo(const BadFlyerCase& c, std::ostream* out) { *out << c.name; }

class BadFlyer : public testing::TestWithParam<BadFlyerCase> {};

TEST_P(BadFlyer, ReportsOnceAtLoadAndFliesNothing) {
  RoadSession session;
  // Starts capturing before the build, so that lines logged during the load are seen.
  Engine::ScopedLogCapture log;
  // The order of objects and components fixes the report path: the flyer is object 1 and its
  // UICurrencyMovement is component 1, after the RectTransform.
  ASSERT_TRUE(session.BuildRoad(std::string(R"j([
      {"name": "Counter", "components": [{"type": "RectTransform"}]},
      {"name": "Flyer", "components": [{"type": "RectTransform"},
        {"type": "UICurrencyMovement", "fields": )j") +
                                GetParam().fields + "}]}]"));
  const std::vector<LoadReport> reports =
      LoadReports(session.loader->Diagnostics(), "scenes/TestRoad.json");
  EXPECT_EQ(ReportsAt(reports, std::string("/objects/1/components/1/fields/") + GetParam().field,
                      GetParam().message),
            1);
  // The problem belongs in the loader's diagnostics alone; the component must not log it a second
  // time.
  EXPECT_EQ(OwnLines(log, "UICurrencyMovement:"), 0);
  UICurrencyMovement* flyer = UICurrencyMovement::Instance();
  ASSERT_NE(flyer, nullptr);
  flyer->AddCurrency(kPickup, 10);
  session.Run(1.5f);
  EXPECT_EQ(Flying(*flyer), 0);
}

// Each case spoils one field and leaves the other references valid, so the expected report can
// only come from that field.
INSTANTIATE_TEST_SUITE_P(
    Content, BadFlyer,
    testing::Values(
        BadFlyerCase{"NoTemplate", R"j({"target": {"object": "Counter"}})j", "animatedCoinPrefab",
                     "no coin template"},
        BadFlyerCase{"NoCounter", R"j({"animatedCoinPrefab": {"prefab": "AnimatedCoin"}})j",
                     "target", "no counter"},
        BadFlyerCase{"NoCoins",
                     R"j({"maxCoins": 0, "animatedCoinPrefab": {"prefab": "AnimatedCoin"},
                                     "target": {"object": "Counter"}})j",
                     "maxCoins", "maxCoins 0 is below 1"},
        BadFlyerCase{"NegativeCoins", R"j({"maxCoins": -1,
                                           "animatedCoinPrefab": {"prefab": "AnimatedCoin"},
                                           "target": {"object": "Counter"}})j",
                     "maxCoins", "maxCoins -1 is below 1"}),
    [](const testing::TestParamInfo<BadFlyerCase>& info) { return info.param.name; });

// Flight times below zero or the wrong way round are reported at load, and such coins land at
// once.
TEST(BadFlyerTimes, NegativeFlightTimesAreReportedAndLandAtOnce) {
  RoadSession session;
  Engine::ScopedLogCapture log;
  // The two times are in the right order, -2 before -1, so the report concerns their sign.
  // maxCoins is left out and takes its default, which the last check expects to be 50.
  ASSERT_TRUE(session.BuildRoad(R"j([
      {"name": "Counter", "components": [{"type": "RectTransform"}]},
      {"name": "Flyer", "components": [{"type": "RectTransform"},
        {"type": "UICurrencyMovement", "fields": {"minAnimDuration": -2, "maxAnimDuration": -1,
          "animatedCoinPrefab": {"prefab": "AnimatedCoin"}, "target": {"object": "Counter"}}}]}])j"));
  EXPECT_EQ(ReportsAt(LoadReports(session.loader->Diagnostics(), "scenes/TestRoad.json"),
                      "/objects/1/components/1/fields/minAnimDuration", "flight time below 0"),
            1);
  EXPECT_EQ(OwnLines(log, "UICurrencyMovement:"), 0);
  UICurrencyMovement* flyer = UICurrencyMovement::Instance();
  ASSERT_NE(flyer, nullptr);
  flyer->AddCurrency(kPickup, 5);
  // A single frame has to be enough for all five coins to land and return to the pool, which
  // brings the free count back to 50.
  session.Run(RoadSession::kFrame);
  EXPECT_EQ(Flying(*flyer), 0);
  EXPECT_EQ(flyer->FreeCoins(), 50);
}

}  // namespace
}  // namespace GameAssets::Scripts::Testing
