/*
 * Checks how a canvas turns a screen size into a scale, and how that scale and the safe area move
 * its elements. One canvas unit is one pixel on the 540x960 starting screen. Layout tests change
 * the screen or canvas, then read the same element again, so rects must follow without being
 * rebuilt.
 */
#include "ui_test_scene.h"

namespace {
using namespace Engine;
using UiTest::ExpectRect;

class CanvasScaling : public UiTest::UiScene {};

TEST_F(CanvasScaling, ScaleFollowsTheModeAndTheScreen) {
  struct Row {
    CanvasScaleMode mode;
    float match;
    Vector2 screen;
    float expected;
  };
  // Fit takes the smaller of width / 540 and height / 960. The 0.5 match row needs a geometric
  // blend: sqrt(2 * 0.5) is 1, where a plain average would give 1.25.
  const Row rows[] = {
      {CanvasScaleMode::Fit, 0, {540, 960}, 1},
      {CanvasScaleMode::Fit, 0, {1080, 1920}, 2},
      {CanvasScaleMode::Fit, 0, {1080, 2400}, 2},     // tall phone: width decides
      {CanvasScaleMode::Fit, 0, {1280, 720}, 0.75f},  // landscape desktop: height decides
      {CanvasScaleMode::MatchWidthOrHeight, 0, {1280, 720}, 1280.0f / 540.0f},
      {CanvasScaleMode::MatchWidthOrHeight, 1, {1280, 720}, 0.75f},
      {CanvasScaleMode::MatchWidthOrHeight, 0.5f, {1080, 480}, 1},  // 2x wide, 0.5x tall
      {CanvasScaleMode::ConstantPixelSize, 0, {1080, 1920}, 1},
      {CanvasScaleMode::Fit, 0, {0, 0}, 1},  // a minimised window divides by nothing
  };
  for (const Row& r : rows) {
    canvas.scaleMode = r.mode;
    canvas.matchWidthOrHeight = r.match;
    EXPECT_NEAR(canvas.ScaleFor(r.screen), r.expected, 1e-4f) << r.screen.x << "x" << r.screen.y;
  }
}

TEST_F(CanvasScaling, TheSameLayoutCoversTheSameShareOfTwoScreens) {
  RectTransform& button = AddRect("button", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {200, 80}});
  ExpectRect(button.ScreenRect(), {170, 40, 200, 80}, "reference screen");
  ui.SetScreenSize({1080, 1920});
  ExpectRect(button.ScreenRect(), {340, 80, 400, 160}, "double-size screen");
}

TEST_F(CanvasScaling, FitSafeAreaKeepsTheUiClearOfTheNotch) {
  // The second inset comes off the top, the fourth off the bottom: 960 - 60 - 30 = 870.
  ui.SetSafeAreaInsets(0, 60, 0, 30);
  ExpectRect(ui.SafeArea(), {0, 30, 540, 870}, "safe area");
  RectTransform& bar = AddRect("top bar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}});
  ExpectRect(bar.ScreenRect(), {0, 860, 540, 100}, "whole screen");
  canvas.fitSafeArea = true;
  ExpectRect(bar.ScreenRect(), {0, 800, 540, 100}, "inside the safe area");
}

TEST_F(CanvasScaling, SafeAreaStaysOnTheScreen) {
  // 540 - 400 - 400 is negative, so the width stops at 0; the negative and NaN insets count as 0.
  ui.SetSafeAreaInsets(400, -5, 400, std::numeric_limits<float>::quiet_NaN());
  ExpectRect(ui.SafeArea(), {400, 0, 0, 960}, "insets wider than the screen");
}

}  // namespace
