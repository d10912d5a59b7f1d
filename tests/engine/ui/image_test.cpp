/*
 * Checks how a fill amount becomes a visible part of a rect, for an image that cuts its own rect
 * and for a slider that resizes another element. Both keep their value in range, whether the
 * amount is out of bounds or the range itself is empty.
 */
#include "engine/ui/image.h"

#include <limits>

#include "engine/ui/slider.h"
#include "ui_test_scene.h"

namespace {
using namespace Engine;
using UiTest::ExpectRect;

TEST(ImageFill, FillAmountStaysWithinZeroAndOne) {
  struct Row {
    float set;
    float expected;
  };
  const Row rows[] = {
      {0.25f, 0.25f}, {1.5f, 1}, {-0.2f, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
  Image image;
  for (const Row& r : rows) {
    image.SetFillAmount(r.set);
    EXPECT_FLOAT_EQ(image.FillAmount(), r.expected) << r.set;
  }
  // Writing the field skips the clamp in SetFillAmount, so FillAmount has to clamp on reading too.
  image.fillAmount = 3;  // as content might write it
  EXPECT_FLOAT_EQ(image.FillAmount(), 1);
}

TEST(ImageFill, FilledRectGrowsFromTheOrigin) {
  struct Row {
    ImageType type;
    FillMethod method;
    int origin;
    Rect expected;
  };
  const Rect full{10, 20, 200, 40};
  // A quarter of 200x40 is 50 wide or 10 high. Origin 1 keeps the far edge fixed: x is 10 + 200 -
  // 50 = 160, y is 20 + 40 - 10 = 50. A radial fill keeps the full rect, since its shape is no
  // smaller rectangle.
  const Row rows[] = {
      {ImageType::Simple, FillMethod::Horizontal, 0, full},
      {ImageType::Filled, FillMethod::Horizontal, 0, {10, 20, 50, 40}},
      {ImageType::Filled, FillMethod::Horizontal, 1, {160, 20, 50, 40}},
      {ImageType::Filled, FillMethod::Vertical, 0, {10, 20, 200, 10}},
      {ImageType::Filled, FillMethod::Vertical, 1, {10, 50, 200, 10}},
      {ImageType::Filled, FillMethod::Vertical, 7, {10, 20, 200, 10}},  // unknown origin: bottom
      {ImageType::Filled, FillMethod::Radial360, 2, full},
  };
  Image image;
  image.SetFillAmount(0.25f);
  for (const Row& r : rows) {
    image.type = r.type;
    image.fillMethod = r.method;
    image.fillOrigin = r.origin;
    ExpectRect(image.FilledRect(full), r.expected, "filled rect");
  }
}

class SliderFill : public UiTest::UiScene {};

TEST_F(SliderFill, ValueIsClampedAndStretchesTheFill) {
  RectTransform& bar = AddRect("bar", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 20}});
  RectTransform& fill =
      AddRect("fill", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &bar.GetSceneObject());
  Slider& slider = *bar.GetSceneObject().AddComponent<Slider>();
  slider.fillRect = &fill;
  slider.minValue = 10;
  slider.maxValue = 20;
  // The range is set first, so 12.5 is clamped against 10 to 20. (12.5 - 10) / 10 = 0.25, and a
  // quarter of the 540 wide bar is 135.
  slider.SetValue(12.5f);
  EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.25f);
  UiTest::ExpectRect(fill.ScreenRect(), {0, 0, 135, 20}, "quarter");
  slider.SetValue(99);
  EXPECT_FLOAT_EQ(slider.Value(), 20);
  UiTest::ExpectRect(fill.ScreenRect(), {0, 0, 540, 20}, "full");
  slider.maxValue = 10;  // a range of no width shows nothing rather than dividing by zero
  EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0);
}

}  // namespace
