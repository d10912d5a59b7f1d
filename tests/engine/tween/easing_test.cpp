/*
 * Holds the float easing functions to three standards: exact end points, closeness to
 * double-precision reference formulas, and bit equality between the batch and single-value paths.
 * Most tests walk the Ease values from 0 to kEaseCount - 1 by casting, so they need the enum to be
 * contiguous. Reference also depends on declaration order, since it works out power and flash
 * curves from an ease's offset within its group. Reordering the enum therefore means revisiting
 * the helpers here as well as the expectations.
 */
#include "engine/tween/easing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <vector>

namespace Engine {
namespace {

TEST(EasingTest, EveryEaseStartsAtZeroAndEndsExactlyAtOne) {
  for (int i = 0; i < kEaseCount; ++i) {
    const Ease ease = static_cast<Ease>(i);
    SCOPED_TRACE(EaseName(ease));
    // Exact equality matters because some formulas miss their ends: 2^(10t - 10) is about 0.00098
    // at t = 0, not 0.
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
  // The bounce and back values can be worked by hand. OutBounce at 0.5 lies on the second arc:
  // 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75 = 0.015625 + 0.75, and InBounce is 1 minus that. InBack
  // at 0.5 is 2.70158 * 0.125 - 1.70158 * 0.25 = -0.0876975.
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
    // Point symmetry about (0.5, 0.5) means f(t) + f(1 - t) = 1; InOutQuad gives 0.02 at 0.1 and
    // 0.98 at 0.9. The tolerance is wider than above because the errors of two evaluations add up.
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

// The textbook curves in double precision, written out independently of the float code that
// the tween pass runs.
double OutBounceReference(double t) {
  // Since n = d * d, the first parabola reaches exactly 1 at t = 1 / d. Each later arc is centred
  // between two landings and is shifted up so that it touches 1 at both: the second spans 0.5 / d
  // either side of its centre, which adds 0.25 to its low point of 0.75.
  const double n = 7.5625, d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return n * (t - 1.5 / d) * (t - 1.5 / d) + 0.75;
  if (t < 2.5 / d) return n * (t - 2.25 / d) * (t - 2.25 / d) + 0.9375;
  return n * (t - 2.625 / d) * (t - 2.625 / d) + 0.984375;
}

double FlashReference(int shape, double t) {  // shape: 0 linear, 1 in, 2 out, 3 in-out
  const double x = 3 * t;
  // The cap keeps t = 1 at the end of the last leg (u = 1) instead of the start of a fourth one (u
  // = 0).
  const double leg = std::min(2.0, std::floor(x));
  const double u = x - leg;
  const double shaped[] = {u, u * u, 1 - (1 - u) * (1 - u),
                           u < 0.5 ? 2 * u * u : 1 - 2 * (1 - u) * (1 - u)};
  // The middle leg is mirrored so that it falls from 1 to 0. For shape 1 at t = 0.5, x is 1.5, u
  // is 0.5, the shaped value 0.25, and the result 0.75.
  return leg == 1 ? 1 - shaped[shape] : shaped[shape];
}

double Reference(Ease ease, double t) {
  const double pi = 3.14159265358979323846;
  // c4 and c5 set the elastic sine's period: 3 / 10 = 0.3 of the run for the single curves, 4.5 /
  // 20 = 0.225 for the in-out one.
  const double c1 = 1.70158, c2 = c1 * 1.525, c4 = 2 * pi / 3, c5 = 2 * pi / 4.5;
  const int i = static_cast<int>(ease);
  // The power curves are declared as In, Out, InOut for each exponent from 2 to 5. The integer
  // quotient of the offset by 3 gives the exponent and the remainder the variant: offset 5 yields
  // n = 3 and the in-out form, InOutCubic.
  if (ease >= Ease::InQuad && ease <= Ease::InOutQuint) {
    const double n = 2 + (i - static_cast<int>(Ease::InQuad)) / 3;
    switch ((i - static_cast<int>(Ease::InQuad)) % 3) {
      case 0:
        return std::pow(t, n);
      case 1:
        return 1 - std::pow(1 - t, n);
      default:
        return t < 0.5 ? std::pow(2 * t, n) / 2 : 1 - std::pow(2 - 2 * t, n) / 2;
    }
  }
  switch (ease) {
    case Ease::InSine:
      return 1 - std::cos(t * pi / 2);
    case Ease::OutSine:
      return std::sin(t * pi / 2);
    case Ease::InOutSine:
      return (1 - std::cos(pi * t)) / 2;
    case Ease::InExpo:
      return std::exp2(10 * t - 10);
    case Ease::OutExpo:
      return 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
      return t < 0.5 ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(10 - 20 * t)) / 2;
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                     : (std::sqrt(1 - (2 - 2 * t) * (2 - 2 * t)) + 1) / 2;
    case Ease::InElastic:
      return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75) * c4);
    case Ease::OutElastic:
      return std::exp2(-10 * t) * std::sin((10 * t - 0.75) * c4) + 1;
    case Ease::InOutElastic:
      return t < 0.5 ? -std::exp2(20 * t - 10) * std::sin((20 * t - 11.125) * c5) / 2
                     : std::exp2(10 - 20 * t) * std::sin((20 * t - 11.125) * c5) / 2 + 1;
    case Ease::InBack:
      return (c1 + 1) * t * t * t - c1 * t * t;
    case Ease::OutBack:
      return 1 + (c1 + 1) * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2);
    case Ease::InOutBack:
      return t < 0.5 ? std::pow(2 * t, 2) * ((c2 + 1) * 2 * t - c2) / 2
                     : (std::pow(2 * t - 2, 2) * ((c2 + 1) * (2 * t - 2) + c2) + 2) / 2;
    case Ease::InBounce:
      return 1 - OutBounceReference(1 - t);
    case Ease::OutBounce:
      return OutBounceReference(t);
    case Ease::InOutBounce:
      return t < 0.5 ? (1 - OutBounceReference(1 - 2 * t)) / 2
                     : (1 + OutBounceReference(2 * t - 1)) / 2;
    case Ease::Flash:
    case Ease::InFlash:
    case Ease::OutFlash:
    case Ease::InOutFlash:
      // The offset from Flash is the shape index, so the four flash eases must stay in this order.
      // This reference covers the default of one flash only.
      return FlashReference(i - static_cast<int>(Ease::Flash), t);
    default:
      return t;
  }
}

// Eases that only ever rise: Linear through Circ in the declaration order.
bool Rises(Ease ease) { return ease <= Ease::InOutCirc; }

TEST(EasingTest, EveryEaseFollowsItsCurveAndTheRisingOnesNeverDip) {
  // A power of two makes every k / kSteps exact in float, so both sides are evaluated at the same
  // t. The last step uses 0.99999 instead of 1, where the plain exponential formulas stop about
  // 0.001 short of the end.
  constexpr int kSteps = 4096;
  for (int i = 0; i < kEaseCount; ++i) {
    const Ease ease = static_cast<Ease>(i);
    SCOPED_TRACE(EaseName(ease));
    float previous = 0;
    float worstError = 0, worstAt = 0;
    for (int k = 1; k <= kSteps; ++k) {
      // The grid, and a point a hair inside each end where a fitted curve is easiest to get wrong.
      const float t = k == kSteps ? 0.99999f : static_cast<float>(k) / kSteps;
      const float value = Evaluate(ease, t);
      const float error = static_cast<float>(std::fabs(value - Reference(ease, t)));
      if (error > worstError) {
        worstError = error;
        worstAt = t;
      }
      // Starting previous at 0 also rules out a negative first value. Equal neighbours are
      // allowed, since steep curves can round to the same float where they flatten out.
      if (Rises(ease)) {
        ASSERT_GE(value, previous) << "at " << t;
        previous = value;
      }
    }
    // Only the largest error is reported, with its position, so a bad curve gives one message
    // instead of thousands.
    EXPECT_LE(worstError, 1e-5f) << "at " << worstAt;
    // The first grid point is 1/4096, about 0.00024; this checks much nearer to the start.
    EXPECT_NEAR(Evaluate(ease, 1e-5f), Reference(ease, 1e-5), 1e-5);
  }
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
  // A sixth of the way is the middle of the first leg, where the in shape gives 0.25 and the out
  // shape 0.75.
  EXPECT_LT(Evaluate(Ease::InFlash, 1.0f / 6.0f), 0.5f);
  EXPECT_GT(Evaluate(Ease::OutFlash, 1.0f / 6.0f), 0.5f);
}

TEST(EasingTest, FlashCountSetsHowOftenTheValueReturnsToTheStart) {
  // Two flashes: five legs, back at the start after the second and the fourth.
  EXPECT_NEAR(EvaluateFlash(Ease::Flash, 0.4f, 2), 0.0f, 1e-5f);
  // With n flashes there are 2n + 1 legs, so 0.6 * 5 = 3 is the end of the third leg, a rising
  // one.
  EXPECT_NEAR(EvaluateFlash(Ease::Flash, 0.6f, 2), 1.0f, 1e-5f);
  EXPECT_NEAR(EvaluateFlash(Ease::Flash, 0.8f, 2), 0.0f, 1e-5f);
  EXPECT_EQ(EvaluateFlash(Ease::Flash, 1.0f, 2), 1.0f);
  // No flash at all is a single leg; other eases ignore the count.
  EXPECT_NEAR(EvaluateFlash(Ease::Flash, 0.3f, 0), 0.3f, 1e-6f);
  EXPECT_EQ(EvaluateFlash(Ease::InQuad, 0.5f, 7), 0.25f);
}

TEST(EasingTest, ARunOfOneEaseGivesTheSameBitsAsEvaluatingEachValue) {
  // Progress inside the range, on the ends and the halves' seam, near the bounce landings, and
  // off the range; runs of several lengths, as the loop takes several values at a time and the
  // rest one by one; flash counts inside and outside what is allowed.
  std::vector<float> progress = {
      0.0f, -0.0f, 1.0f,          0.5f,      1e-7f,     0.99999994f,  -0.25f,     1.5f,
      3e9f, -3e9f, std::nanf(""), 1 / 2.75f, 2 / 2.75f, 2.5f / 2.75f, 0.4999999f, 0.5000001f};
  // Dividing by 997 gives fractions that mostly have no exact float form. With the 16 special
  // values the full run holds 1013, an odd length that leaves a remainder for any even group size.
  for (int k = 0; k < 997; ++k) progress.push_back(static_cast<float>(k) / 997.0f);
  const int flashCounts[] = {1, 0, 3, -2, 5000};
  for (int i = 0; i <= kEaseCount; ++i) {  // one past the last: eases linearly
    const Ease ease = static_cast<Ease>(i);
    SCOPED_TRACE(EaseName(ease) + std::string(i == kEaseCount ? " (undeclared)" : ""));
    for (const int length : {1, 3, 4, 7, static_cast<int>(progress.size())}) {
      std::vector<float> values(progress.begin(), progress.begin() + length);
      std::vector<int> flashes(values.size());
      // Neighbouring values get different counts, so a run that applied one count to a whole group
      // would be caught on the flash eases.
      for (size_t k = 0; k < flashes.size(); ++k) flashes[k] = flashCounts[k % 5];
      // The run overwrites its input with the results, which is why it works on a copy and
      // progress stays available for the expected value.
      EvaluateRun(ease, values.data(), flashes.data(), length);
      for (int k = 0; k < length; ++k) {
        const float expected =
            EvaluateFlash(ease, progress[static_cast<size_t>(k)], flashes[static_cast<size_t>(k)]);
        // Comparing bits also tells -0.0 from 0.0, which float equality would accept as the same.
        ASSERT_EQ(std::bit_cast<uint32_t>(values[static_cast<size_t>(k)]),
                  std::bit_cast<uint32_t>(expected))
            << "at " << progress[static_cast<size_t>(k)] << " with "
            << flashes[static_cast<size_t>(k)] << " flashes: " << values[static_cast<size_t>(k)]
            << " instead of " << expected;
      }
    }
  }
}

TEST(EasingTest, NamesRoundTripAndUnknownNamesAreRefused) {
  for (int i = 0; i < kEaseCount; ++i) {
    const Ease ease = static_cast<Ease>(i);
    EXPECT_EQ(EaseFromName(EaseName(ease)), ease) << EaseName(ease);
  }
  EXPECT_STREQ(EaseName(Ease::OutBack), "OutBack");
  // Lookup ignores case but needs the whole name; a name cut short by one letter is refused.
  EXPECT_EQ(EaseFromName("outbounce"), Ease::OutBounce);
  EXPECT_EQ(EaseFromName("OutBounc"), std::nullopt);
  EXPECT_EQ(EaseFromName(""), std::nullopt);
  // The two directions treat unknowns differently: an undeclared value is named Linear, matching
  // how it eases, while an unknown name gives nullopt.
  EXPECT_STREQ(EaseName(static_cast<Ease>(kEaseCount + 3)), "Linear");
}

}  // namespace
}  // namespace Engine
