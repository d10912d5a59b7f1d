#include "engine/tween/easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Engine {
namespace {

TEST(EasingTest, EveryEaseStartsAtZeroAndEndsExactlyAtOne) {
  for (int i = 0; i < kEaseCount; ++i) {
    const Ease ease = static_cast<Ease>(i);
    SCOPED_TRACE(EaseName(ease));
    EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(ease, 1.0f), 1.0f);
    // Out of range progress is clamped, NaN counts as the start.
    EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f);
    EXPECT_EQ(Evaluate(ease, std::nanf("")), 0.0f);
  }
}

TEST(EasingTest, KnownValuesOfPennersCurves) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
      {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InExpo, 0.5f, 1.0f / 32.0f},
      {Ease::OutExpo, 0.5f, 1.0f - 1.0f / 32.0f},
      {Ease::InCirc, 0.6f, 0.2f},
      {Ease::OutCirc, 0.4f, 0.8f},
      {Ease::OutBounce, 1.0f / 2.75f, 1.0f},  // the first landing
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
  }
}

TEST(EasingTest, InOutCurvesAreSymmetricAboutTheMiddle) {
  const Ease inOut[] = {Ease::InOutSine,  Ease::InOutQuad,  Ease::InOutCubic, Ease::InOutQuart,
                        Ease::InOutQuint, Ease::InOutExpo,  Ease::InOutCirc,  Ease::InOutElastic,
                        Ease::InOutBack,  Ease::InOutBounce};
  for (Ease ease : inOut) {
    SCOPED_TRACE(EaseName(ease));
    EXPECT_NEAR(Evaluate(ease, 0.5f), 0.5f, 1e-5f);
    for (float t : {0.1f, 0.2f, 0.35f})
      EXPECT_NEAR(Evaluate(ease, t) + Evaluate(ease, 1 - t), 1.0f, 1e-4f);
  }
}

TEST(EasingTest, BackAndElasticOvershootTheRange) {
  float lowest = 1, highest = 0;
  for (int i = 1; i < 100; ++i) {
    const float t = static_cast<float>(i) / 100.0f;
    lowest = std::min({lowest, Evaluate(Ease::InBack, t), Evaluate(Ease::InElastic, t)});
    highest = std::max({highest, Evaluate(Ease::OutBack, t), Evaluate(Ease::OutElastic, t)});
  }
  EXPECT_LT(lowest, -0.05f);
  EXPECT_GT(highest, 1.05f);
}

TEST(EasingTest, OneFlashRunsUpBackAndUpAgainInThirds) {
  EXPECT_NEAR(Evaluate(Ease::Flash, 1.0f / 6.0f), 0.5f, 1e-5f);
  EXPECT_NEAR(Evaluate(Ease::Flash, 1.0f / 3.0f), 1.0f, 1e-5f);
  EXPECT_NEAR(Evaluate(Ease::Flash, 0.5f), 0.5f, 1e-5f);
  EXPECT_NEAR(Evaluate(Ease::Flash, 2.0f / 3.0f), 0.0f, 1e-5f);
  // Shaped legs meet at the same turning points.
  for (Ease ease : {Ease::InFlash, Ease::OutFlash, Ease::InOutFlash}) {
    SCOPED_TRACE(EaseName(ease));
    EXPECT_NEAR(Evaluate(ease, 1.0f / 3.0f), 1.0f, 1e-5f);
    EXPECT_NEAR(Evaluate(ease, 2.0f / 3.0f), 0.0f, 1e-5f);
  }
  EXPECT_LT(Evaluate(Ease::InFlash, 1.0f / 6.0f), 0.5f);
  EXPECT_GT(Evaluate(Ease::OutFlash, 1.0f / 6.0f), 0.5f);
}

TEST(EasingTest, FlashCountSetsHowOftenTheValueReturnsToTheStart) {
  // Two flashes: five legs, back at the start after the second and the fourth.
  EXPECT_NEAR(EvaluateFlash(Ease::Flash, 0.4f, 2), 0.0f, 1e-5f);
  EXPECT_NEAR(EvaluateFlash(Ease::Flash, 0.6f, 2), 1.0f, 1e-5f);
  EXPECT_NEAR(EvaluateFlash(Ease::Flash, 0.8f, 2), 0.0f, 1e-5f);
  EXPECT_EQ(EvaluateFlash(Ease::Flash, 1.0f, 2), 1.0f);
  // No flash at all is a single leg; other eases ignore the count.
  EXPECT_NEAR(EvaluateFlash(Ease::Flash, 0.3f, 0), 0.3f, 1e-6f);
  EXPECT_EQ(EvaluateFlash(Ease::InQuad, 0.5f, 7), 0.25f);
}

TEST(EasingTest, NamesRoundTripAndUnknownNamesAreRefused) {
  for (int i = 0; i < kEaseCount; ++i) {
    const Ease ease = static_cast<Ease>(i);
    EXPECT_EQ(EaseFromName(EaseName(ease)), ease) << EaseName(ease);
  }
  EXPECT_STREQ(EaseName(Ease::OutBack), "OutBack");
  EXPECT_EQ(EaseFromName("outbounce"), Ease::OutBounce);
  EXPECT_EQ(EaseFromName("OutBounc"), std::nullopt);
  EXPECT_EQ(EaseFromName(""), std::nullopt);
  EXPECT_STREQ(EaseName(static_cast<Ease>(kEaseCount + 3)), "Linear");
}

}  // namespace
}  // namespace Engine
