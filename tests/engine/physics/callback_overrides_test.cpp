#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"
#include "physics_scene.h"
#include "support/case_name.h"

namespace {
using namespace Engine;
using PhysicsTest::AddBox;
using PhysicsTest::AddSphere;

// Components that each override a single contact callback, privately as game code may: the step
// calls only the callbacks a type overrides, so each must still get its own.
class Counted : public Component {
 public:
  int calls = 0;
};
class EnterOnly : public Counted {
  void OnTriggerEnter(Collider&) override { ++calls; }
};
class StayOnly : public Counted {
  void OnTriggerStay(Collider&) override { ++calls; }
};
class ExitOnly : public Counted {
  void OnTriggerExit(Collider&) override { ++calls; }
};
class HitOnly : public Counted {
  void OnCollisionEnter(const Collision&) override { ++calls; }
};
class TouchOnly : public Counted {
  void OnCollisionStay(const Collision&) override { ++calls; }
};
class PartOnly : public Counted {
  void OnCollisionExit(const Collision&) override { ++calls; }
};

struct Expected {
  const char* callback;
  Counted* counter;
  int calls;
};

void ExpectCalls(const Expected (&cases)[3]) {
  for (const Expected& e : cases) EXPECT_EQ(e.counter->calls, e.calls) << e.callback;
}

TEST(CallbackOverridesTest, TriggerCallbacksReachTypesOverridingOnlyThem) {
  World world;
  BoxCollider& zone = AddBox(world, "zone", {0, 0, 0}, {2, 2, 2}, true);
  SphereCollider& ball = AddSphere(world, "ball", {0, 0, -3}, 0.5f, false);
  SceneObject& o = zone.GetSceneObject();
  Counted* enter = o.AddComponent<EnterOnly>();
  Counted* stay = o.AddComponent<StayOnly>();
  Counted* exit = o.AddComponent<ExitOnly>();
  for (float z : {-2.0f, -1.2f, 0.0f, 1.2f, 2.0f, 3.0f}) {
    ball.GetTransform().SetPosition({0, 0, z});
    world.Step(1.0f / 60);
  }
  ExpectCalls({{"enter", enter, 1}, {"stay", stay, 2}, {"exit", exit, 1}});
}

TEST(CallbackOverridesTest, CollisionCallbacksReachTypesOverridingOnlyThem) {
  World world;
  world.Physics().SetGround(false, 0);
  // The ball falls through the block (bodies meet only the ground, here switched off).
  BoxCollider& block = AddBox(world, "block", {0, 0.5f, 0}, {2, 1, 2}, false);
  SphereCollider& ball = AddSphere(world, "ball", {0, 3, 0}, 0.25f, false);
  ball.GetSceneObject().AddComponent<Rigidbody>();
  SceneObject& o = block.GetSceneObject();
  Counted* hit = o.AddComponent<HitOnly>();
  Counted* touch = o.AddComponent<TouchOnly>();
  Counted* part = o.AddComponent<PartOnly>();
  for (int i = 0; i < 180 && part->calls == 0; ++i) world.Step(1.0f / 60);
  EXPECT_EQ(hit->calls, 1);
  EXPECT_GE(touch->calls, 1);
  EXPECT_EQ(part->calls, 1);
}

// A component that takes a callback, added to an object whose components took none while the
// pair already touches: the step knows each object's callbacks and must see the new one.
struct LateCase {
  const char* name;
  bool onBall;  // added to the ball, or to the zone
  bool exit;    // an ExitOnly, or a StayOnly
  int calls;
};

class LateCallbackTest : public ::testing::TestWithParam<LateCase> {};

TEST_P(LateCallbackTest, ComponentAddedWhileTouchingGetsItsCallbacks) {
  const LateCase& c = GetParam();
  World world;
  BoxCollider& zone = AddBox(world, "zone", {0, 0, 0}, {2, 2, 2}, true);
  SphereCollider& ball = AddSphere(world, "ball", {0, 0, -2}, 0.5f, false);
  world.Step(1.0f / 60);
  ball.GetTransform().SetPosition({0, 0, -1.2f});
  world.Step(1.0f / 60);  // the Enter, with nobody to take it
  SceneObject& o = (c.onBall ? static_cast<Collider&>(ball) : zone).GetSceneObject();
  Counted* added = c.exit ? static_cast<Counted*>(o.AddComponent<ExitOnly>())
                          : static_cast<Counted*>(o.AddComponent<StayOnly>());
  for (float z : {0.0f, 1.2f, 2.0f, 3.0f}) {
    ball.GetTransform().SetPosition({0, 0, z});
    world.Step(1.0f / 60);
  }
  EXPECT_EQ(added->calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(Added, LateCallbackTest,
                         ::testing::Values(LateCase{"stay on the zone", false, false, 2},
                                           LateCase{"exit on the zone", false, true, 1},
                                           LateCase{"stay on the ball", true, false, 2},
                                           LateCase{"exit on the ball", true, true, 1}),
                         Tests::ByCaseName());

}  // namespace
