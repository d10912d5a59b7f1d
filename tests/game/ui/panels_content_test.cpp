// The interface's panels with content they cannot fully work with: each problem is reported
// once at load, at its field, and the panel copes when a level loads or the run ends.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/support/load_reports.h"
#include "game/support/road_session.h"
#include "support/case_name.h"

namespace GameAssets::Scripts::Testing {
namespace {

struct BadPanelCase {
  const char* name;
  const char* type;
  const char* field;  // reported at load
  const char* message;
};
void PrintTo(const BadPanelCase& c, std::ostream* out) { *out << c.name; }

class BadPanelContent : public testing::TestWithParam<BadPanelCase> {};

TEST_P(BadPanelContent, ReportsAtLoadAndCopesAtRunTime) {
  const BadPanelCase& c = GetParam();
  RoadSession session;
  Engine::ScopedLogCapture log;
  // The panel type is spliced in as the second component, after its RectTransform, which is why
  // the reports are looked up under components/1. Its fields stay empty, so the references are all
  // missing at once.
  ASSERT_TRUE(session.BuildRoad(std::string(R"j([{"name": "Panel", "components": [
      {"type": "RectTransform"}, {"type": ")j") +
                                c.type + R"j(", "fields": {}}]}])j"));
  const std::vector<LoadReport> reports =
      LoadReports(session.loader->Diagnostics(), "scenes/TestRoad.json");
  // Counts reports at this one field and not in total, because an empty panel can cause several:
  // UISettings has a case for haptic and another for settingButton.
  EXPECT_EQ(ReportsAt(reports, std::string("/objects/0/components/1/fields/") + c.field, c.message),
            1);

  // Raised one after another on the same panel, so it meets a level load and both outcomes of a
  // run with its references missing.
  session.Channel("NextLevelLoaded").Raise();
  session.Channel("GameWon").Raise();
  session.Channel("GameLost").Raise();
  session.Run(2);
  // The capture has been open since before the build; no line with the panel's own prefix may be
  // counted in it.
  EXPECT_EQ(OwnLines(log, std::string(c.type) + ":"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Content, BadPanelContent,
    testing::Values(
        BadPanelCase{"settings without haptic", "UISettings", "haptic", "no haptic"},
        BadPanelCase{"settings without button", "UISettings", "settingButton", "no settingButton"},
        BadPanelCase{"win panel without group", "SuccessPanel", "canvasGroup", "no canvasGroup"},
        BadPanelCase{"win panel without button", "SuccessPanel", "nextLevelButton",
                     "no nextLevelButton"},
        BadPanelCase{"faces without view", "UICameraRenderer", "uiCamera", "no uiCamera"}),
    Tests::ByCaseName{});

}  // namespace
}  // namespace GameAssets::Scripts::Testing
