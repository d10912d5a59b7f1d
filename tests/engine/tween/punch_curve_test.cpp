#include "engine/tween/punch_curve.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Engine {
namespace {

TEST(PunchCurveTest, SwingCountFollowsVibratoPerSecond) {
  struct Case {
    int vibrato;
    float duration;
    int swings;
  };
  const Case cases[] = {
      {10, 0.15f, 3},                                         // the track elements' punch
      {10, 1.0f, 20}, {3, 0.1f, 2},                           // never less than one oscillation
      {2, 2.0f, 8},   {0, 1.0f, 1},                           // no vibration: out and back
      {-4, 1.0f, 1},  {10, 0.0f, 2}, {1000000, 1e6f, 10000},  // bounded, no overflow
  };
  for (const Case& c : cases)
    EXPECT_EQ(PunchSwings(c.vibrato, c.duration), c.swings) << c.vibrato << " " << c.duration;
}

TEST(PunchCurveTest, StartsAndEndsExactlyOnTheStart) {
  for (int swings : {1, 2, 3, 20})
    for (float elasticity : {0.0f, 0.5f, 1.0f}) {
      EXPECT_EQ(PunchCurve(0.0f, swings, elasticity), 0.0f);
      EXPECT_EQ(PunchCurve(1.0f, swings, elasticity), 0.0f);
      EXPECT_EQ(PunchCurve(-1.0f, swings, elasticity), 0.0f);
      EXPECT_EQ(PunchCurve(2.0f, swings, elasticity), 0.0f);
    }
}

TEST(PunchCurveTest, FirstSwingReachesTheFullStrengthAndLaterOnesDecay) {
  // Three half-swings: peaks at 1/6, 1/2, 5/6 with strengths 1, -2/3, 1/3.
  EXPECT_NEAR(PunchCurve(1.0f / 6.0f, 3, 1), 1.0f, 1e-5f);
  EXPECT_NEAR(PunchCurve(0.5f, 3, 1), -2.0f / 3.0f, 1e-5f);
  EXPECT_NEAR(PunchCurve(5.0f / 6.0f, 3, 1), 1.0f / 3.0f, 1e-5f);
  // Half the elasticity swings back half as far.
  EXPECT_NEAR(PunchCurve(0.5f, 3, 0.5f), -1.0f / 3.0f, 1e-5f);
  // Between half-swings it passes through the start.
  EXPECT_NEAR(PunchCurve(1.0f / 3.0f, 3, 1), 0.0f, 1e-5f);
}

TEST(PunchCurveTest, ElasticityZeroNeverGoesBeyondTheStart) {
  float lowest = 1, highestBack = 0;
  for (int i = 0; i <= 1000; ++i) {
    const float t = static_cast<float>(i) / 1000.0f;
    lowest = std::min(lowest, PunchCurve(t, 6, 0));
    highestBack = std::max(highestBack, -PunchCurve(t, 6, 1));
  }
  EXPECT_EQ(lowest, 0.0f);
  EXPECT_GT(highestBack, 0.5f);
}

}  // namespace
}  // namespace Engine
