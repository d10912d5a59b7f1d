/*
 * Checks random points on and inside the unit sphere, and random ranges with ordinary, empty and
 * reversed bounds.
 */
#include <gtest/gtest.h>

#include "engine/core/random.h"

namespace {
using namespace Engine;

TEST(Random, SpherePointsLieOnOrInsideAndCoverEveryOctant) {
  Random::Seed(7);
  int octants[8] = {};
  for (int i = 0; i < 4000; ++i) {
    const Vector3 on = Random::OnUnitSphere();
    EXPECT_NEAR(glm::length(on), 1.0f, 1e-4f);
    const Vector3 in = Random::InsideUnitSphere();
    EXPECT_LE(glm::length(in), 1.0f + 1e-6f);
    // Each positive coordinate sets one bit, so signs (+, -, +) count in slot 1 | 4 = 5.
    ++octants[(on.x > 0) | ((on.y > 0) << 1) | ((on.z > 0) << 2)];
  }
  for (int n : octants) EXPECT_GT(n, 350) << "each octant gets about an eighth of 4000";
}

TEST(Random, RangesHandleEmptyAndReversedBounds) {
  Random::Seed(1);
  EXPECT_EQ(Random::Range(5, 5), 5);
  // Reversed integer bounds return the first argument, whereas the reversed float bounds below act
  // as if swapped.
  EXPECT_EQ(Random::Range(5, 2), 5);
  for (int i = 0; i < 200; ++i) {
    const float f = Random::Range(3.0f, 1.0f);
    EXPECT_GE(f, 1.0f);
    EXPECT_LT(f, 3.0f);
    const int k = Random::Range(0, 3);
    EXPECT_GE(k, 0);
    EXPECT_LT(k, 3);
  }
  EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

}  // namespace
