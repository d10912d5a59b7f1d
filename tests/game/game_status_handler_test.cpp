// What a flow controller without its services reports when its scene loads, and that it still
// boots without them.

#include "game/game_status_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/support/load_reports.h"
#include "game/support/road_session.h"

namespace GameAssets::Scripts::Testing {
namespace {

TEST(GameStatusHandlerContent, EachMissingServiceIsReportedAtItsFieldAndTheRestStillBoots) {
  RoadSession session;
  ASSERT_TRUE(session.BuildRoad(R"([{"name": "Flow", "components": [{"type": "GameStatusHandler",
      "fields": {"hapticFeedback": {"asset": "HapticFeedback"}}}]}])"));
  const auto reports = LoadReports(session.loader->Diagnostics(), "scenes/TestRoad.json");
  const std::string at = "/objects/0/components/0/fields/";
  for (const char* field : {"gameManager", "levelLoader", "cameraFeedback", "onNextLevelLoaded",
                            "onGameStart", "onFinished"})
    EXPECT_EQ(ReportsAt(reports, at + field, field), 1) << field;
  EXPECT_EQ(ReportsAt(reports, at + "hapticFeedback", ""), 0);
  session.world.Step(RoadSession::kFrame);  // wakes and starts without a loader or a camera
}

}  // namespace
}  // namespace GameAssets::Scripts::Testing
