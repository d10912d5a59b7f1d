#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "physics_scene.h"
#include "support/allocation_counter.h"
#include "support/case_name.h"

namespace {
using namespace Engine;
using PhysicsTest::AddBox;
using PhysicsTest::AddSphere;
using PhysicsTest::Log;
using Lines = std::vector<std::string>;

// Colliders that stand still for a while are searched apart from the moving ones, and the pairs
// among them are remembered between steps. Each case runs a few steps, "|" closing each one,
// and must log exactly what a fresh search of every pair would.
struct SettledCase {
  const char* name;
  std::function<void(World&, Lines&)> run;
  Lines expected;
};

void PrintTo(const SettledCase& c, std::ostream* out) { *out << c.name; }

void Steps(World& world, Lines& log, int count) {
  for (int i = 0; i < count; ++i) {
    world.Step(1.0f / 60);
    log.push_back("|");
  }
}

// A ball that settles beside a still collider at `z`, then comes in from the side onto it.
void BallFromTheSide(World& world, Lines& log, float z) {
  SphereCollider& ball = AddSphere(world, "ball", {3, 0, z}, 0.25f, true);
  Log(ball, log);
  Steps(world, log, 2);
  for (const float x : {2.0f, 0.5f, 0.0f}) {
    ball.GetTransform().SetPosition({x, 0, z});
    Steps(world, log, 1);
  }
}

class SettledCollidersTest : public ::testing::TestWithParam<SettledCase> {};

TEST_P(SettledCollidersTest, ContactsAsIfEveryPairWereSearchedAgain) {
  const SettledCase& c = GetParam();
  World world;
  Lines log;
  c.run(world, log);
  EXPECT_EQ(log, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettledCollidersTest,
    ::testing::Values(
        // Two zones overlapping from the start go on touching once both have settled.
        SettledCase{"overlapping zones stay",
                    [](World& world, Lines& log) {
                      Log(AddBox(world, "a", {0, 0, 0}, {2, 2, 2}, true), log);
                      AddBox(world, "b", {0, 0, 1}, {2, 2, 2}, true);
                      Steps(world, log, 4);
                    },
                    {"a enter b", "|", "a stay b", "|", "a stay b", "|", "a stay b", "|"}},
        // A settled zone that moves off and back is one pair again, not two.
        SettledCase{"zone moved off and back",
                    [](World& world, Lines& log) {
                      Log(AddBox(world, "a", {0, 0, 0}, {2, 2, 2}, true), log);
                      BoxCollider& b = AddBox(world, "b", {0, 0, 1}, {2, 2, 2}, true);
                      Steps(world, log, 3);
                      log.clear();
                      b.GetTransform().SetPosition({0, 0, 9});
                      Steps(world, log, 2);
                      b.GetTransform().SetPosition({0, 0, 1});
                      b.ResetSweep();
                      Steps(world, log, 3);
                    },
                    {"a exit b", "|", "|", "a enter b", "|", "a stay b", "|", "a stay b", "|"}},
        // A settled zone that grows into another one meets it, and parts from it when shrunk.
        SettledCase{"zone grown and shrunk",
                    [](World& world, Lines& log) {
                      Log(AddBox(world, "a", {0, 0, 0}, {2, 2, 2}, true), log);
                      BoxCollider& b = AddBox(world, "b", {0, 0, 4}, {2, 2, 2}, true);
                      Steps(world, log, 3);
                      b.SetSize({2, 2, 8});
                      Steps(world, log, 3);
                      b.SetSize({2, 2, 2});
                      Steps(world, log, 2);
                    },
                    {"|", "|", "|", "a enter b", "|", "a stay b", "|", "a stay b", "|", "a exit b",
                     "|", "|"}},
        // A settled zone that leaves takes its pairs along; the collider that comes in its
        // place, far off, meets nothing.
        SettledCase{"zone left and its place taken",
                    [](World& world, Lines& log) {
                      Log(AddBox(world, "a", {0, 0, 0}, {2, 2, 2}, true), log);
                      BoxCollider& b = AddBox(world, "b", {0, 0, 1}, {2, 2, 2}, true);
                      Steps(world, log, 3);
                      log.clear();
                      b.SetEnabled(false);
                      Steps(world, log, 2);
                      AddBox(world, "c", {50, 0, 0}, {2, 2, 2}, true);
                      Steps(world, log, 3);
                    },
                    {"a exit b", "|", "|", "|", "|", "|"}},
        // A ball coming in from the side far from where a long still rail starts.
        SettledCase{"ball into a long rail far from its start",
                    [](World& world, Lines& log) {
                      AddBox(world, "rail", {0, 0, 50}, {1, 1, 100}, true);
                      BallFromTheSide(world, log, 70);
                    },
                    {"|", "|", "|", "ball enter rail", "|", "ball stay rail", "|"}},
        // The same into the side of a deep box, shorter than a rail, well behind its front.
        SettledCase{"ball into a deep box behind its front",
                    [](World& world, Lines& log) {
                      AddBox(world, "box", {0, 0, 3}, {1, 1, 6}, true);
                      BallFromTheSide(world, log, 5.5f);
                    },
                    {"|", "|", "|", "ball enter box", "|", "ball stay box", "|"}},
        // A bullet on its way along a rail and through a thin wall that stands across it.
        SettledCase{"bullet along a rail through a wall",
                    [](World& world, Lines& log) {
                      AddBox(world, "rail", {0, 0, 50}, {1, 1, 100}, true);
                      AddBox(world, "wall", {0, 0, 60.5f}, {2, 2, 0.1f}, true);
                      SphereCollider& ball = AddSphere(world, "ball", {0, 0, 58}, 0.1f, true);
                      Log(ball, log);
                      Steps(world, log, 1);
                      log.clear();
                      for (const float z : {59.0f, 60.0f, 61.0f, 62.0f}) {
                        ball.GetTransform().SetPosition({0, 0, z});
                        Steps(world, log, 1);
                      }
                    },
                    {"ball stay rail", "|", "ball stay rail", "|", "ball enter wall",
                     "ball stay rail", "|", "ball exit wall", "ball stay rail", "|"}}),
    Tests::ByCaseName());

// Zones that come to rest overlapping their neighbours: the pairs among them are listed when
// they settle, in a frame of play, and that list must not grow on the heap then. (The zones
// first drift together for a few steps, so the contacts themselves are already known.)
TEST(SettledCollidersTest, ZonesComingToRestTogetherAllocateNothing) {
  World world;
  std::vector<BoxCollider*> zones;
  for (int i = 0; i < 12; ++i)
    zones.push_back(&AddBox(world, "zone" + std::to_string(i), {0, 0, 1.5f * i}, {2, 2, 2}, true));
  for (int step = 0; step < 3; ++step) {
    for (BoxCollider* zone : zones) {
      Vector3 at = zone->GetTransform().Position();
      at.x += 0.01f;
      zone->GetTransform().SetPosition(at);
    }
    world.Step(1.0f / 60);
  }
  const uint64_t allocations = ::Testing::AllocationsDuring([&] {
    for (int step = 0; step < 4; ++step) world.Step(1.0f / 60);
  });
  EXPECT_EQ(allocations, 0u);
}

}  // namespace
