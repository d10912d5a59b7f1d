/*
 * Checks how a rigidbody moves, comes to rest, sleeps and answers pushes, by stepping a world and
 * reading the body's state back. The fixture owns a new world for each test and builds the pieces
 * in it; a test then sets mass, drag or velocity before the first step that should use them.
 * Landing is judged by the collider's world bounds, since a turned piece's centre does not tell
 * where its lowest point is.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/physics_world.h"
#include "physics_scene.h"

namespace {
using namespace Engine;

class RigidbodyTest : public ::testing::Test {
 protected:
  // A loose piece with one collider; no gravity and no ground unless a test turns them on.
  template <class C>
  Rigidbody& Piece(Vector3 position, bool gravity) {
    SceneObject& o = world.CreateObject("piece");
    o.GetTransform().SetPosition(position);
    // Each call overwrites the fixture's collider pointer, so after two pieces it refers to the
    // second.
    collider = o.AddComponent<C>();
    Rigidbody* body = o.AddComponent<Rigidbody>();
    body->useGravity = gravity;
    return *body;
  }
  World world;
  Collider* collider = nullptr;
};

struct DropCase {
  const char* name;
  bool box;
  float fps;
};
// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class DropTest : public RigidbodyTest, public ::testing::WithParamInterface<DropCase> {};

// No SetGround call is made here, so the test relies on a new world having ground at height 0.
TEST_P(DropTest, SpinningPieceDroppedFromTwoMetresComesToRestOnTheGround) {
  const DropCase c = GetParam();
  Rigidbody& body =
      c.box ? Piece<BoxCollider>({0, 2, 0}, true) : Piece<SphereCollider>({0, 2, 0}, true);
  if (auto* box = dynamic_cast<BoxCollider*>(collider)) box->SetSize({0.4f, 0.2f, 0.6f});
  body.GetTransform().SetRotation(Euler(20, 30, 10));
  body.velocity = {1, 0, 0.5f};
  body.angularVelocity = {3, 1, 2};
  const float dt = 1.0f / c.fps;
  // Starts above the drop height, so the first frame's bounds replace it.
  float lowest = 10;
  int frames = 0;
  // Gives the piece five simulated seconds to fall asleep, 300 frames at 60 fps or 100 at 20 fps,
  // and stops early once it does.
  for (; frames < static_cast<int>(5 * c.fps) && !body.IsSleeping(); ++frames) {
    world.Step(dt);
    lowest = std::min(lowest, collider->WorldBounds().Min().y);
  }
  EXPECT_TRUE(body.IsSleeping()) << c.name;
  // Taken over all frames, so sinking more than a centimetre on impact fails even if the piece is
  // pushed out again later.
  EXPECT_GE(lowest, -0.01f) << c.name;
  EXPECT_NEAR(collider->WorldBounds().Min().y, 0.0f, 0.01f) << c.name;
  EXPECT_GT(body.GetTransform().Position().x, 0.1f) << c.name << ": it slid before it stopped";
  const Vector3 rest = body.GetTransform().Position();
  world.RunFrames(30, dt);
  // Compared exactly: a sleeping body must not creep at all.
  EXPECT_EQ(body.GetTransform().Position(), rest) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Pieces, DropTest,
                         ::testing::Values(DropCase{"box at 60 fps", true, 60},
                                           DropCase{"box at 20 fps", true, 20},
                                           DropCase{"ball at 60 fps", false, 60},
                                           DropCase{"ball at 20 fps", false, 20}),
                         [](const auto& info) {
                           // Built from the fields, giving Box60 or Ball20, because the case names
                           // hold spaces, which GoogleTest does not allow in test names.
                           return std::string(info.param.box ? "Box" : "Ball") +
                                  std::to_string(static_cast<int>(info.param.fps));
                         });

struct PushCase {
  ForceMode mode;
  Vector3 push;
  Vector3 velocity;  // after one step of 0.02 s, mass 2
  Vector3 spin;      // the same push given as a torque to a cube whose inertia is 1
};
class PushTest : public RigidbodyTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(PushTest, ForceModesChangeVelocityAndSpinAsDocumented) {
  const PushCase c = GetParam();
  Rigidbody& mover = Piece<BoxCollider>({0, 10, 0}, false);
  mover.mass = 2;
  Rigidbody& spinner = Piece<BoxCollider>({5, 10, 0}, false);
  spinner.mass = 6;  // a unit cube of mass 6 has inertia 6 / 12 * 2 = 1 about each axis
  // Drag would slow the spin within the step and miss the 1e-4 tolerance.
  spinner.angularDrag = 0;
  mover.AddForce(c.push, c.mode);
  spinner.AddTorque(c.push, c.mode);
  world.Step(0.02f);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(mover.velocity[i], c.velocity[i], 1e-4f);
    EXPECT_NEAR(spinner.angularVelocity[i], c.spin[i], 1e-4f);
  }
  // The push was used up: the next step adds nothing.
  world.Step(0.02f);
  // A Force of 100 kept for a second step would raise x from 1 to 2.
  EXPECT_NEAR(mover.velocity.x, c.velocity.x, 1e-4f);
}

std::string PushCaseName(const ::testing::TestParamInfo<PushCase>& info) {
  // Indexed by the enum's numeric value, so the order must match ForceMode, and a new mode needs
  // an entry here.
  static const char* const kModes[] = {"Force", "Acceleration", "Impulse", "VelocityChange"};
  return kModes[static_cast<int>(info.param.mode)];
}

// Impulse divides by mass or inertia: 4 / 2 = 2 and 4 / 1 = 4. Force also multiplies by the step:
// 100 * 0.02 / 2 = 1 and 100 * 0.02 / 1 = 2. Acceleration leaves mass out, 100 * 0.02 = 2, and
// VelocityChange is added as it is.
INSTANTIATE_TEST_SUITE_P(
    Modes, PushTest,
    ::testing::Values(PushCase{ForceMode::Impulse, {4, 0, 0}, {2, 0, 0}, {4, 0, 0}},
                      PushCase{ForceMode::VelocityChange, {0, 4, 0}, {0, 4, 0}, {0, 4, 0}},
                      PushCase{ForceMode::Force, {100, 0, 0}, {1, 0, 0}, {2, 0, 0}},
                      PushCase{ForceMode::Acceleration, {0, 0, 100}, {0, 0, 2}, {0, 0, 2}}),
    PushCaseName);

TEST_F(RigidbodyTest, SpinIsCappedAtTheMaximumAngularVelocity) {
  Rigidbody& body = Piece<SphereCollider>({0, 10, 0}, false);
  // Without drag, the spin can end at the limit only because it was capped there.
  body.angularDrag = 0;
  body.AddTorque({0, 1000, 0}, ForceMode::VelocityChange);
  world.Step(0.02f);
  EXPECT_NEAR(glm::length(body.angularVelocity), body.maxAngularVelocity, 1e-3f);
}

TEST_F(RigidbodyTest, KinematicSwitchStopsGravityAndForces) {
  Rigidbody& body = Piece<BoxCollider>({0, 50, 0}, true);
  world.RunFrames(10, 1.0f / 60);
  const float fallen = body.GetTransform().Position().y;
  ASSERT_LT(fallen, 50.0f);
  body.isKinematic = true;
  body.AddForce({0, 1000, 0}, ForceMode::Impulse);
  world.RunFrames(10, 1.0f / 60);
  // Exact equality: neither gravity nor the upward impulse may move the body while it is
  // kinematic.
  EXPECT_EQ(body.GetTransform().Position().y, fallen);
  body.isKinematic = false;
  world.RunFrames(10, 1.0f / 60);
  // The body must sink again, so the impulse given while kinematic must not come back as a lift.
  EXPECT_LT(body.GetTransform().Position().y, fallen);
}

TEST_F(RigidbodyTest, SleepingBodyHangsUntilWokenOrPushed) {
  Rigidbody& body = Piece<BoxCollider>({0, 5, 0}, true);
  body.Sleep();
  world.RunFrames(10, 1.0f / 60);
  EXPECT_EQ(body.GetTransform().Position().y, 5.0f);
  body.velocity = {0, 0, 1};  // set by code: the body wakes and moves
  world.Step(1.0f / 60);
  EXPECT_FALSE(body.IsSleeping());
  EXPECT_GT(body.GetTransform().Position().z, 0.0f);
  body.Sleep();
  body.WakeUp();
  world.Step(1.0f / 60);
  EXPECT_LT(body.GetTransform().Position().y, 5.0f);
}

TEST_F(RigidbodyTest, GroundHeightAndSwitchAreHonoured) {
  world.Physics().SetGround(true, 1.5f);
  Rigidbody& body = Piece<BoxCollider>({0, 3, 0}, true);
  world.RunFrames(120, 1.0f / 60);
  // The unit box starts with its underside at 2.5 and has two seconds to drop the one metre to the
  // raised ground.
  EXPECT_NEAR(collider->WorldBounds().Min().y, 1.5f, 0.01f);
  world.Physics().SetGround(false, 0);
  world.RunFrames(30, 1.0f / 60);
  // The box rested with its centre near 2, so it must fall over a metre in half a second; a body
  // left asleep after the ground went would fail.
  EXPECT_LT(body.GetTransform().Position().y, 1.0f);
}

}  // namespace
