// The shipped win panel's entrance: a one-second fade, then the next-level button half a second
// of real time later, whatever the game's time scale.

#include "game/ui/success_panel.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/world.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "game/support/road_session.h"
#include "support/case_name.h"

namespace GameAssets::Scripts::Testing {
namespace {

// The win panel of the shipped main scene's interface (it starts hidden); fails the test when
// missing.
UI::SuccessPanel* WinPanel(RoadSession& session) {
  const Engine::Canvas* canvas = session.world.FindObjectOfType<Engine::Canvas>();
  Engine::Transform* object = canvas ? canvas->GetTransform().Find("WinPanel") : nullptr;
  UI::SuccessPanel* panel =
      object ? object->GetSceneObject().GetComponent<UI::SuccessPanel>() : nullptr;
  EXPECT_NE(panel, nullptr);
  if (panel) {
    EXPECT_FALSE(panel->GetSceneObject().ActiveSelf()) << "the win panel must start hidden";
    EXPECT_TRUE(panel->canvasGroup);
    EXPECT_TRUE(panel->nextLevelButton);
  }
  return panel;
}

bool ButtonShown(const UI::SuccessPanel& panel) { return panel.nextLevelButton->ActiveSelf(); }

// Frames until the fade has ended, checking on the way that the opacity only rises from 0 and
// the button stays hidden.
int FramesOfFade(RoadSession& session, UI::SuccessPanel& panel) {
  int frames = 0;
  float last = panel.canvasGroup->alpha;
  EXPECT_EQ(last, 0);
  while (panel.canvasGroup->alpha < 1 && frames < 1000) {
    session.world.Step(session.Dt());
    ++frames;
    EXPECT_GE(panel.canvasGroup->alpha, last);
    EXPECT_FALSE(ButtonShown(panel)) << "frame " << frames;
    last = panel.canvasGroup->alpha;
  }
  return frames;
}

struct RevealCase {
  const char* name;
  int framesPerSecond;
  float timeScaleAfterFade;
};
void PrintTo(const RevealCase& c, std::ostream* out) { *out << c.name; }

class SuccessPanelReveal : public testing::TestWithParam<RevealCase> {};

// The button appears 0.5 s of real time after the fade ends (to within a frame), even while the
// game's time scale is 0.
TEST_P(SuccessPanelReveal, ButtonAppearsHalfASecondOfRealTimeAfterTheFade) {
  const RevealCase& c = GetParam();
  RoadSession session(1.0f / static_cast<float>(c.framesPerSecond));
  UI::SuccessPanel* panel = WinPanel(session);
  ASSERT_NE(panel, nullptr);
  panel->GetSceneObject().SetActive(true);
  EXPECT_FALSE(ButtonShown(*panel));

  const int fade = FramesOfFade(session, *panel);
  EXPECT_NEAR(fade, c.framesPerSecond, 1);
  EXPECT_FALSE(ButtonShown(*panel));

  session.world.GetTime().timeScale = c.timeScaleAfterFade;
  const int delay = c.framesPerSecond / 2;
  for (int frame = 1; frame < delay; ++frame) {
    session.world.Step(session.Dt());
    ASSERT_FALSE(ButtonShown(*panel)) << "frame " << frame << " after the fade";
  }
  session.Run(2 * session.Dt());
  EXPECT_TRUE(ButtonShown(*panel));
  EXPECT_EQ(panel->canvasGroup->alpha, 1);
}

INSTANTIATE_TEST_SUITE_P(ShippedWinPanel, SuccessPanelReveal,
                         testing::Values(RevealCase{"60 fps", 60, 1},
                                         RevealCase{"60 fps paused after the fade", 60, 0},
                                         RevealCase{"20 fps paused after the fade", 20, 0}),
                         Tests::ByCaseName{});

// Showing the panel again starts over: the reveal pending from the first showing is dropped,
// so the button waits for the new fade and its own half second.
TEST(SuccessPanelAgain, ShowingItAgainStartsTheEntranceOver) {
  RoadSession session;
  UI::SuccessPanel* panel = WinPanel(session);
  ASSERT_NE(panel, nullptr);
  Engine::SceneObject& object = panel->GetSceneObject();
  object.SetActive(true);
  FramesOfFade(session, *panel);
  session.Run(0.3f);
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_FALSE(ButtonShown(*panel));

  const int fade = FramesOfFade(session, *panel);
  EXPECT_NEAR(fade, 60, 1);
  session.Run(0.4f);
  EXPECT_FALSE(ButtonShown(*panel));
  session.Run(0.2f);
  EXPECT_TRUE(ButtonShown(*panel));
}

}  // namespace
}  // namespace GameAssets::Scripts::Testing
