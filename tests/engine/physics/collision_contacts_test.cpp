/*
 * Checks which collision callbacks solid colliders get from the physics step and what each side is
 * told. Contact logs attached to the colliders write "hit", "touch" and "part" lines into one
 * shared list, so the tests can compare both the events and their order. The pairs cover a falling
 * body, a body asleep in its contact, and still or kinematic ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/physics_world.h"
#include "physics_scene.h"

namespace {
using namespace Engine;
using PhysicsTest::AddBox;
using PhysicsTest::AddSphere;
using PhysicsTest::Log;
using Lines = std::vector<std::string>;

TEST(CollisionContactsTest, FallingBodyReportsTheHitFromEachSide) {
  World world;
  world.Physics().SetGround(false, 0);
  Lines log;
  BoxCollider& block = AddBox(world, "block", {0, 0.5f, 0}, {2, 1, 2}, false);
  SphereCollider& ball = AddSphere(world, "ball", {0, 3, 0}, 0.25f, false);
  Rigidbody* body = ball.GetSceneObject().AddComponent<Rigidbody>();
  PhysicsTest::ContactLog& blockLog = Log(block, log);
  PhysicsTest::ContactLog& ballLog = Log(ball, log);
  // Stops at the first step that logs something, so the list holds that step's lines alone; 120 is
  // just a limit in case no contact comes.
  for (int i = 0; i < 120 && log.empty(); ++i) world.Step(1.0f / 60);
  ASSERT_EQ(log, (Lines{"block hit ball", "ball hit block"}));

  const Collision& onBall = ballLog.lastCollision;
  EXPECT_EQ(onBall.collider, &block);
  EXPECT_EQ(onBall.thisCollider, &ball);
  EXPECT_EQ(onBall.rigidbody, nullptr);
  // The normal points from the other collider towards the one being told: up for the ball, down
  // for the block.
  EXPECT_NEAR(onBall.normal.y, 1.0f, 1e-4f);
  // The block is 1 high and centred at 0.5, so its top face is at y = 1.
  EXPECT_NEAR(onBall.point.y, 1.0f, 1e-3f);
  EXPECT_GT(onBall.relativeVelocity.y, 5.0f);  // the block comes up at the falling ball
  const Collision& onBlock = blockLog.lastCollision;
  EXPECT_EQ(onBlock.collider, &ball);
  EXPECT_EQ(onBlock.rigidbody, body);
  EXPECT_NEAR(onBlock.normal.y, -1.0f, 1e-4f);
  EXPECT_NEAR(onBlock.relativeVelocity.y, -onBall.relativeVelocity.y, 1e-4f);

  log.clear();
  world.Step(1.0f / 60);
  EXPECT_EQ(log, (Lines{"block touch ball", "ball touch block"}));
  // With no ground it falls on through the block and out of its bottom.
  for (int i = 0; i < 60 && log.back() != "ball part block"; ++i) world.Step(1.0f / 60);
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2], "block part ball");
  EXPECT_EQ(log.back(), "ball part block");
  // The underside of the block is at y = 0, so the whole ball has left it.
  EXPECT_LT(ball.WorldBounds().Max().y, 0.0f);
}

TEST(CollisionContactsTest, SleepingBodyRestsInItsContactWithoutStayOrExit) {
  World world;
  Lines log;
  // The ball falls through the block (bodies meet only the ground) and settles inside it.
  AddBox(world, "block", {0, 0.5f, 0}, {2, 1, 2}, false);
  SphereCollider& ball = AddSphere(world, "ball", {0, 1.5f, 0}, 0.25f, false);
  Rigidbody* body = ball.GetSceneObject().AddComponent<Rigidbody>();
  Log(ball, log);
  for (int i = 0; i < 300 && !body->IsSleeping(); ++i) world.Step(1.0f / 60);
  // Guards the silence checked below: a ball that is still awake would log a touch in each step.
  ASSERT_TRUE(body->IsSleeping());
  EXPECT_EQ(log.front(), "ball hit block");
  log.clear();
  world.RunFrames(5, 1.0f / 60);
  EXPECT_TRUE(log.empty());
  body->WakeUp();
  world.Step(1.0f / 60);
  // The contact was kept during sleep, so waking continues it with a touch instead of a second
  // hit.
  EXPECT_EQ(log, (Lines{"ball touch block"}));
}

TEST(CollisionContactsTest, SolidPairsWithoutAMovingBodyAreSilent) {
  World world;
  Lines log;
  // Two overlapping still blocks, and a kinematic body inside a third.
  Log(AddBox(world, "a", {0, 0, 0}, {1, 1, 1}, false), log);
  Log(AddBox(world, "b", {0.5f, 0, 0}, {1, 1, 1}, false), log);
  BoxCollider& c = AddBox(world, "c", {0, 0, 5}, {1, 1, 1}, false);
  Log(AddBox(world, "d", {0, 0, 5}, {1, 1, 1}, false), log);
  // A kinematic body does not count as moving here, so its full overlap with the other block stays
  // silent.
  c.GetSceneObject().AddComponent<Rigidbody>()->isKinematic = true;
  world.RunFrames(3, 1.0f / 60);
  EXPECT_TRUE(log.empty());
}

}  // namespace
