/*
 * Checks that SlerpAboutOrigin turns one vector's direction into another's while blending the
 * length linearly. The table covers plain turns and the awkward inputs: parallel, opposite and
 * zero vectors, and t outside 0 to 1.
 */
#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

#include "engine/math/math.h"
#include "support/case_name.h"

namespace Engine {
namespace {

struct SlerpCase {
  const char* name;
  Vector3 from, to;
  float t;
  Vector3 expected;
};

class SlerpAboutOriginTest : public ::testing::TestWithParam<SlerpCase> {};

TEST_P(SlerpAboutOriginTest, TurnsTheDirectionAndBlendsTheLength) {
  const SlerpCase& c = GetParam();
  const Vector3 got = SlerpAboutOrigin(c.from, c.to, c.t);
  EXPECT_NEAR(glm::distance(got, c.expected), 0.0f, 1e-4f)
      << "got (" << got.x << ", " << got.y << ", " << got.z << ")";
}

// The sine and cosine of 45 degrees. Halfway through a quarter turn at length 2, both components
// are 2 * kHalf; lengths 1 and 3 blend to 2 and so reach the same point.
const float kHalf = std::sqrt(0.5f);
// With equal directions only the length changes: 1 + 0.25 * (3 - 1) = 1.5.
INSTANTIATE_TEST_SUITE_P(
    Points, SlerpAboutOriginTest,
    ::testing::Values(
        SlerpCase{"start", {0, 0, 2}, {2, 0, 0}, 0, {0, 0, 2}},
        SlerpCase{"end", {0, 0, 2}, {2, 0, 0}, 1, {2, 0, 0}},
        SlerpCase{"half a quarter turn", {0, 0, 2}, {2, 0, 0}, 0.5f, {2 * kHalf, 0, 2 * kHalf}},
        SlerpCase{
            "length blends while turning", {0, 0, 1}, {3, 0, 0}, 0.5f, {2 * kHalf, 0, 2 * kHalf}},
        SlerpCase{"same direction blends the length", {0, 0, 1}, {0, 0, 3}, 0.25f, {0, 0, 1.5f}},
        // A hair apart: still on the arc with the blended length, not stalled or cut short.
        SlerpCase{"nearly parallel", {0, 0, 1}, {3e-7f, 0, 3}, 0.5f, {0, 0, 2}},
        SlerpCase{"tiny angle is not stalled", {0, 0, 10}, {0.001f, 0, 10}, 1, {0.001f, 0, 10}},
        SlerpCase{"opposite turns through a side", {0, 0, 2}, {0, 0, -2}, 0.5f, {2, 0, 0}},
        SlerpCase{"from the origin moves straight", {0, 0, 0}, {0, 4, 0}, 0.25f, {0, 1, 0}},
        SlerpCase{"t above one holds the end", {0, 0, 2}, {2, 0, 0}, 3, {2, 0, 0}},
        SlerpCase{"t below zero holds the start", {0, 0, 2}, {2, 0, 0}, -1, {0, 0, 2}}),
    Tests::ByCaseName());

TEST(SlerpAboutOrigin, OppositeTurnKeepsTheLengthAllTheWay) {
  // Steps of 0.125 are exact in binary, so t reaches 1 itself. A straight blend would pass through
  // the origin at t = 0.5.
  for (float t = 0; t <= 1.0f; t += 0.125f)
    EXPECT_NEAR(glm::length(SlerpAboutOrigin({1, 0, 0}, {-1, 0, 0}, t)), 1.0f, 1e-5f) << t;
}

}  // namespace
}  // namespace Engine
