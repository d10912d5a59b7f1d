#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "physics_scene.h"
#include "support/case_name.h"

namespace {
using namespace Engine;
using PhysicsTest::AddBox;
using PhysicsTest::AddSphere;
using PhysicsTest::Log;
using Lines = std::vector<std::string>;

// A wall that has stood still for a while, then changes in one of the ways a level can change
// it; the ball beside it must see the wall where it is now, on the very next step, and again
// once the change is undone.
struct StillPieces {
  Transform& holder;  // the wall's parent
  Transform& mover;   // another root, 4.2 nearer the ball than the holder
  BoxCollider& wall;
  SphereCollider& ball;
};

struct ChangeCase {
  const char* name;
  std::function<void(StillPieces&)> change;  // brings the wall into the ball
  std::function<void(StillPieces&)> undo;
};

void PrintTo(const ChangeCase& c, std::ostream* out) { *out << c.name; }

class StillColliderChangeTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(StillColliderChangeTest, SeenOnTheNextStepAndAgainWhenUndone) {
  const ChangeCase& c = GetParam();
  World world;
  Lines log;
  SceneObject& holder = world.CreateObject("holder");
  SceneObject& mover = world.CreateObject("mover");
  mover.GetTransform().SetPosition({0, 0, -4.2f});
  // A wall across the road, z 4.5 .. 5.5; the ball reaches z 0.5.
  BoxCollider& wall = AddBox(world, "wall", {0, 0, 5}, {9.6f, 1, 1}, true);
  wall.GetTransform().SetParent(&holder.GetTransform());
  SphereCollider& ball = AddSphere(world, "ball", {0, 0, 0}, 0.5f, true);
  Log(ball, log);
  StillPieces pieces{holder.GetTransform(), mover.GetTransform(), wall, ball};
  auto stepAfter = [&](const std::function<void(StillPieces&)>& what) {
    what(pieces);
    // Other code of the frame reads the world matrices before the physics step runs.
    (void)wall.GetTransform().LocalToWorldMatrix();
    (void)ball.GetTransform().LocalToWorldMatrix();
    world.Step(1.0f / 60);
  };

  for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);
  ASSERT_TRUE(log.empty());
  stepAfter(c.change);
  EXPECT_EQ(log, Lines{"ball enter wall"}) << c.name;
  log.clear();
  for (int i = 0; i < 10; ++i) world.Step(1.0f / 60);
  log.clear();
  stepAfter(c.undo);
  EXPECT_EQ(log, Lines{"ball exit wall"}) << c.name;
}

ChangeCase Case(const char* name, std::function<void(StillPieces&)> change,
                std::function<void(StillPieces&)> undo) {
  return ChangeCase{name, std::move(change), std::move(undo)};
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StillColliderChangeTest,
    ::testing::Values(
        Case(
            "wall moved",
            [](StillPieces& p) {
              p.wall.GetTransform().SetPosition({0, 0, 0.8f});
            },
            [](StillPieces& p) {
              p.wall.GetTransform().SetPosition({0, 0, 5});
            }),
        Case(
            "parent moved",
            [](StillPieces& p) {
              p.holder.SetPosition({0, 0, -4.2f});
            },
            [](StillPieces& p) {
              p.holder.SetPosition({0, 0, 0});
            }),
        Case(
            "wall turned",
            [](StillPieces& p) {
              p.wall.GetTransform().SetLocalRotation(Euler({0, 90, 0}));
            },
            [](StillPieces& p) { p.wall.GetTransform().SetLocalRotation(Quaternion(1, 0, 0, 0)); }),
        Case(
            "wall scaled",
            [](StillPieces& p) {
              p.wall.GetTransform().SetLocalScale({1, 1, 9.6f});
            },
            [](StillPieces& p) {
              p.wall.GetTransform().SetLocalScale({1, 1, 1});
            }),
        Case(
            "parent scaled",
            [](StillPieces& p) {
              p.holder.SetLocalScale({1, 1, 0.1f});
            },
            [](StillPieces& p) {
              p.holder.SetLocalScale({1, 1, 1});
            }),
        // The turn swings the wall round to x 5, where the ball goes; the ball's own move does
        // not touch the wall where it stood.
        Case(
            "parent turned",
            [](StillPieces& p) {
              p.ball.GetTransform().SetPosition({5, 0, 0});
              p.holder.SetLocalRotation(Euler({0, 90, 0}));
            },
            [](StillPieces& p) { p.holder.SetLocalRotation(Quaternion(1, 0, 0, 0)); }),
        Case(
            "parent re-parented", [](StillPieces& p) { p.holder.SetParent(&p.mover, false); },
            [](StillPieces& p) { p.holder.SetParent(nullptr, false); }),
        Case(
            "ball moved",
            [](StillPieces& p) {
              p.ball.GetTransform().SetPosition({0, 0, 4.2f});
            },
            [](StillPieces& p) {
              p.ball.GetTransform().SetPosition({0, 0, 0});
            }),
        Case(
            "wall re-parented",
            [](StillPieces& p) { p.wall.GetTransform().SetParent(&p.mover, false); },
            [](StillPieces& p) { p.wall.GetTransform().SetParent(&p.holder, false); }),
        Case(
            "box size",
            [](StillPieces& p) {
              p.wall.SetSize({9.6f, 1, 9.6f});
            },
            [](StillPieces& p) {
              p.wall.SetSize({9.6f, 1, 1});
            }),
        Case(
            "box center",
            [](StillPieces& p) {
              p.wall.SetCenter({0, 0, -4.2f});
            },
            [](StillPieces& p) {
              p.wall.SetCenter({0, 0, 0});
            }),
        Case(
            "ball radius", [](StillPieces& p) { p.ball.SetRadius(4.6f); },
            [](StillPieces& p) { p.ball.SetRadius(0.5f); }),
        // The ball is a root object that is not turned, whose sphere is made from its local
        // values rather than its world matrix.
        Case(
            "ball scaled",
            [](StillPieces& p) {
              p.ball.GetTransform().SetLocalScale({1, 9.6f, 1});
            },
            [](StillPieces& p) {
              p.ball.GetTransform().SetLocalScale({1, 1, 1});
            }),
        Case(
            "ball center",
            [](StillPieces& p) {
              p.ball.SetCenter({0, 0, 4.2f});
            },
            [](StillPieces& p) {
              p.ball.SetCenter({0, 0, 0});
            }),
        Case(
            "ball turned about its offset center",
            [](StillPieces& p) {
              p.ball.SetCenter({0, 0, -4.2f});
              p.ball.GetTransform().SetLocalRotation(Euler({0, 180, 0}));
            },
            [](StillPieces& p) { p.ball.GetTransform().SetLocalRotation(Quaternion(1, 0, 0, 0)); }),
        Case(
            "ball scaled about its offset center",
            [](StillPieces& p) {
              p.ball.SetCenter({0, 0, 1});
              p.ball.GetTransform().SetLocalScale({1, 1, 4});
            },
            [](StillPieces& p) {
              p.ball.GetTransform().SetLocalScale({1, 1, 1});
            })),
    Tests::ByCaseName());

// A collider that stands still again after a move sweeps no more: a wall put where the ball
// came from is not entered.
TEST(StillColliderTest, StoppingAfterAMoveEndsTheSweep) {
  World world;
  Lines log;
  SphereCollider& ball = AddSphere(world, "ball", {0, 0, -6}, 0.5f, true);
  Log(ball, log);
  world.Step(1.0f / 60);
  ball.GetTransform().SetPosition({0, 0, 0});
  world.Step(1.0f / 60);
  AddBox(world, "wall", {0, 0, -3}, {4, 4, 0.1f}, true);
  world.RunFrames(2, 1.0f / 60);
  EXPECT_TRUE(log.empty());
}

// A ball that comes to a stop after a move along any one axis: on the step it stops it sweeps
// no more (a wall put where it came from is not entered), and it is as big as before (a wall
// that reaches only its edge is).
struct StopCase {
  const char* name;
  Vector3 from;    // where the ball moves from, to the origin
  Vector3 wallAt;  // a wall thin along the axis of the move, added once the ball is there
  bool enters;
};

void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

class StillColliderStopTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(StillColliderStopTest, StopsSweepingAndKeepsItsSize) {
  const StopCase& c = GetParam();
  World world;
  Lines log;
  SphereCollider& ball = AddSphere(world, "ball", c.from, 0.5f, true);
  Log(ball, log);
  world.Step(1.0f / 60);
  ball.GetTransform().SetPosition({0, 0, 0});
  world.Step(1.0f / 60);
  const Vector3 along = glm::abs(glm::normalize(c.from));
  AddBox(world, "wall", c.wallAt, Vector3(4) - 3.9f * along, true);
  world.RunFrames(2, 1.0f / 60);
  const Lines expected = c.enters ? Lines{"ball enter wall", "ball stay wall"} : Lines{};
  EXPECT_EQ(log, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Stops, StillColliderStopTest,
    ::testing::Values(StopCase{"came along x, wall behind", {-6, 0, 0}, {-3, 0, 0}, false},
                      StopCase{"came along y, wall behind", {0, 6, 0}, {0, 3, 0}, false},
                      StopCase{"came along z, wall behind", {0, 0, -6}, {0, 0, -3}, false},
                      StopCase{"came along x, wall at its edge", {-6, 0, 0}, {0.45f, 0, 0}, true},
                      StopCase{"came along y, wall at its edge", {0, 6, 0}, {0, -0.45f, 0}, true},
                      StopCase{"came along z, wall at its edge", {0, 0, -6}, {0, 0, 0.45f}, true}),
    Tests::ByCaseName());

// A sweep reset on a collider that has stood still for a while counts on the step it was made:
// a later move sweeps again.
TEST(StillColliderTest, SweepResetWhileStillEndsOnTheNextStep) {
  World world;
  Lines log;
  AddBox(world, "wall", {0, 0, 0}, {4, 4, 0.1f}, true);
  SphereCollider& ball = AddSphere(world, "ball", {0, 0, -6}, 0.5f, true);
  Log(ball, log);
  world.RunFrames(30, 1.0f / 60);
  ball.ResetSweep();
  world.Step(1.0f / 60);
  ball.GetTransform().SetPosition({0, 0, 6});
  world.Step(1.0f / 60);
  EXPECT_EQ(log, Lines{"ball enter wall"});
}

// A resting wall switched off, moved while off and switched on again is met where it is then.
TEST(StillColliderTest, RestingWallMovedWhileSwitchedOffIsMetWhereItComesBack) {
  World world;
  Lines log;
  BoxCollider& wall = AddBox(world, "wall", {0, 0, 5}, {9.6f, 1, 1}, true);
  SphereCollider& ball = AddSphere(world, "ball", {0, 0, 0}, 0.5f, true);
  Log(ball, log);
  world.RunFrames(30, 1.0f / 60);
  wall.SetEnabled(false);
  world.Step(1.0f / 60);
  wall.GetTransform().SetPosition({0, 0, 0.8f});
  world.Step(1.0f / 60);
  EXPECT_TRUE(log.empty());
  wall.SetEnabled(true);
  world.Step(1.0f / 60);
  EXPECT_EQ(log, Lines{"ball enter wall"});
}

// Resting colliders leave their list in any order and come back to it; every one of them must
// still be seen the moment it moves.
TEST(StillColliderTest, RestingWallsWokenOutOfOrderAreAllSeenWhenTheyMove) {
  World world;
  Lines log;
  SphereCollider& ball = AddSphere(world, "ball", {0, 0, 0}, 0.5f, true);
  // Appended, not added to a literal: GCC's optimiser warns falsely about the latter.
  const auto line = [](const char* words, int k) {
    std::string text = words;
    text += std::to_string(k);
    return text;
  };
  std::vector<BoxCollider*> walls;
  for (int k = 0; k < 4; ++k)
    walls.push_back(&AddBox(world, line("wall", k), {0, 0, 5.0f + 3.0f * k}, {1, 1, 1}, true));
  Log(ball, log);
  world.RunFrames(3, 1.0f / 60);
  // Woken by setters that keep their values, last and first, then one between.
  walls[3]->SetCenter(walls[3]->Center());
  walls[0]->SetCenter(walls[0]->Center());
  world.Step(1.0f / 60);
  walls[1]->SetCenter(walls[1]->Center());
  world.RunFrames(3, 1.0f / 60);
  for (int k = 0; k < 4; ++k) {
    const Vector3 home = walls[static_cast<size_t>(k)]->GetTransform().Position();
    walls[static_cast<size_t>(k)]->GetTransform().SetPosition({0, 0, 0.5f});
    world.Step(1.0f / 60);
    EXPECT_EQ(log, Lines{line("ball enter wall", k)});
    log.clear();
    walls[static_cast<size_t>(k)]->GetTransform().SetPosition(home);
    world.RunFrames(3, 1.0f / 60);
    EXPECT_EQ(log, Lines{line("ball exit wall", k)});
    log.clear();
  }
}

// Whether a pair is a trigger pair is the colliders' flag of this step, for still ones too.
TEST(StillColliderTest, TriggerFlagSwitchedOnStillCollidersChangesThePair) {
  World world;
  Lines log;
  BoxCollider& zone = AddBox(world, "zone", {0, 0, 0}, {2, 2, 2}, true);
  SphereCollider& ball = AddSphere(world, "ball", {0, 0, 0}, 0.5f, true);
  Log(ball, log);
  world.RunFrames(3, 1.0f / 60);
  log.clear();
  // Two solid colliders without a moving body do not report: the trigger pair ends.
  zone.SetTrigger(false);
  ball.SetTrigger(false);
  world.Step(1.0f / 60);
  EXPECT_EQ(log, Lines{"ball exit zone"});
  log.clear();
  world.Step(1.0f / 60);
  EXPECT_TRUE(log.empty());
  zone.SetTrigger(true);
  world.Step(1.0f / 60);
  EXPECT_EQ(log, Lines{"ball enter zone"});
}

}  // namespace
