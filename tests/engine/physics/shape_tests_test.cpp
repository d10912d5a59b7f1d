#include "engine/physics/shape_tests.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/sphere_collider.h"
#include "support/case_name.h"

namespace {
using namespace Engine;

WorldShape Cube(Vector3 at, float yawDegrees = 0, Vector3 size = {1, 1, 1}) {
  return WorldShape::Box(at, Euler(0, yawDegrees, 0), size * 0.5f);
}
WorldShape Ball(Vector3 at, float radius) { return WorldShape::Sphere(at, radius); }

struct SweepCase {
  const char* name;
  WorldShape mover;  // where it ends
  WorldShape still;
  Vector3 motion;
  bool hits;
  float toi;
};
class SweepTest : public ::testing::TestWithParam<SweepCase> {};

TEST_P(SweepTest, FirstTouchAlongTheMove) {
  const SweepCase c = GetParam();
  float toi = -1;
  ASSERT_EQ(ShapeTests::Sweep(c.mover, c.still, c.motion, toi), c.hits) << c.name;
  if (c.hits) {
    EXPECT_NEAR(toi, c.toi, 1e-4f) << c.name;
  }
  // The same move seen from the other shape.
  float back = -1;
  ASSERT_EQ(ShapeTests::Sweep(c.still.Moved(-c.motion), c.mover.Moved(-c.motion), -c.motion, back),
            c.hits)
      << c.name;
  if (c.hits) {
    EXPECT_NEAR(back, c.toi, 1e-4f) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, SweepTest,
    ::testing::Values(
        SweepCase{"ball through ball",
                  Ball({0, 0, 5}, 0.5f),
                  Ball({0, 0, 0}, 0.5f),
                  {0, 0, 10},
                  true,
                  0.4f},
        SweepCase{"ball past ball",
                  Ball({1.2f, 0, 5}, 0.5f),
                  Ball({0, 0, 0}, 0.5f),
                  {0, 0, 10},
                  false,
                  0},
        SweepCase{"ball through thin box",
                  Ball({0, 0, 10}, 0.1f),
                  Cube({0, 0, 5}, 0, {4, 4, 0.1f}),
                  {0, 0, 10},
                  true,
                  0.485f},
        SweepCase{"box through box", Cube({5, 0, 0}), Cube({0, 0, 0}), {10, 0, 0}, true, 0.4f},
        SweepCase{
            "box through ball", Cube({0, 0, 5}), Ball({0, 0, 0}, 0.5f), {0, 0, 10}, true, 0.4f},
        // The turned cube reaches 0.707 below its centre: at z 1.25 it clears the cube's top
        // edge (z 0.5), at 1.15 its slanted side first meets the corner (-0.5, 0.5).
        SweepCase{"turned box past the corner of a box",
                  Cube({5, 0, 1.25f}, 45),
                  Cube({0, 0, 0}),
                  {10, 0, 0},
                  false,
                  0},
        SweepCase{"turned box clips the corner of a box",
                  Cube({5, 0, 1.15f}, 45),
                  Cube({0, 0, 0}),
                  {10, 0, 0},
                  true,
                  0.444289f},
        SweepCase{
            "already touching", Ball({0, 0, 0.5f}, 0.5f), Cube({0, 0, 0}), {0, 0, 1}, true, 0}),
    Tests::ByCaseName());

TEST(ShapeOverlapTest, TurnedBoxesNeedMoreThanTheirBoundsToTouch) {
  // A cube turned 45 degrees is a diamond |x| + |z| <= 0.707 seen from above.
  EXPECT_FALSE(ShapeTests::Overlap(Cube({0, 0, 0}, 45), Cube({0.9f, 0, 0.9f})));
  EXPECT_TRUE(Cube({0, 0, 0}, 45).GetBounds().Intersects(Cube({0.9f, 0, 0.9f}).GetBounds()));
  EXPECT_TRUE(ShapeTests::Overlap(Cube({0, 0, 0}, 45), Cube({0.8f, 0, 0.8f})));
}

// Boxes along the world's axes, as the finish zone's steps stand side by side: each axis needs
// its own half-sizes of both boxes, so boxes of uneven sides show a mix-up of the axes.
TEST(ShapeOverlapTest, BoxesAlongTheWorldAxesTouchWithinTheirHalfSizes) {
  struct Case {
    const char* name;
    Vector3 at;  // of the 3 x 1 x 2 box, beside the 1 x 2 x 4 box at the origin
    bool touches;
  };
  const Case cases[] = {
      {"side by side along x", {1.99f, 0, 0}, true},
      {"apart along x", {2.01f, 0, 0}, false},
      {"stacked along y", {0, 1.49f, 0}, true},
      {"apart along y", {0, 1.51f, 0}, false},
      {"one behind the other", {0, 0, 2.99f}, true},
      {"apart along z", {0, 0, 3.01f}, false},
      {"below, touching", {0.5f, -1.5f, -2.5f}, true},
      {"off a corner", {2.01f, 1.49f, 2.99f}, false},
  };
  const WorldShape still = Cube({0, 0, 0}, 0, {1, 2, 4});
  for (const Case& c : cases) {
    const WorldShape box = Cube(c.at, 0, {3, 1, 2});
    EXPECT_EQ(ShapeTests::Overlap(box, still), c.touches) << c.name;
    EXPECT_EQ(ShapeTests::Overlap(still, box), c.touches) << c.name;
    // Coming in from 10 further out along the same line, it first touches where it is now.
    float toi = -1;
    const Vector3 motion = glm::normalize(c.at) * -10.0f;
    EXPECT_EQ(ShapeTests::Sweep(box, still, motion, toi), c.touches) << c.name;
  }
}

TEST(ShapeContactTest, NormalPointsFromTheSecondShapeToTheFirst) {
  const ShapeTests::Contact onTop =
      ShapeTests::ContactOf(Ball({0.3f, 1.4f, 0}, 0.5f), Cube({0, 0.5f, 0}, 0, {2, 1, 2}));
  EXPECT_NEAR(onTop.normal.y, 1.0f, 1e-5f);
  EXPECT_NEAR(onTop.point.y, 1.0f, 1e-5f);
  EXPECT_NEAR(onTop.point.x, 0.3f, 1e-5f);
  const ShapeTests::Contact side = ShapeTests::ContactOf(Cube({0, 0, 0}), Cube({0, 0, 0.9f}));
  EXPECT_NEAR(side.normal.z, -1.0f, 1e-5f);
}

TEST(ColliderShapeTest, WorldShapeFollowsPositionRotationScaleAndCenter) {
  World world;
  SceneObject& parent = world.CreateObject("parent");
  parent.GetTransform().SetPosition({10, 0, 0});
  parent.GetTransform().SetLocalScale({1, 3, 2});
  SceneObject& child = world.CreateObject("child", &parent.GetTransform());
  child.GetTransform().SetLocalRotation(Euler(0, 90, 0));  // local +Z points along world +X
  auto* box = child.AddComponent<BoxCollider>();
  box->SetCenter({0, 0, 1});
  auto* ball = parent.AddComponent<SphereCollider>();
  const Bounds b = box->WorldBounds();
  // The child's z axis lies along the parent's x axis, which is not scaled.
  EXPECT_NEAR(b.center.x, 11.0f, 1e-5f);
  EXPECT_NEAR(b.extents.x, 0.5f, 1e-5f);
  EXPECT_NEAR(b.extents.y, 1.5f, 1e-5f);
  EXPECT_NEAR(b.extents.z, 1.0f, 1e-5f);
  EXPECT_NEAR(ball->ComputeWorldShape().radius, 1.5f, 1e-5f);  // the largest scale axis
}

}  // namespace
