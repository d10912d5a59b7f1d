/*
 * Checks the share of the remaining distance that DampenFactor gives for one frame, 1 - exp(-rate
 * * dt), and that it stays within 0 to 1 for extreme input. A table covers single calls; a
 * smoothing loop then applies the factor frame after frame to show that the frame rate does not
 * change where the value lands.
 */
#include "engine/input/dampen_factor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {
using Engine::DampenFactor;

TEST(DampenFactorTest, Rows) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  struct Row {
    const char* name;
    float dampening;
    float dt;
    float expected;
  };
  const Row rows[] = {
      {"the steering default at 60 fps", 6.25f, 1 / 60.0f, 1 - std::exp(-6.25f / 60)},
      {"zero rate never moves", 0, 1 / 60.0f, 0},
      {"negative rate snaps", -1, 1 / 60.0f, 1},
      {"negative rate snaps even in an empty frame", -3, 0, 1},
      {"large rate all but snaps", 1e4f, 1 / 60.0f, 1},
      {"rate overflowing the exponent", 1e30f, 1e30f, 1},
      {"empty frame", 6.25f, 0, 0},
      {"negative frame time", 6.25f, -0.1f, 0},
      {"zero rate over an endless frame", 0, kInf, 0},
      {"NaN rate snaps", kNan, 1 / 60.0f, 1},
      {"NaN frame time", 6.25f, kNan, 0},
  };
  for (const Row& r : rows) {
    const float f = DampenFactor(r.dampening, r.dt);
    EXPECT_FLOAT_EQ(f, r.expected) << r.name;
    // Comparisons with NaN are false, so this also fails on a NaN result.
    EXPECT_TRUE(f >= 0 && f <= 1) << r.name;
  }
}

// Smoothing a step from 0 to 1 for the same simulated second must land in the same place
// whether the game runs at 10 or 120 frames per second.
TEST(DampenFactorTest, SameResultAtTenAndOneHundredTwentyFps) {
  const float dampening = 6.25f;
  auto smooth = [&](int fps, float seconds) {
    const float dt = 1.0f / static_cast<float>(fps);
    float value = 0;
    // Rounding keeps a product that lands just under a whole number from losing a frame.
    const int frames = static_cast<int>(std::lround(seconds * static_cast<float>(fps)));
    // The remainders multiply: over 0.1 s, one factor exp(-0.625) at 10 fps equals twelve factors
    // exp(-6.25 / 120) at 120 fps.
    for (int i = 0; i < frames; ++i) value += (1 - value) * DampenFactor(dampening, dt);
    return value;
  };
  for (float seconds : {0.1f, 0.5f, 1.0f}) {
    const float slow = smooth(10, seconds);
    const float fast = smooth(120, seconds);
    EXPECT_NEAR(slow, fast, 1e-4f) << seconds << " s";
    EXPECT_NEAR(fast, 1 - std::exp(-dampening * seconds), 1e-4f) << seconds << " s";
  }
}

}  // namespace
