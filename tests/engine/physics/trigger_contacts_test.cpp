#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/physics/physics_world.h"
#include "physics_scene.h"
#include "support/case_name.h"

namespace {
using namespace Engine;
using PhysicsTest::AddBox;
using PhysicsTest::AddSphere;
using PhysicsTest::Log;
using Lines = std::vector<std::string>;

class TriggerContactsTest : public ::testing::Test {
 protected:
  // Moves the object to `position` as the frame's updates would, then runs the frame.
  void StepTo(Collider& c, Vector3 position, float dt = 1.0f / 60.0f) {
    c.GetTransform().SetPosition(position);
    world.Step(dt);
  }
  // Walls across the road at z 4, 8, 12 and 16, and six logged bullets b0..b5 standing far
  // beyond them.
  std::vector<SphereCollider*> WallsAndFarBullets() {
    for (const float z : {4.0f, 8.0f, 12.0f, 16.0f})
      AddBox(world, fmt::format("wall{}", static_cast<int>(z)), {0, 0, z}, {4, 4, 0.1f}, true);
    std::vector<SphereCollider*> bullets;
    for (int i = 0; i < 6; ++i) {
      bullets.push_back(
          &AddSphere(world, fmt::format("b{}", i), {0, 0, 40 + static_cast<float>(i)}, 0.1f, true));
      Log(*bullets.back(), log);
    }
    return bullets;
  }
  // Fires b4, b1, b3 and b0 again onto the walls at 4, 8, 12 and 16 (along the road 16, 8, 12, 4
  // in the order they joined), runs one step and gives the log in order.
  Lines FireBackOntoTheWalls(const std::vector<SphereCollider*>& bullets) {
    const std::pair<int, float> fired[] = {{4, 4}, {1, 8}, {3, 12}, {0, 16}};
    for (const auto& [i, z] : fired) {
      bullets[static_cast<size_t>(i)]->ResetSweep();
      bullets[static_cast<size_t>(i)]->GetTransform().SetPosition({0, 0, z});
    }
    world.Step(1.0f / 60);
    std::sort(log.begin(), log.end());
    return log;
  }
  World world;
  Lines log;
};

TEST_F(TriggerContactsTest, EnterOnFirstStepStayWhileInsideExitOnceOut) {
  BoxCollider& zone = AddBox(world, "zone", {0, 0, 0}, {2, 2, 2}, true);
  SphereCollider& ball = AddSphere(world, "ball", {0, 0, -3}, 0.5f, false);
  Log(zone, log);
  Log(ball, log);
  for (float z : {-2.0f, -1.2f, 0.0f, 1.2f, 2.0f, 3.0f}) StepTo(ball, {0, 0, z});
  EXPECT_EQ(log, (Lines{"zone enter ball", "ball enter zone",   // z = -1.2, first overlap
                        "zone stay ball", "ball stay zone",     // z = 0
                        "zone stay ball", "ball stay zone",     // z = 1.2
                        "zone exit ball", "ball exit zone"}));  // z = 2
}

TEST_F(TriggerContactsTest, OtherColliderCarriesItsObjectsTag) {
  BoxCollider& zone = AddBox(world, "zone", {0, 0, 0}, {2, 2, 2}, true);
  SphereCollider& bullet = AddSphere(world, "bullet", {0, 0, 0}, 0.1f, true);
  bullet.GetSceneObject().SetTag("Bullet");
  std::string seen;
  Log(zone, log).onEnter = [&](Collider& other) { seen = other.GetSceneObject().Tag(); };
  world.Step(1.0f / 60);
  EXPECT_EQ(seen, "Bullet");
}

// A bullet (sphere r = 0.1, 100 units/s) against a wall 0.1 deep: at these frame rates it is
// on the far side one step after it was in front, and must still hit exactly once.
struct FastMoverCase {
  float fps;
  float startZ;
};
class FastMoverTest : public TriggerContactsTest,
                      public ::testing::WithParamInterface<FastMoverCase> {};

TEST_P(FastMoverTest, BulletThroughThinWallEntersExactlyOnce) {
  const FastMoverCase c = GetParam();
  BoxCollider& wall = AddBox(world, "wall", {0, 0, 10}, {4, 4, 0.1f}, true);
  SphereCollider& bullet = AddSphere(world, "bullet", {0, 0, c.startZ}, 0.1f, true);
  Log(wall, log);
  const float dt = 1.0f / c.fps;
  float z = c.startZ;
  for (int i = 0; i < 30; ++i) StepTo(bullet, {0, 0, z += 100.0f * dt}, dt);
  EXPECT_EQ(log, (Lines{"wall enter bullet", "wall exit bullet"}));
}

INSTANTIATE_TEST_SUITE_P(FrameRates, FastMoverTest,
                         ::testing::Values(FastMoverCase{20, 0.3f}, FastMoverCase{20, 0.0f},
                                           FastMoverCase{10, 0.3f}, FastMoverCase{5, 1.7f},
                                           FastMoverCase{3, 0.4f}, FastMoverCase{60, 0.3f}),
                         [](const ::testing::TestParamInfo<FastMoverCase>& info) {
                           return Tests::CaseIdentifier(
                               std::to_string(static_cast<int>(info.param.fps)) + " fps from " +
                               std::to_string(static_cast<int>(info.param.startZ * 100)) + "cm");
                         });

// One step of 5 units past a wall's edge: a hit only when the path comes within the bullet's
// radius of the wall, also beside its rounded corner where a boxy test would be too generous.
struct PassCase {
  const char* name;
  Vector3 closest;    // the path's nearest approach to the wall
  Vector3 direction;  // unit
  bool hits;
};
class PassByTest : public TriggerContactsTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PassByTest, HitsOnlyWithinTheRadius) {
  const PassCase c = GetParam();
  AddBox(world, "wall", {0, 0, 10}, {2, 2, 0.1f}, true);  // x in [-1, 1], z in [9.95, 10.05]
  SphereCollider& bullet = AddSphere(world, "bullet", c.closest - c.direction * 2.5f, 0.1f, true);
  Log(bullet, log);
  world.Step(1.0f / 20);
  ASSERT_TRUE(log.empty());
  StepTo(bullet, c.closest + c.direction * 2.5f, 1.0f / 20);
  EXPECT_EQ(!log.empty(), c.hits) << c.name;
}

const float kDiag = std::sqrt(0.5f);
INSTANTIATE_TEST_SUITE_P(
    Paths, PassByTest,
    ::testing::Values(PassCase{"face, grazing", {1.05f, 0, 10}, {0, 0, 1}, true},
                      PassCase{"face, clear", {1.15f, 0, 10}, {0, 0, 1}, false},
                      PassCase{"corner, grazing",
                               Vector3(1, 0, 9.95f) + Vector3(0.08f * kDiag, 0, -0.08f * kDiag),
                               {kDiag, 0, kDiag},
                               true},
                      PassCase{"corner, clear",
                               Vector3(1, 0, 9.95f) + Vector3(0.12f * kDiag, 0, -0.12f * kDiag),
                               {kDiag, 0, kDiag},
                               false}),
    Tests::ByCaseName());

// A zone holding several bullets at once: the one that flies out within a step leaves it that
// step (it touched only at the start of its move), the others stay, whichever of the zone's
// pairs it was.
struct LeaverCase {
  const char* name;
  int leaver;  // of the three bullets, in the order they joined
};
class OneOfManyLeavesTest : public TriggerContactsTest,
                            public ::testing::WithParamInterface<LeaverCase> {};

TEST_P(OneOfManyLeavesTest, OnlyTheLeaverExitsTheOthersStay) {
  Log(AddBox(world, "zone", {0, 0, 0}, {4, 4, 4}, true), log);
  std::vector<SphereCollider*> bullets;
  for (int i = 0; i < 3; ++i)
    bullets.push_back(
        &AddSphere(world, "b" + std::to_string(i), {static_cast<float>(i) - 1, 0, 0}, 0.2f, true));
  world.Step(1.0f / 60);
  world.Step(1.0f / 60);
  log.clear();
  StepTo(*bullets[static_cast<size_t>(GetParam().leaver)], {0, 0, 3});
  Lines expected;
  for (int i = 0; i < 3; ++i)
    if (i == GetParam().leaver) expected.push_back("zone exit b" + std::to_string(i));
  for (int i = 0; i < 3; ++i)
    if (i != GetParam().leaver) expected.push_back("zone stay b" + std::to_string(i));
  EXPECT_EQ(log, expected);
}
INSTANTIATE_TEST_SUITE_P(Bullets, OneOfManyLeavesTest,
                         ::testing::Values(LeaverCase{"first", 0}, LeaverCase{"middle", 1},
                                           LeaverCase{"last", 2}),
                         Tests::ByCaseName());

TEST_F(TriggerContactsTest, SameStepEntersGoByFirstTouchThenByJoiningOrder) {
  // The far wall joined first, yet the bullet crossing both in one step meets the near one first.
  AddBox(world, "far", {0, 0, 12}, {4, 4, 0.1f}, true);
  AddBox(world, "near", {0, 0, 11}, {4, 4, 0.1f}, true);
  SphereCollider& bullet = AddSphere(world, "bullet", {0, 0, 16}, 0.1f, true);
  // Two zones it starts inside: touched at the same moment, so they go in joining order.
  AddBox(world, "zoneB", {0, 0, 16}, {4, 4, 2}, true);
  AddBox(world, "zoneA", {0, 0, 16}, {4, 4, 2}, true);
  Log(bullet, log);
  world.Step(1.0f / 60);
  EXPECT_EQ(log, (Lines{"bullet enter zoneB", "bullet enter zoneA"}));
  log.clear();
  bullet.ResetSweep();
  StepTo(bullet, {0, 0, 10});
  StepTo(bullet, {0, 0, 13}, 1.0f / 20);
  EXPECT_EQ(log, (Lines{"bullet exit zoneB", "bullet exit zoneA", "bullet enter near",
                        "bullet enter far"}));
}

TEST_F(TriggerContactsTest, FiredBulletSweepsFromWhereItWasActivated) {
  AddBox(world, "wall", {0, 0, 3}, {4, 4, 0.1f}, true);
  SphereCollider& bullet = AddSphere(world, "bullet", {0, 0, -20}, 0.1f, true);
  bullet.GetSceneObject().SetActive(false);
  Log(bullet, log);
  world.Step(1.0f / 20);
  // Taken from the pool at the muzzle and moved by its flight in the same frame.
  bullet.GetTransform().SetPosition({0, 0, 0});
  bullet.GetSceneObject().SetActive(true);
  StepTo(bullet, {0, 0, 5}, 1.0f / 20);
  EXPECT_EQ(log, (Lines{"bullet enter wall"}));
}

TEST_F(TriggerContactsTest, DeactivatedInEnterIsSkippedAndTheOthersGetExitNextStep) {
  // The pool pattern: the first wall hit takes the bullet back at once.
  BoxCollider& near = AddBox(world, "near", {0, 0, 11}, {4, 4, 0.1f}, true);
  BoxCollider& far = AddBox(world, "far", {0, 0, 12}, {4, 4, 0.1f}, true);
  BoxCollider& zone = AddBox(world, "zone", {0, 0, 9}, {4, 4, 2}, true);
  SphereCollider& bullet = AddSphere(world, "bullet", {0, 0, 9.5f}, 0.1f, true);
  PhysicsTest::ContactLog& nearLog = Log(near, log);
  for (Collider* c : std::initializer_list<Collider*>{&far, &zone, &bullet}) Log(*c, log);
  world.Step(1.0f / 60);
  log.clear();
  nearLog.onEnter = [&](Collider& other) { other.GetSceneObject().SetActive(false); };
  StepTo(bullet, {0, 0, 13}, 1.0f / 20);
  EXPECT_EQ(log, (Lines{"zone exit bullet", "bullet exit zone", "near enter bullet"}));
  log.clear();
  world.Step(1.0f / 60);
  EXPECT_EQ(log, (Lines{"near exit bullet"}));
  log.clear();
  world.RunFrames(3, 1.0f / 60);
  EXPECT_TRUE(log.empty());
}

TEST_F(TriggerContactsTest, DestroyedInEnterGetsNothingMoreAndLeavesNoExit) {
  BoxCollider& zone = AddBox(world, "zone", {0, 0, 0}, {2, 2, 2}, true);
  SphereCollider& ball = AddSphere(world, "ball", {0, 0, -3}, 0.5f, true);
  Log(ball, log);
  Log(zone, log).onEnter = [&](Collider& other) { world.Destroy(&other.GetSceneObject()); };
  StepTo(ball, {0, 0, 0});
  // Destroy is deferred to the end of the frame: the rest of this step still reaches the ball.
  EXPECT_EQ(log, (Lines{"zone enter ball", "ball enter zone"}));
  EXPECT_EQ(world.Physics().ColliderCount(), 1);
  log.clear();
  world.RunFrames(3, 1.0f / 60);
  EXPECT_TRUE(log.empty());
}

TEST_F(TriggerContactsTest, ZoneDestroyingItselfInEnterIsSafe) {
  BoxCollider& zone = AddBox(world, "zone", {0, 0, 0}, {2, 2, 2}, true);
  SphereCollider& a = AddSphere(world, "a", {0, 0, 0}, 0.5f, true);
  SphereCollider& b = AddSphere(world, "b", {0, 0, 0.1f}, 0.5f, true);
  Log(a, log);
  Log(b, log);
  Log(zone, log).onEnter = [&](Collider&) { world.Destroy(&zone.GetSceneObject()); };
  world.Step(1.0f / 60);
  log.clear();
  world.RunFrames(2, 1.0f / 60);
  // The two balls go on touching each other; the zone is gone without an Exit.
  EXPECT_EQ(log, (Lines{"a stay b", "b stay a", "a stay b", "b stay a"}));
}

TEST_F(TriggerContactsTest, DisabledColliderEndsContactOnlyForTheOtherSide) {
  BoxCollider& zone = AddBox(world, "zone", {0, 0, 0}, {2, 2, 2}, true);
  SphereCollider& ball = AddSphere(world, "ball", {0, 0, 0}, 0.5f, false);
  Log(zone, log);
  Log(ball, log);
  world.Step(1.0f / 60);
  log.clear();
  zone.SetEnabled(false);
  world.RunFrames(2, 1.0f / 60);
  EXPECT_EQ(log, (Lines{"ball exit zone"}));
  log.clear();
  // Back in, it joins after the ball, so the ball is called first.
  zone.SetEnabled(true);
  world.Step(1.0f / 60);
  EXPECT_EQ(log, (Lines{"ball enter zone", "zone enter ball"}));
}

TEST_F(TriggerContactsTest, DisabledInsideCallbackSkipsItsRemainingCalls) {
  BoxCollider& zone = AddBox(world, "zone", {0, 0, 0}, {2, 2, 2}, true);
  SphereCollider& ball = AddSphere(world, "ball", {0, 0, 0}, 0.5f, false);
  Log(ball, log);
  // A wall that can be walked through once: it switches its own collider off on contact.
  Log(zone, log).onEnter = [&](Collider&) { zone.SetEnabled(false); };
  world.RunFrames(3, 1.0f / 60);
  EXPECT_EQ(log, (Lines{"zone enter ball"}));
}

TEST_F(TriggerContactsTest, ReusedBulletDoesNotSweepFromWhereItWasPooled) {
  AddBox(world, "wall", {0, 0, 0}, {4, 4, 0.1f}, true);
  SphereCollider& bullet = AddSphere(world, "bullet", {0, 0, -10}, 0.1f, true);
  Log(bullet, log);
  world.Step(1.0f / 60);
  bullet.GetSceneObject().SetActive(false);
  world.Step(1.0f / 60);
  bullet.GetTransform().SetPosition({0, 0, 10});
  bullet.GetSceneObject().SetActive(true);
  world.RunFrames(2, 1.0f / 60);
  // An object that stays active but jumps can say so as well.
  bullet.ResetSweep();
  StepTo(bullet, {0, 0, -10});
  EXPECT_TRUE(log.empty());
}

// Several bullets fired again in one frame land behind the ones in flight, in an order along
// the road that is not the order they were made in: each still meets the wall it lands on.
TEST_F(TriggerContactsTest, BulletsFiredAgainBehindTheOthersEachMeetTheirWall) {
  const std::vector<SphereCollider*> bullets = WallsAndFarBullets();
  world.RunFrames(3, 1.0f / 60);  // the walls settle, the bullets stand far beyond them
  ASSERT_TRUE(log.empty());
  EXPECT_EQ(FireBackOntoTheWalls(bullets),
            (Lines{"b0 enter wall16", "b1 enter wall8", "b3 enter wall12", "b4 enter wall4"}));
}

// A bullet whose position went bad (not a number) stays among the others along the road: those
// fired again past it still land in order and meet their walls.
TEST_F(TriggerContactsTest, BulletAtABadPositionLeavesTheOthersInOrder) {
  const std::vector<SphereCollider*> bullets = WallsAndFarBullets();
  // Its own contacts are not what is looked at here: it is kept apart from everything.
  SphereCollider& lost = *bullets[2];
  lost.GetSceneObject().SetLayer(5);
  world.Physics().SetLayerCollision(5, 0, false);
  world.RunFrames(3, 1.0f / 60);
  ASSERT_TRUE(log.empty());
  lost.GetTransform().SetPosition({0, 0, std::nanf("")});
  EXPECT_EQ(FireBackOntoTheWalls(bullets),
            (Lines{"b0 enter wall16", "b1 enter wall8", "b3 enter wall12", "b4 enter wall4"}));
}

TEST_F(TriggerContactsTest, ColliderAddedDuringCallbacksJoinsNextStep) {
  BoxCollider& zone = AddBox(world, "zone", {0, 0, 0}, {2, 2, 2}, true);
  SphereCollider& ball = AddSphere(world, "ball", {0, 0, 0}, 0.5f, true);
  Log(zone, log).onEnter = [&](Collider& other) {
    if (other.GetSceneObject().Name() == "ball")
      Log(AddSphere(world, "spark", {0, 0, 0}, 0.1f, true), log);
  };
  Log(ball, log);
  world.Step(1.0f / 60);
  EXPECT_EQ(log, (Lines{"zone enter ball", "ball enter zone"}));
  log.clear();
  world.Step(1.0f / 60);
  EXPECT_EQ(log, (Lines{"zone enter spark", "spark enter zone", "ball enter spark",
                        "spark enter ball", "zone stay ball", "ball stay zone"}));
}

TEST_F(TriggerContactsTest, PausedTimeHoldsContacts) {
  BoxCollider& zone = AddBox(world, "zone", {0, 0, 0}, {2, 2, 2}, true);
  SphereCollider& ball = AddSphere(world, "ball", {0, 0, -3}, 0.5f, true);
  Log(zone, log);
  world.GetTime().timeScale = 0;
  StepTo(ball, {0, 0, 0});
  EXPECT_TRUE(log.empty());
  world.GetTime().timeScale = 1;
  world.Step(1.0f / 60);
  EXPECT_EQ(log, (Lines{"zone enter ball"}));
}

}  // namespace

namespace {
using namespace Engine;

TEST(PhysicsLayers, LayersSetApartNeverContactAndOthersStillDo) {
  World world;
  constexpr int kBullets = 8;
  world.Physics().SetLayerCollision(kBullets, kBullets, false);
  BoxCollider& wall = PhysicsTest::AddBox(world, "wall", {0, 0, 0}, {2, 2, 2}, true);
  SphereCollider& a = PhysicsTest::AddSphere(world, "a", {0, 0, -3}, 0.5f, true);
  SphereCollider& b = PhysicsTest::AddSphere(world, "b", {0, 0, -3}, 0.5f, true);
  a.GetSceneObject().SetLayer(kBullets);
  b.GetSceneObject().SetLayer(kBullets);
  std::vector<std::string> log;
  PhysicsTest::Log(wall, log);
  PhysicsTest::Log(a, log);
  world.Step(1.0f / 60.0f);  // a and b overlap each other here
  EXPECT_TRUE(log.empty()) << "two bullets on the same layer ignore each other";
  a.GetTransform().SetPosition({0, 0, 0});
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"wall enter a", "a enter wall"}));
  EXPECT_FALSE(world.Physics().LayersCollide(kBullets, kBullets));
  EXPECT_TRUE(world.Physics().LayersCollide(kBullets, 0));
  EXPECT_TRUE(world.Physics().LayersCollide(40, kBullets)) << "out-of-range layers always meet";
}

}  // namespace
