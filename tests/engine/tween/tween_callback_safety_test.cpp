// What callbacks may do to the tween system while it is running them.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/transform.h"
#include "tween_test_support.h"

namespace Engine {
namespace {

using TweenCallbackSafetyTest = TweenFixture;

TEST_F(TweenCallbackSafetyTest, ATweenKilledByAnEarlierOneInTheSamePassTakesNoStep) {
  Transform& t = Make();
  Tween later;
  int laterSteps = 0;
  Tweens::Float(0, 1, 1, [&](float) { later.Kill(); });
  later = Tweens::MoveX(t, 4, 1).OnUpdate([&] { ++laterSteps; });
  world.Step(kFrame);
  EXPECT_EQ(laterSteps, 0);
  EXPECT_EQ(t.Position().x, 0.0f);
  EXPECT_FALSE(later.IsActive());
}

TEST_F(TweenCallbackSafetyTest, ATweenMayKillItselfFromItsOwnCallbacks) {
  struct Case {
    const char* name;
    bool complete;
    int completions;
    float finalValue;
  };
  for (const Case c : {Case{"kill", false, 0, 0.25f}, Case{"kill and complete", true, 1, 1.0f}}) {
    SCOPED_TRACE(c.name);
    Transform& t = Make();
    Tween self;
    int updates = 0, completions = 0;
    self = Tweens::MoveX(t, 1, 1)
               .SetEase(Ease::Linear)
               .OnComplete([&] { ++completions; })
               .OnUpdate([&] {
                 ++updates;
                 self.Kill(c.complete);
                 self.Kill(true);  // a second kill from inside is harmless too
               });
    world.RunFrames(6, kFrame);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(completions, c.completions);
    EXPECT_EQ(t.Position().x, c.finalValue);
  }
}

TEST_F(TweenCallbackSafetyTest, OnCompleteMayChainANewTweenOnTheSameTarget) {
  // A wall's hide: punch, then drop; the drop is started by the punch's completion.
  Transform& t = Make();
  t.SetLocalPosition(Vector3(0, 1, 0));
  bool hidden = false;
  Tweens::PunchScale(t, Vector3(0.2f, 0.2f, 0), 0.5f).OnComplete([&] {
    EXPECT_EQ(t.LocalScale(), Vector3(1));
    Tweens::LocalMove(t, Vector3(0, -5, 0), 0.5f)
        .SetRelative()
        .SetEase(Ease::InBack)
        .OnComplete([&] { hidden = true; });
  });
  world.RunFrames(2, kFrame);
  EXPECT_EQ(Tweens::ActiveCount(), 1);
  world.Step(kFrame);  // the drop takes its first step in the frame after it was made
  EXPECT_FALSE(hidden);
  world.Step(kFrame);
  EXPECT_TRUE(hidden);
  EXPECT_EQ(t.LocalPosition(), Vector3(0, -4, 0));
}

TEST_F(TweenCallbackSafetyTest, KillAllFromACallbackStopsTheRestOfThePassButKeepsLaterTweens) {
  Transform& t = Make();
  int laterSteps = 0, keptSteps = 0, dropped = 0;
  Tweens::DelayedCall(0, [&] {
    Tweens::KillAll();
    Tweens::Float(0, 1, 1, [&](float) { ++keptSteps; });
  });
  Tweens::MoveX(t, 1, 1).OnUpdate([&] { ++laterSteps; });
  Tweens::DelayedCall(0, [&] { ++dropped; });
  world.Step(kFrame);
  EXPECT_EQ(laterSteps, 0);
  EXPECT_EQ(dropped, 0);
  EXPECT_EQ(keptSteps, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 1);
  world.Step(kFrame);
  EXPECT_EQ(keptSteps, 1);
}

TEST_F(TweenCallbackSafetyTest, DestroyingTheTargetFromACallbackEndsItsTweensNextFrame) {
  Transform& t = Make();
  Transform& other = Make("Other");
  int otherSteps = 0;
  Ref<SceneObject> doomed(other.GetSceneObject());
  Tweens::Float(0, 1, 1, [&](float) { world.Destroy(doomed.Get()); });
  Tweens::MoveX(other, 1, 1).OnUpdate([&] { ++otherSteps; });
  Tweens::MoveX(t, 1, 1);
  world.Step(kFrame);  // destroy is deferred: the other tween still steps this frame
  EXPECT_EQ(otherSteps, 1);
  world.RunFrames(4, kFrame);
  EXPECT_EQ(otherSteps, 1);
  EXPECT_EQ(t.Position().x, 1.0f);
}

TEST_F(TweenCallbackSafetyTest, CallbacksThatStartManyTweensDoNotLoseThemselves) {
  // Enough new tweens to move the records while the callback that makes them is running.
  int made = 0, stepsAfterSpawning = 0;
  Tweens::Float(0, 1, 1, [&](float) {
    for (int i = 0; i < 300; ++i) Tweens::Float(0, 1, 1, [](float) {});
    made += 300;
    ++stepsAfterSpawning;
  });
  world.RunFrames(4, kFrame);
  EXPECT_EQ(stepsAfterSpawning, 4);
  // The spawner ran out on frame 4; none of the batches has (the first one ends on frame 5).
  EXPECT_EQ(made, 1200);
  EXPECT_EQ(Tweens::ActiveCount(), 1200);
}

TEST_F(TweenCallbackSafetyTest, KillByTargetFromACallbackCompletesEachTweenOnce) {
  Transform& t = Make();
  int completions = 0;
  Tweens::MoveX(t, 2, 1).OnComplete([&] { ++completions; });
  Tweens::Scale(t, 3.0f, 1).OnComplete([&] {
    ++completions;
    EXPECT_EQ(Tweens::Kill(t, true), 0);  // the other one is already done
  });
  Tweens::DelayedCall(0, [&] { EXPECT_EQ(Tweens::Kill(t, true), 2); });
  world.Step(kFrame);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(t.Position().x, 2.0f);
  EXPECT_EQ(t.LocalScale(), Vector3(3));
}

}  // namespace
}  // namespace Engine
