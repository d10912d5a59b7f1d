// The heads-up spawner of the shipped main scene: rising texts and catch flashes.

#include "game/ui/ui_hud_spawner.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/camera.h"
#include "engine/core/camera_projection.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/support/load_reports.h"
#include "game/support/road_session.h"

namespace GameAssets::Scripts::Testing {
namespace {

const Engine::Vector3 kPoint{1.5f, 1, 12};
// Full opacity matters to the fade test, which expects the first step to show this alpha of 1
// unchanged.
const Engine::Color kGreen{0, 1, 0, 1};

// The screen pixel the spawner starts a text at for a world point, through the main camera.
Engine::Vector2 ScreenOf(RoadSession& session, const Engine::Vector3& point) {
  // Uses the same camera and screen size as the running scene. The depth in z is dropped, as only
  // the pixel position is compared.
  const Engine::Camera* camera = Engine::Camera::Main(session.world);
  EXPECT_NE(camera, nullptr);
  const Engine::Vector3 p =
      Engine::WorldToScreenPoint(*camera, point, Engine::UiSystem::ScreenOf(session.world).size);
  return {p.x, p.y};
}

// Finds the first active text with exactly this message, or null. The active check is needed
// because a freed text may still hold its old message. When several texts show the same message
// the first in pool order wins, so a test that looks for one text needs a message of its own.
Engine::Text* FindShown(const UIHudSpawner& hud, const std::string& message) {
  for (const auto& text : hud.scoreTexts)
    if (text && text->GetSceneObject().ActiveSelf() && text->text == message) return text.Get();
  return nullptr;
}

// Counts the texts in use by their own active flag; empty pool entries are skipped.
int Busy(const UIHudSpawner& hud) {
  int busy = 0;
  for (const auto& text : hud.scoreTexts)
    if (text && text->GetSceneObject().ActiveSelf()) ++busy;
  return busy;
}

struct RiseCase {
  const char* name;
  float duration;
  int framesPerSecond;
};
void PrintTo(const RiseCase& c, std::ostream* out) { *out << c.name; }

class FloatingTextRise : public testing::TestWithParam<RiseCase> {};

// A text rises linearly by targetValue pixels over its duration above the point it follows, and
// is free again once the duration is over.
TEST_P(FloatingTextRise, RisesLinearlyOverItsDurationAndIsFreeAfterwards) {
  const RiseCase& c = GetParam();
  // The session takes the length of a frame, so 20 frames per second becomes steps of 0.05
  // seconds.
  RoadSession session(1.0f / static_cast<float>(c.framesPerSecond));
  UIHudSpawner* hud = UIHudSpawner::Instance();
  ASSERT_NE(hud, nullptr);
  hud->SpawnText(kPoint, "+12$", kGreen, c.duration, 80);
  Engine::Text* text = FindShown(*hud, "+12$");
  ASSERT_NE(text, nullptr);
  auto* rect = text->GetSceneObject().GetComponent<Engine::RectTransform>();
  ASSERT_NE(rect, nullptr);
  // Projected once, so the offsets below measure the rise alone only while the camera stands
  // still.
  const Engine::Vector2 base = ScreenOf(session, kPoint);

  // Each pass runs another quarter of the duration, so share is the part elapsed in total. The
  // table keeps a quarter at a whole number of frames: 2 seconds at 20 per second gives 10 frames,
  // and half a second at 120 gives 15. A new case should do the same, or rounding may exceed the
  // half-pixel tolerance.
  for (const float share : {0.25f, 0.5f, 0.75f}) {
    session.Run(c.duration * 0.25f);
    const Engine::Vector2 offset = rect->ScreenPosition() - base;
    EXPECT_NEAR(offset.x, 0, 1e-2f) << share;
    EXPECT_NEAR(offset.y, hud->targetValue * share, 0.5f) << share;
    EXPECT_TRUE(text->GetSceneObject().ActiveSelf()) << share;
  }
  // The last quarter plus one extra frame, so that rounding in the summed frame times cannot leave
  // the text just short of its end.
  session.Run(c.duration * 0.25f + session.Dt());
  EXPECT_FALSE(text->GetSceneObject().ActiveSelf());
  EXPECT_EQ(Busy(*hud), 0);
}

INSTANTIATE_TEST_SUITE_P(ShippedSpawner, FloatingTextRise,
                         testing::Values(RiseCase{"TwoSecondsAt60", 2, 60},
                                         RiseCase{"TwoSecondsAt20", 2, 20},
                                         RiseCase{"HalfASecondAt120", 0.5f, 120}),
                         [](const testing::TestParamInfo<RiseCase>& info) {
                           return info.param.name;
                         });

// The opacity shown at a step is the curve's value at the step before: the first step keeps the
// colour's own, and the text disappears before it shows the curve's last value.
TEST(FloatingTextFade, OpacityTrailsTheCurveByOneStep) {
  RoadSession session(0.1f);
  UIHudSpawner* hud = UIHudSpawner::Instance();
  ASSERT_NE(hud, nullptr);
  // A straight fall from 1 to 0 makes each step's opacity easy to predict. It replaces the shipped
  // curve before the text is spawned.
  hud->alphaCurve = Engine::Curve({{0, 1}, {1, 0}});
  hud->SpawnText(kPoint, "+8$", kGreen, 1, 80);
  Engine::Text* text = FindShown(*hud, "+8$");
  ASSERT_NE(text, nullptr);
  // With steps of 0.1 and a duration of 1, step 1 shows 1, step 2 shows 0.9 and step 10 shows 0.1.
  // The world is stepped directly so that each pass is exactly one step.
  for (int step = 1; step <= 10; ++step) {
    session.world.Step(session.Dt());
    EXPECT_NEAR(text->color.a, 1 - 0.1f * static_cast<float>(step - 1), 1e-4f) << step;
  }
  // Step 10 reaches the full duration and frees the text, whose opacity is still 0.1 rather than
  // the curve's final 0.
  EXPECT_FALSE(text->GetSceneObject().ActiveSelf());
  EXPECT_GT(text->color.a, 0.05f);
}

// With every text busy a request shows nothing and changes none of them.
TEST(FloatingTextPool, AFullPoolDropsTheRequest) {
  RoadSession session;
  UIHudSpawner* hud = UIHudSpawner::Instance();
  ASSERT_NE(hud, nullptr);
  // The loop below fills the pool exactly only if it really holds poolAmount texts.
  ASSERT_EQ(static_cast<int>(hud->scoreTexts.size()), hud->poolAmount);
  for (int i = 0; i < hud->poolAmount; ++i) hud->SpawnText(kPoint, "+8$", kGreen, 2, 80);
  EXPECT_EQ(Busy(*hud), hud->poolAmount);
  // Both the message and the size differ from the texts already shown, so an overwritten text
  // would be noticed by its message or by a fontSize of 40.
  hud->SpawnText(kPoint, "+99$", kGreen, 2, 40);
  EXPECT_EQ(FindShown(*hud, "+99$"), nullptr);
  for (const auto& text : hud->scoreTexts) EXPECT_EQ(text->fontSize, 80);
  session.Run(2.1f);
  EXPECT_EQ(Busy(*hud), 0);
}

// A catch flash lights up on the screen point of the world point and switches itself off.
TEST(BulletCatchFX, ShowsAtTheScreenPointAndFreesItself) {
  RoadSession session;
  UIHudSpawner* hud = UIHudSpawner::Instance();
  ASSERT_NE(hud, nullptr);
  ASSERT_FALSE(hud->bulletCatchParticles.empty());
  // Bursts are handed out in pool order, so the first request must light the front one.
  Engine::SceneObject* first = hud->bulletCatchParticles.front().Get();
  hud->SpawnBulletCatchFX(kPoint);
  ASSERT_TRUE(first->ActiveSelf());
  const auto* rect = first->GetComponent<Engine::RectTransform>();
  ASSERT_NE(rect, nullptr);
  EXPECT_LT(glm::distance(rect->ScreenPosition(), ScreenOf(session, kPoint)), 1e-2f);
  // No frame has run since the first request, so the front burst is still busy and this one has to
  // take the next entry.
  hud->SpawnBulletCatchFX(kPoint);
  EXPECT_TRUE(hud->bulletCatchParticles[1]->ActiveSelf());
  session.Run(1);
  EXPECT_FALSE(first->ActiveSelf());
}

// A spawner without usable templates or with no pool says so once and shows nothing.
struct BadSpawnerCase {
  const char* name;
  const char* fields;
  // The last part of the report's path. Only reports with this path and message are counted, so a
  // case may cause others as well.
  const char* field;  // a field reported at load
  const char* message;
};
void PrintTo(const BadSpawnerCase& c, std::ostream* out) { *out << c.name; }

class BadSpawner : public testing::TestWithParam<BadSpawnerCase> {};

TEST_P(BadSpawner, ReportsOnceAtLoadAndShowsNothing) {
  RoadSession session;
  Engine::ScopedLogCapture log;
  // The spawner is object 0 and its UIHudSpawner is component 1, after the RectTransform. The
  // report path below depends on that order.
  ASSERT_TRUE(session.BuildRoad(std::string(R"j([{"name": "Spawner", "components": [
      {"type": "RectTransform"}, {"type": "UIHudSpawner", "fields": )j") +
                                GetParam().fields + "}]}]"));
  const std::vector<LoadReport> reports =
      LoadReports(session.loader->Diagnostics(), "scenes/TestRoad.json");
  EXPECT_EQ(ReportsAt(reports, std::string("/objects/0/components/1/fields/") + GetParam().field,
                      GetParam().message),
            1);
  // The report goes to the loader's diagnostics only, with no second line from the component in
  // the log.
  EXPECT_EQ(OwnLines(log, "UIHudSpawner:"), 0);
  UIHudSpawner* hud = UIHudSpawner::Instance();
  ASSERT_NE(hud, nullptr);
  // Requests to a spawner that failed its checks must be harmless. The pools may be empty here, in
  // which case the search returns null and the loop over the bursts has nothing to check.
  hud->SpawnText(kPoint, "+8$", kGreen, 2, 80);
  hud->SpawnBulletCatchFX(kPoint);
  session.Run(0.1f);
  EXPECT_EQ(FindShown(*hud, "+8$"), nullptr);
  for (const auto& burst : hud->bulletCatchParticles) EXPECT_FALSE(burst->ActiveSelf());
}

// The pool cases supply both templates, so only poolAmount is at fault. The last case names a
// prefab that exists but carries no Text, which has its own message, distinct from that of a
// template left out.
INSTANTIATE_TEST_SUITE_P(
    Content, BadSpawner,
    testing::Values(BadSpawnerCase{"NoTemplates", "{}", "textPrefab", "no text template"},
                    BadSpawnerCase{"NoPool",
                                   R"j({"poolAmount": 0, "textPrefab": {"prefab": "FloatingText"},
                            "bulletCatchPrefab": {"prefab": "BulletCatchFX"}})j",
                                   "poolAmount", "poolAmount 0 is below 1"},
                    BadSpawnerCase{"NegativePool",
                                   R"j({"poolAmount": -5, "textPrefab": {"prefab": "FloatingText"},
                            "bulletCatchPrefab": {"prefab": "BulletCatchFX"}})j",
                                   "poolAmount", "poolAmount -5 is below 1"},
                    BadSpawnerCase{
                        "TextTemplateWithoutText",
                        R"j({"textPrefab": {"prefab": "BulletCatchFX"}, "targetValue": 0})j",
                        "textPrefab", "no text template with a Text"}),
    [](const testing::TestParamInfo<BadSpawnerCase>& info) { return info.param.name; });

}  // namespace
}  // namespace GameAssets::Scripts::Testing
