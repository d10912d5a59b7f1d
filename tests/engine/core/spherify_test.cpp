/*
 * Checks how Spherify pushes vertices out toward the surface of a ball and turns their normals
 * along with them. Row lays vertices on the X axis, so one coordinate tells the distance from the
 * centre. The position tests copy a row, bend the copy in place and compare it with the untouched
 * one. The returned bool tells whether the bulge could bend at all; false goes with vertices that
 * have not moved.
 */
#include "engine/core/spherify.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace Engine {
namespace {

// Vertices on the X axis at the given distances from a bulge at the origin, normals up.
std::vector<MeshVertex> Row(std::initializer_list<float> distances) {
  std::vector<MeshVertex> row;
  for (const float d : distances) row.push_back({glm::vec3(d, 0, 0), glm::vec3(0, 1, 0)});
  return row;
}

float Moved(const std::vector<MeshVertex>& after, const std::vector<MeshVertex>& before, size_t i) {
  return glm::length(after[i].position - before[i].position);
}

// A vertex at d inside radius r moves out by (r - d) * strength * (1 - d / r) ^ falloff.
struct PushCase {
  const char* name;
  float strength, falloff;
  float expectedAtQuarter, expectedAtHalf;  // radius 1: vertices at 0.25 and 0.5
};

// Steep falloff at 0.25 gives 0.75 * 1 * 0.75^2 = 0.421875, and at 0.5 it gives 0.5 * 0.5^2 =
// 0.125. Strength 7 has to give the same numbers as 1, or vertices would shoot past the sphere.
TEST(SpherifyTest, PushGrowsWithStrengthAndFadesWithFalloff) {
  const PushCase cases[] = {
      {"a quarter of the way", 0.25f, 0, 0.75f * 0.25f, 0.5f * 0.25f},
      {"half way", 0.5f, 0, 0.75f * 0.5f, 0.5f * 0.5f},
      {"onto the sphere", 1, 0, 0.75f, 0.5f},
      {"strength above one is held to one", 7, 0, 0.75f, 0.5f},
      {"linear falloff", 1, 1, 0.75f * 0.75f, 0.5f * 0.5f},
      {"steep falloff", 1, 2, 0.75f * 0.75f * 0.75f, 0.5f * 0.25f},
  };
  for (const PushCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = Row({0.25f, 0.5f, 1.0f, 1.5f});
    auto after = before;
    EXPECT_TRUE(Spherify(after, {glm::vec3(0), 1, c.strength, c.falloff}));
    EXPECT_NEAR(Moved(after, before, 0), c.expectedAtQuarter, 1e-5f);
    EXPECT_NEAR(Moved(after, before, 1), c.expectedAtHalf, 1e-5f);
    // Pushed straight away from the centre, never past the sphere.
    EXPECT_NEAR(after[1].position.y, 0, 1e-6f);
    EXPECT_LE(after[1].position.x, 1 + 1e-6f);
    // On and beyond the rim nothing moves, so the bulge has no seam.
    EXPECT_EQ(after[2].position, before[2].position);
    EXPECT_EQ(after[3].position, before[3].position);
  }
}

TEST(SpherifyTest, NormalsTurnOutwardByTheSameShare) {
  auto row = Row({0.5f});
  Spherify(row, {glm::vec3(0), 1, 1, 0});
  EXPECT_NEAR(row[0].normal.x, 1, 1e-6f);
  row = Row({0.5f});
  // At half strength the up normal (0, 1, 0) and the outward (1, 0, 0) blend evenly, so at length
  // one x and y are both about 0.707.
  Spherify(row, {glm::vec3(0), 1, 0.5f, 0});
  EXPECT_NEAR(glm::length(row[0].normal), 1, 1e-6f);
  EXPECT_NEAR(row[0].normal.x, row[0].normal.y, 1e-6f);
}

TEST(SpherifyTest, BulgesThatCannotBendLeaveEveryVertex) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  const SpherifyBulge bulges[] = {
      {glm::vec3(0), 1, 0, 0},    {glm::vec3(0), 1, -1, 0},   {glm::vec3(0), 1, kNaN, 0},
      {glm::vec3(0), 0, 1, 0},    {glm::vec3(0), -2, 1, 0},   {glm::vec3(0), kNaN, 1, 0},
      {glm::vec3(0), kInf, 1, 0}, {glm::vec3(kNaN), 1, 1, 0},
  };
  for (const SpherifyBulge& bulge : bulges) {
    SCOPED_TRACE(testing::Message() << "radius " << bulge.radius << " strength " << bulge.strength);
    const auto before = Row({0, 0.25f, 0.5f});
    auto after = before;
    EXPECT_FALSE(Spherify(after, bulge));
    // The comparison is exact, and a NaN that leaked from the bulge into a position would fail it
    // too, since NaN equals nothing.
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i].position, before[i].position);
  }
}

TEST(SpherifyTest, AVertexOnTheCentreStaysAndBrokenFalloffCountsAsNone) {
  const auto before = Row({0, 0.5f});
  auto after = before;
  // The centre vertex has no direction to be pushed in, so its position and normal must come back
  // exactly. The vertex at 0.5 goes the full 0.5 to x = 1, as with falloff 0.
  Spherify(after, {glm::vec3(0), 1, 1, std::numeric_limits<float>::quiet_NaN()});
  EXPECT_EQ(after[0].position, before[0].position);
  EXPECT_EQ(after[0].normal, before[0].normal);
  EXPECT_NEAR(after[1].position.x, 1, 1e-6f);
}

}  // namespace
}  // namespace Engine
