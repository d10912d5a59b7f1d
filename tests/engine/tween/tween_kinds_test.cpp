// Tweens of each kind of value: positions, single axes, rotations, scales and punches.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/transform.h"
#include "tween_test_support.h"

namespace Engine {
namespace {

using TweenKindsTest = TweenFixture;

// Both tweens aim at x 2 under a parent at x 10. The world tween runs from 10 to 2, so half of a
// linear second gives 6; the local one runs from 0 to 2 and gives 1.
TEST_F(TweenKindsTest, PositionTweensMoveWorldOrLocalCoordinates) {
  Transform& parent = Make("Parent");
  parent.SetPosition(Vector3(10, 0, 0));
  Transform& world1 = Make("World", &parent);
  Transform& local = Make("Local", &parent);
  Tweens::Move(world1, Vector3(2, 0, 0), 1).SetEase(Ease::Linear);
  Tweens::LocalMove(local, Vector3(2, 0, 0), 1).SetEase(Ease::Linear);
  world.RunFrames(2, kFrame);
  ExpectNear(world1.Position(), Vector3(6, 0, 0));
  ExpectNear(local.LocalPosition(), Vector3(1, 0, 0));
  world.RunFrames(2, kFrame);
  EXPECT_EQ(world1.Position(), Vector3(2, 0, 0));
  EXPECT_EQ(local.LocalPosition(), Vector3(2, 0, 0));
}

// Each tween must write only its own coordinate. If either wrote back a whole position remembered
// from its start, the x added by hand before each step would be lost and would not add up to 4.
TEST_F(TweenKindsTest, AxisTweensLeaveTheOtherCoordinatesToOthers) {
  Transform& t = Make();
  Tweens::MoveZ(t, 8, 1).SetEase(Ease::Linear);
  Tweens::LocalMoveY(t, -2, 1).SetEase(Ease::Linear);
  for (int i = 1; i <= 4; ++i) {
    t.SetPosition(t.Position() + Vector3(1, 0, 0));  // steering, as the run does each frame
    world.Step(kFrame);
  }
  EXPECT_EQ(t.Position(), Vector3(4, -2, 8));
}

TEST_F(TweenKindsTest, RotationsTakeTheShortestWay) {
  struct Case {
    const char* name;
    Vector3 start;
    Vector3 target;
    Vector3 halfwayForward;
  };
  // The forward vector at half time tells the two ways round apart. From 350 to 10 the short way
  // is 20 degrees and passes 0, facing +z; the long way would pass 180 and face -z. A turn to -360
  // ends where it began, so it must not pass through -180 on the way.
  const Case cases[] = {
      {"across zero", Vector3(0, 350, 0), Vector3(0, 10, 0), Vector3(0, 0, 1)},
      {"quarter turn", Vector3(0, 0, 0), Vector3(0, 90, 0), Vector3(0.7071068f, 0, 0.7071068f)},
      {"whole turn is none", Vector3(0, 0, 0), Vector3(0, -360, 0), Vector3(0, 0, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform& t = Make();
    t.SetLocalEulerAngles(c.start);
    Tweens::LocalRotate(t, c.target, 1).SetEase(Ease::Linear);
    world.RunFrames(2, kFrame);
    ExpectNear(t.Forward(), c.halfwayForward);
    world.RunFrames(2, kFrame);
    // Compares directions rather than angles, because one orientation has many Euler triples: -360
    // and 0 face the same way.
    ExpectNear(t.Forward(), Rotate(Euler(c.target), Vector3(0, 0, 1)));
  }
}

TEST_F(TweenKindsTest, WorldRotationIgnoresTheParentsTurn) {
  Transform& parent = Make("Parent");
  parent.SetLocalEulerAngles(Vector3(0, 90, 0));
  Transform& child = Make("Child", &parent);
  // The goal is in world space while the child hangs under a parent turned by 90 degrees. Were it
  // written as the local rotation, the child would end with the parent's turn on top of it.
  const Quaternion goal = Euler(Vector3(-60, 0, 0));
  Tweens::Rotate(child, goal, 0.5f);
  world.RunFrames(2, kFrame);
  EXPECT_EQ(child.Rotation(), goal);
}

TEST_F(TweenKindsTest, RelativeTweensAddToTheValueAtTheStart) {
  Transform& t = Make();
  t.SetLocalPosition(Vector3(1, 2, 3));
  t.SetLocalEulerAngles(Vector3(0, 30, 0));
  t.SetLocalScale(Vector3(2));
  // A relative target is an offset from the start: y is 2 - 5 = -3, the yaw 30 + 45 = 75, and the
  // x scale 2 + 1 = 3.
  Tweens::LocalMove(t, Vector3(0, -5, 0), 0.5f).SetRelative();
  Tweens::LocalRotate(t, Vector3(0, 45, 0), 0.5f).SetRelative();
  Tweens::Scale(t, Vector3(1, 0, 0), 0.5f).SetRelative();
  world.RunFrames(2, kFrame);
  EXPECT_EQ(t.LocalPosition(), Vector3(1, -3, 3));
  ExpectNear(t.LocalEulerAngles(), Vector3(0, 75, 0), 1e-3f);
  EXPECT_EQ(t.LocalScale(), Vector3(3, 2, 2));
}

TEST_F(TweenKindsTest, ScaleTweensTakeAVectorOrAUniformValue) {
  Transform& a = Make("A");
  Transform& b = Make("B");
  Tweens::Scale(a, Vector3(0.1f, 0.2f, 0.3f), 0.25f);
  Tweens::Scale(b, 0.35f, 0.25f);
  world.Step(kFrame);
  EXPECT_EQ(a.LocalScale(), Vector3(0.1f, 0.2f, 0.3f));
  EXPECT_EQ(b.LocalScale(), Vector3(0.35f));
}

TEST_F(TweenKindsTest, BackEasingOvershootsTheTarget) {
  Transform& t = Make();
  // The overshoot is gone again by the end, so the peak has to be recorded while the tween runs.
  float highest = 0;
  Tweens::MoveX(t, 1, 1).SetEase(Ease::OutBack).OnUpdate([&] {
    highest = std::max(highest, t.Position().x);
  });
  world.RunFrames(20, 0.05f);
  EXPECT_GT(highest, 1.05f);
  EXPECT_EQ(t.Position().x, 1.0f);
}

TEST_F(TweenKindsTest, PunchesSwingAroundTheStartAndEndExactlyOnIt) {
  struct Case {
    const char* name;
    std::function<Tween(Transform&)> make;
    // Dividing by the punch lets one set of limits serve all three kinds: 1 is the full punch, and
    // a negative value lies past the start. For the position, z going from -1 to -1.5 gives -0.5 /
    // -0.5 = 1.
    std::function<float(const Transform&)>
        offset;  // signed distance from the start, along the punch
  };
  const Vector3 startPosition(3, 0.5f, -1);
  const Quaternion startRotation = Euler(Vector3(10, 20, 0));
  const Vector3 startScale(1, 2, 1);
  const std::vector<Case> cases = {
      {"scale", [](Transform& t) { return Tweens::PunchScale(t, Vector3(0.2f, 0.2f, 0), 0.5f); },
       [&](const Transform& t) { return (t.LocalScale().x - startScale.x) / 0.2f; }},
      {"position",
       [](Transform& t) { return Tweens::PunchPosition(t, Vector3(0, 0, -0.5f), 0.5f, 3); },
       [&](const Transform& t) { return (t.LocalPosition().z - startPosition.z) / -0.5f; }},
      {"rotation",
       [](Transform& t) { return Tweens::PunchRotation(t, Vector3(0, 0, 20), 0.5f, 2); },
       [&](const Transform& t) {
         // The roll about the object's own forward axis, in units of the 20 degree punch.
         const Vector3 up =
             Rotate(glm::inverse(startRotation) * t.LocalRotation(), Vector3(0, 1, 0));
         // A roll by an angle a about z takes the up vector to (-sin a, cos a, 0), so this atan2
         // gives a back with its sign; 20 degrees becomes 1.
         return std::atan2(-up.x, up.y) * kRad2Deg / 20.0f;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform& t = Make();
    // All three values are set in each case, so the checks at the end also catch a punch that
    // disturbs a value other than its own.
    t.SetLocalPosition(startPosition);
    t.SetLocalRotation(startRotation);
    t.SetLocalScale(startScale);
    float highest = 0, lowest = 0;
    int completions = 0;
    c.make(t)
        .SetEase(Ease::Linear)
        .OnUpdate([&] {
          highest = std::max(highest, c.offset(t));
          lowest = std::min(lowest, c.offset(t));
        })
        .OnComplete([&] { ++completions; });
    world.RunFrames(60, 1.0f / 120.0f);  // an uneven frame, half a second in all
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(highest, 1.0f, 0.02f);  // reaches start + punch
    EXPECT_LT(lowest, -0.4f);           // swings back past the start with elasticity 1
    EXPECT_EQ(t.LocalPosition(), startPosition);
    EXPECT_EQ(t.LocalRotation(), startRotation);
    EXPECT_EQ(t.LocalScale(), startScale);
  }
}

TEST_F(TweenKindsTest, APunchWithoutElasticityNeverDipsBelowItsStart) {
  Transform& t = Make();
  // Begins at the resting scale, so a single step below it would show.
  float lowest = 1;
  Tweens::PunchScale(t, Vector3(0.2f), 1.0f, 10, 0).OnUpdate([&] {
    lowest = std::min(lowest, t.LocalScale().x);
  });
  world.RunFrames(70, 1.0f / 60.0f);
  EXPECT_EQ(lowest, 1.0f);
  EXPECT_EQ(t.LocalScale(), Vector3(1));
}

TEST_F(TweenKindsTest, CompletingAPunchAtItsPeakPutsTheStartBack) {
  Transform& t = Make();
  Tween punch = Tweens::PunchScale(t, Vector3(0.2f), 0.5f).SetEase(Ease::Linear);
  // Ten half-swings in 0.5 s take 0.05 s each, so the first one peaks at 0.025 s.
  world.Step(0.025f);  // the top of the first of ten half-swings
  ExpectNear(t.LocalScale(), Vector3(1.2f));
  // Completing jumps to the end value, and a punch ends where it started: the scale goes back to 1
  // and does not stay at 1.2.
  punch.Kill(true);
  EXPECT_EQ(t.LocalScale(), Vector3(1));
}

}  // namespace
}  // namespace Engine
