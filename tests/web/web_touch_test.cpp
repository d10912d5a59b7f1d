/*
 * Checks how browser touches become pointers in a PushInputSource. One table covers the scaling
 * from CSS positions to canvas pixels. The other tests send touch phases through Apply and then
 * poll the source, comparing the id, position and down state of the pointers it reports. The order
 * of polls matters there, because a poll also uses up the report of a lifted pointer.
 */
#include "engine/platform/web_touch.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/case_name.h"

namespace Engine {
namespace {

struct PixelCase {
  const char* name;
  Vector2 css, cssSize, pixelSize, expected;
};

class CanvasPixelTest : public ::testing::TestWithParam<PixelCase> {};

// Each axis scales by its own factor: on a 100 by 100 CSS canvas with 300 by 100 pixels, (50, 50)
// lands on (150, 50). With a CSS size of zero there is no factor to divide out, and the position
// is expected back unchanged.
TEST_P(CanvasPixelTest, ScalesCssPositionsIntoCanvasPixels) {
  const PixelCase& c = GetParam();
  const Vector2 at = WebTouch::CanvasPixel(c.css, c.cssSize, c.pixelSize);
  EXPECT_FLOAT_EQ(at.x, c.expected.x);
  EXPECT_FLOAT_EQ(at.y, c.expected.y);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, CanvasPixelTest,
    ::testing::Values(
        PixelCase{"one to one", {100, 200}, {540, 960}, {540, 960}, {100, 200}},
        PixelCase{
            "two device pixels per css pixel", {100, 200}, {390, 844}, {780, 1688}, {200, 400}},
        PixelCase{"canvas squeezed on one axis", {50, 50}, {100, 100}, {300, 100}, {150, 50}},
        PixelCase{"canvas not laid out yet", {12, 34}, {0, 0}, {540, 960}, {12, 34}}),
    Tests::ByCaseName());

// Polling changes the source: a released pointer shows up in one poll and is missing from the
// next, so a test should poll exactly as often as it means to.
std::vector<RawPointer> PollAll(PushInputSource& source) {
  std::vector<RawPointer> out;
  source.Poll(out);
  return out;
}

// The mouse is pressed first, so it takes index 0 and the fingers follow in the order they were
// applied. Identifier 0 is a valid finger and must not share the mouse's id. The canvas has two
// pixels per CSS pixel, so (10, 20) becomes (20, 40).
TEST(WebTouchTest, EveryFingerIsItsOwnPointerApartFromTheMouse) {
  PushInputSource pointers;
  const Vector2 cssSize{100, 200}, pixelSize{200, 400};
  pointers.Press(WebTouch::kMousePointer, {1, 1});
  const WebTouch::Touch two[] = {{.identifier = 0, .css = {10, 20}, .changed = true},
                                 {.identifier = 1, .css = {30, 40}, .changed = true}};
  WebTouch::Apply(WebTouch::Phase::Start, two, cssSize, pixelSize, pointers);

  const std::vector<RawPointer> polled = PollAll(pointers);
  ASSERT_EQ(polled.size(), 3u);
  EXPECT_EQ(polled[1].id, WebTouch::PointerOfTouch(0));
  EXPECT_EQ(polled[2].id, WebTouch::PointerOfTouch(1));
  EXPECT_NE(polled[1].id, WebTouch::kMousePointer);
  EXPECT_EQ(polled[1].position, Vector2(20, 40));
  EXPECT_EQ(polled[2].position, Vector2(60, 80));
  EXPECT_TRUE(polled[1].down && polled[2].down);
}

TEST(WebTouchTest, OnlyTheChangedFingersMoveAndLift) {
  PushInputSource pointers;
  // Equal CSS and pixel sizes make the scale 1, so the positions below can be compared as written.
  const Vector2 size{100, 100};
  const WebTouch::Touch start[] = {{.identifier = 3, .css = {10, 10}, .changed = true},
                                   {.identifier = 7, .css = {50, 50}, .changed = true}};
  WebTouch::Apply(WebTouch::Phase::Start, start, size, size, pointers);
  // Takes the two presses out, so the next poll shows the state after both the move and the lift.
  PollAll(pointers);

  // The browser lists every held touch; the one that did not change keeps its place.
  const WebTouch::Touch move[] = {{.identifier = 3, .css = {15, 10}, .changed = true},
                                  {.identifier = 7, .css = {99, 99}, .changed = false}};
  WebTouch::Apply(WebTouch::Phase::Move, move, size, size, pointers);
  const WebTouch::Touch lift[] = {{.identifier = 7, .css = {60, 55}, .changed = true}};
  WebTouch::Apply(WebTouch::Phase::End, lift, size, size, pointers);

  const std::vector<RawPointer> polled = PollAll(pointers);
  ASSERT_EQ(polled.size(), 2u);
  EXPECT_EQ(polled[0].position, Vector2(15, 10));
  EXPECT_TRUE(polled[0].down);
  // Lifted where it was last seen, which this end event reports.
  EXPECT_EQ(polled[1].position, Vector2(60, 55));
  EXPECT_FALSE(polled[1].down);
  // The lifted finger was reported once with down false and is now dropped; only the finger still
  // held remains.
  EXPECT_EQ(PollAll(pointers).size(), 1u);
}

TEST(WebTouchTest, ACancelledTouchLetsGoLikeAnEnd) {
  PushInputSource pointers;
  const Vector2 size{100, 100};
  const WebTouch::Touch touch[] = {{.identifier = 0, .css = {10, 10}, .changed = true}};
  WebTouch::Apply(WebTouch::Phase::Start, touch, size, size, pointers);
  PollAll(pointers);
  WebTouch::Apply(WebTouch::Phase::Cancel, touch, size, size, pointers);
  const std::vector<RawPointer> polled = PollAll(pointers);
  ASSERT_EQ(polled.size(), 1u);
  EXPECT_FALSE(polled[0].down);
  // Holds only after the poll above, which delivers the release and lets the source forget the
  // pointer.
  EXPECT_EQ(pointers.PointerCount(), 0u);
}

}  // namespace
}  // namespace Engine
