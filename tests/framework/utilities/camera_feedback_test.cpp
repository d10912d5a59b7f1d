/*
 * Checks the camera shake service, which looks up the entry for a requested kind, jitters the
 * bound camera around its resting local position and puts it back at the end. Shakes run as tweens
 * of the world, so the tests step frames and watch the camera's offset and the number of active
 * tweens. Init binds the camera that Shake works on, and Dispose ends a running shake and unbinds
 * until the next Init. At most one shake runs at a time.
 */
#include "framework/utilities/camera_feedback.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/camera.h"
#include "engine/core/world.h"
#include "engine/data/field_read_context.h"
#include "engine/tween/tween_system.h"

namespace Framework::Utilities {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class CameraFeedbackTest : public ::testing::Test {
 protected:
  CameraFeedbackTest() {
    cameraObject.GetTransform().SetLocalPosition(rest);
    // Each entry is a kind, a duration in seconds and a radius. The list holds Medium twice and
    // the first match counts: the second one would run for 9 s with radius 9 and break the limits
    // checked below.
    shakes.shakeDatas = {ShakeData{ShakeTypes::Soft, 5, 0.1f},
                         ShakeData{ShakeTypes::Medium, 0.5f, 0.3f},
                         ShakeData{ShakeTypes::Medium, 9, 9}};
    shakes.Init(&camera);
  }
  Engine::Vector3 CameraPosition() const { return cameraObject.GetTransform().LocalPosition(); }
  float Offset() const { return glm::length(CameraPosition() - rest); }

  // Not the origin, so a shake that reset the camera to zero instead of its old place would be
  // noticed.
  const Engine::Vector3 rest{1, 2, -3};
  Engine::World world;
  Engine::SceneObject& cameraObject = world.CreateObject("Main Camera");
  Engine::Camera& camera = *cameraObject.AddComponent<Engine::Camera>();
  CameraFeedback& shakes = world.Assets().Create<CameraFeedback>("CameraFeedback");
};

TEST_F(CameraFeedbackTest, ShakeJittersInsideItsRadiusAndEndsOnTheRestPosition) {
  shakes.Shake(ShakeTypes::Medium);
  bool moved = false;
  for (int i = 0; i < 20; ++i) {
    world.Step(kFrame);
    // Allows a little float error on top of the first Medium entry's radius of 0.3.
    EXPECT_LE(Offset(), 0.3f + 1e-5f);
    // Collected over 20 frames, since a single frame could happen to have no offset.
    moved = moved || Offset() > 0;
  }
  EXPECT_TRUE(moved);
  world.RunFrames(20, kFrame);  // past the 0.5 s of the first Medium entry
  EXPECT_FALSE(shakes.IsShaking());
  EXPECT_EQ(CameraPosition(), rest);
}

TEST_F(CameraFeedbackTest, NewShakeEndsTheRunningOneFirst) {
  shakes.Shake(ShakeTypes::Soft);
  world.RunFrames(3, kFrame);
  ASSERT_NE(CameraPosition(), rest);
  shakes.Shake(ShakeTypes::Medium);
  // Checked without a frame in between: the old shake has to put the camera back at once.
  // Otherwise the new one would take a jittered position as its rest and the camera would drift
  // away.
  EXPECT_EQ(CameraPosition(), rest);
  EXPECT_EQ(world.Tweens().ActiveCount(), 1);
  // The Soft shake would have lasted 5 s; the Medium one is over after 0.5 s.
  world.RunFrames(40, kFrame);
  EXPECT_FALSE(shakes.IsShaking());
  EXPECT_EQ(CameraPosition(), rest);
}

TEST_F(CameraFeedbackTest, AfterDisposeNoShakeTouchesTheCamera) {
  shakes.Shake(ShakeTypes::Soft);
  world.RunFrames(3, kFrame);
  shakes.Dispose();
  EXPECT_EQ(CameraPosition(), rest);
  // The entry exists, but Dispose has let go of the camera, so neither a move nor a tween may
  // follow.
  shakes.Shake(ShakeTypes::Medium);
  world.RunFrames(10, kFrame);
  EXPECT_EQ(CameraPosition(), rest);
  EXPECT_EQ(world.Tweens().ActiveCount(), 0);

  shakes.Init(&camera);
  shakes.Shake(ShakeTypes::Medium);
  EXPECT_TRUE(shakes.IsShaking());
}

TEST_F(CameraFeedbackTest, IgnoredRequestsLeaveARunningShakeAlone) {
  // A kind without an entry and a switched-off service both do nothing at all.
  shakes.Shake(ShakeTypes::Soft);
  world.Step(kFrame);
  // The fixture has no Large entry. The request must be dropped before the running Soft shake is
  // ended.
  shakes.Shake(ShakeTypes::Large);
  EXPECT_TRUE(shakes.IsShaking());
  shakes.Stop();
  shakes.isActive = false;
  shakes.Shake(ShakeTypes::Medium);
  EXPECT_FALSE(shakes.IsShaking());
  EXPECT_EQ(CameraPosition(), rest);
}

TEST_F(CameraFeedbackTest, DestroyedCameraEndsTheShakeQuietly) {
  shakes.Shake(ShakeTypes::Soft);
  world.Step(kFrame);
  // From here on cameraObject and camera must not be used, so the rest of the test looks at the
  // service and the tween count alone.
  world.Destroy(&cameraObject);
  world.RunFrames(3, kFrame);
  EXPECT_FALSE(shakes.IsShaking());
  shakes.Shake(ShakeTypes::Medium);
  shakes.Stop();
  EXPECT_EQ(world.Tweens().ActiveCount(), 0);
}

TEST_F(CameraFeedbackTest, ShakeKindsAreAuthoredByName) {
  Engine::FieldReadContext ctx;
  // Reads through the reflected field, the way content does, with the kind given as text. The
  // single entry replaces the fixture's three.
  shakes.Type()
      .FindField("shakeDatas")
      ->read(shakes, nlohmann::json::parse(R"([{"type": "Large", "duration": 0.5, "amount": 2}])"),
             ctx);
  EXPECT_EQ(ctx.ErrorCount(), 0);
  ASSERT_EQ(shakes.shakeDatas.size(), 1u);
  EXPECT_EQ(shakes.shakeDatas[0].Type(), ShakeTypes::Large);
  EXPECT_EQ(shakes.shakeDatas[0].Amount(), 2);
}

TEST(CameraFeedbackUnboundTest, ShakeBeforeInitDoesNothing) {
  Engine::World world;
  auto& shakes = world.Assets().Create<CameraFeedback>("CameraFeedback");
  // A matching entry is present, so the missing Init is the one reason why nothing starts.
  shakes.shakeDatas = {ShakeData{ShakeTypes::Medium, 1, 1}};
  shakes.Shake(ShakeTypes::Medium);
  shakes.Stop();
  EXPECT_FALSE(shakes.IsShaking());
}

}  // namespace
}  // namespace Framework::Utilities
