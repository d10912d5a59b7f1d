/*
 * Checks three small calculations behind the browser page: the canvas size in pixels, the time
 * step of a frame and the vibration pattern of a haptic kind. The first two are driven by tables:
 * a row carries its inputs and expected result, an empty fixture class hands it to the test body,
 * and its name becomes part of the test name.
 */
#include "engine/platform/web_page.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/platform/web_main_loop.h"
#include "support/case_name.h"

namespace Engine {
namespace {

struct SizeCase {
  const char* name;
  Vector2 cssSize;
  float ratio;
  glm::ivec2 expected;
};

class CanvasPixelSizeTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(CanvasPixelSizeTest, FollowsTheCssSizeAtACappedPixelRatio) {
  EXPECT_EQ(WebPage::CanvasPixelSize(GetParam().cssSize, GetParam().ratio), GetParam().expected);
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The ratio counts up to 2, so 390 at ratio 3 still gives 780. Fractions round to the nearest
// pixel: 360.4 * 1.5 = 540.6 gives 541. A ratio of zero or NaN acts as 1, and an empty canvas
// still gets one pixel a side.
INSTANTIATE_TEST_SUITE_P(
    Sizes, CanvasPixelSizeTest,
    ::testing::Values(SizeCase{"desktop", {540, 960}, 1.0f, {540, 960}},
                      SizeCase{"phone at two", {390, 844}, 2.0f, {780, 1688}},
                      SizeCase{"phone at three is drawn at two", {390, 844}, 3.0f, {780, 1688}},
                      SizeCase{"fractional css size rounds", {360.4f, 740.6f}, 1.5f, {541, 1111}},
                      SizeCase{"no ratio reported", {300, 600}, 0.0f, {300, 600}},
                      SizeCase{"unreadable ratio", {300, 600}, kNaN, {300, 600}},
                      SizeCase{"canvas not laid out yet", {0, 0}, 2.0f, {1, 1}}),
    Tests::ByCaseName());

struct StepCase {
  const char* name;
  double previous, now;
  bool first;
  double expected;
};

class FrameStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(FrameStepTest, IsTheTimeSinceTheLastFrameWithinLimits) {
  const StepCase& c = GetParam();
  EXPECT_DOUBLE_EQ(WebMainLoop::FrameStep(c.previous, c.now, c.first), c.expected);
}

// The step of 0.015625 is 1/64, which binary floating point holds exactly. The first frame gives 0
// although its times lie 4 seconds apart, and the 8 second stall is cut to the limit.
INSTANTIATE_TEST_SUITE_P(
    Steps, FrameStepTest,
    ::testing::Values(StepCase{"first frame", 1.0, 5.0, true, 0.0},
                      StepCase{"sixty four per second", 1.0, 1.015625, false, 0.015625},
                      StepCase{"clock went back", 2.0, 1.0, false, 0.0},
                      StepCase{"long stall", 1.0, 9.0, false, WebMainLoop::kMaxFrameSeconds}),
    Tests::ByCaseName());

// Kinds 0 to 6 are the whole valid range, with -1 and 7 just outside it. Adding a kind means
// moving both loops.
TEST(VibrationPatternTest, EveryGameKindVibratesAndOthersDoNot) {
  for (int kind = 0; kind <= 6; ++kind)
    EXPECT_FALSE(WebPage::VibrationSink::Pattern(kind).empty()) << kind;
  for (int kind : {-1, 7, 1000}) EXPECT_TRUE(WebPage::VibrationSink::Pattern(kind).empty()) << kind;
}

}  // namespace
}  // namespace Engine
