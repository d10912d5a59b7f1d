#include "engine/tween/tween_system.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/transform.h"
#include "tween_test_support.h"

namespace Engine {
namespace {

using TweenSystemTest = TweenFixture;

TEST_F(TweenSystemTest, ValueCallbackSeesEveryStepAndOnCompleteRunsOnceAfterTheLast) {
  std::vector<float> values;
  int updates = 0, completions = 0;
  Tweens::Float(0, 2, 1.0f, [&](float v) { values.push_back(v); })
      .SetEase(Ease::Linear)
      .OnUpdate([&] {
        ++updates;
        EXPECT_EQ(completions, 0);
      })
      .OnComplete([&] { ++completions; });
  world.RunFrames(6, kFrame);
  EXPECT_EQ(values, (std::vector<float>{0.5f, 1.0f, 1.5f, 2.0f}));
  EXPECT_EQ(updates, 4);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenSystemTest, FramesThatSumToTheDurationEndOnTheExactEndValue) {
  // Fifty frames of 0.02 s add up to a hair less than 1 in floats.
  int steps = 0;
  float last = 0;
  Tweens::Float(0, 3, 1.0f, [&](float v) {
    ++steps;
    last = v;
  });
  world.RunFrames(52, 0.02f);
  EXPECT_EQ(steps, 50);
  EXPECT_EQ(last, 3.0f);
}

TEST_F(TweenSystemTest, NewTweensUseTheDefaultEaseOutQuad) {
  Transform& t = Make();
  Tweens::Move(t, Vector3(4, 0, 0), 1.0f);
  world.RunFrames(2, kFrame);
  ExpectNear(t.Position(), Vector3(3, 0, 0));  // OutQuad(0.5) = 0.75
}

TEST_F(TweenSystemTest, DelayWaitsThenReadsTheStartValue) {
  Transform& t = Make();
  Tween tween = Tweens::Move(t, Vector3(10, 0, 0), 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  world.Step(kFrame);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_FALSE(tween.IsPlaying());
  EXPECT_EQ(tween.Elapsed(), 0.0f);
  // Something else moves the object while the tween waits: the tween starts from there.
  t.SetPosition(Vector3(2, 0, 0));
  world.Step(kFrame);
  EXPECT_TRUE(tween.IsPlaying());
  ExpectNear(t.Position(), Vector3(2, 0, 0));
  world.Step(kFrame);
  ExpectNear(t.Position(), Vector3(4, 0, 0));
  EXPECT_FLOAT_EQ(tween.Elapsed(), 0.25f);
}

TEST_F(TweenSystemTest, TimeLeftOverFromTheDelayGoesIntoTheTween) {
  std::vector<float> values;
  Tweens::Float(0, 1, 1.0f, [&](float v) { values.push_back(v); })
      .SetEase(Ease::Linear)
      .SetDelay(0.375f);
  world.RunFrames(2, kFrame);
  EXPECT_EQ(values, (std::vector<float>{0.125f}));
}

TEST_F(TweenSystemTest, SpeedBasedTweensTakeDistanceOverSpeed) {
  struct Case {
    const char* name;
    std::function<Tween(Transform&)> make;
    int frames;  // of kFrame until done
  };
  const std::vector<Case> cases = {
      {"move 6 units at 2/s", [](Transform& t) { return Tweens::Move(t, Vector3(0, 6, 0), 2); },
       12},
      {"scale by 1 at 1/s", [](Transform& t) { return Tweens::Scale(t, Vector3(2, 1, 1), 1); }, 4},
      {"turn 90 degrees at 90/s",
       [](Transform& t) { return Tweens::LocalRotate(t, Vector3(0, 90, 0), 90); }, 4},
      {"float 10 at 5/s", [](Transform&) { return Tweens::Float(0, 10, 5, [](float) {}); }, 8},
      {"zero distance", [](Transform& t) { return Tweens::MoveZ(t, 0, 3); }, 1},
      {"zero speed", [](Transform& t) { return Tweens::Move(t, Vector3(1, 0, 0), 0); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform& t = Make();
    int completions = 0;
    c.make(t).SetSpeedBased().SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    world.RunFrames(c.frames - 1, kFrame);
    EXPECT_EQ(completions, 0);
    world.Step(kFrame);
    EXPECT_EQ(completions, 1);
  }
}

TEST_F(TweenSystemTest, SpeedIsMeasuredFromWhereTheTweenStarts) {
  Transform& t = Make();
  int completions = 0;
  Tweens::MoveZ(t, 4, 2).SetSpeedBased().SetDelay(kFrame).OnComplete([&] { ++completions; });
  t.SetPosition(Vector3(0, 0, 3));  // one unit left when the delay ends: half a second
  world.RunFrames(2, kFrame);
  EXPECT_EQ(completions, 0);
  world.Step(kFrame);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenSystemTest, KillWithOrWithoutCompleting) {
  struct Case {
    bool complete;
    float x;
    int completions;
  };
  for (const Case c : {Case{false, 2.0f, 0}, Case{true, 8.0f, 1}}) {
    SCOPED_TRACE(c.complete);
    Transform& t = Make();
    int completions = 0;
    Tween tween = Tweens::Move(t, Vector3(8, 0, 0), 1.0f).SetEase(Ease::Linear).OnComplete([&] {
      ++completions;
    });
    world.Step(kFrame);
    tween.Kill(c.complete);
    EXPECT_FALSE(tween.IsActive());
    tween.Kill(true);  // already dead: nothing
    world.RunFrames(4, kFrame);
    ExpectNear(t.Position(), Vector3(c.x, 0, 0));
    EXPECT_EQ(completions, c.completions);
  }
  Tween().Kill(true);  // the empty handle is inert
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenSystemTest, CompletingATweenStillInItsDelayJumpsFromItsCurrentValue) {
  Transform& t = Make();
  t.SetLocalPosition(Vector3(1, 1, 1));
  Tween tween = Tweens::LocalMove(t, Vector3(0, 2, 0), 1.0f).SetRelative().SetDelay(5);
  tween.Kill(true);
  ExpectNear(t.LocalPosition(), Vector3(1, 3, 1));
}

TEST_F(TweenSystemTest, AStaleHandleDoesNotReachTheTweenThatReusedItsSlot) {
  Tween first = Tweens::Float(0, 1, 0, [](float) {});
  world.Step(kFrame);
  EXPECT_FALSE(first.IsActive());
  Tween second = Tweens::Float(0, 1, 1, [](float) {});
  first.Kill();
  first.SetDelay(10).OnComplete([] { FAIL() << "the old handle reached the new tween"; });
  EXPECT_TRUE(second.IsActive());
  EXPECT_FALSE(first == second);
  world.RunFrames(5, kFrame);
}

TEST_F(TweenSystemTest, KillByTargetCountsTweensOnItAndLinkedToIt) {
  Transform& a = Make("A");
  Transform& b = Make("B");
  Tweens::Move(a, Vector3(1, 0, 0), 1);
  Tweens::Scale(a, 2.0f, 1);
  Tweens::Float(0, 1, 1, [](float) {}).SetLink(a);
  Tweens::DelayedCall(1, [] {}).SetLink(a);
  Tween onB = Tweens::Move(b, Vector3(1, 0, 0), 1);
  EXPECT_EQ(Tweens::Kill(a), 4);
  EXPECT_EQ(Tweens::Kill(a), 0);
  EXPECT_EQ(Tweens::ActiveCount(), 1);
  EXPECT_TRUE(onB.IsActive());
}

TEST_F(TweenSystemTest, ATweenOnADestroyedObjectStopsSilently) {
  struct Case {
    const char* name;
    bool destroyParent;  // the target is a child of the destroyed object
    bool linked;         // a float tween linked to the object
  };
  for (const Case c : {Case{"own object", false, false}, Case{"parent", true, false},
                       Case{"linked float", false, true}}) {
    SCOPED_TRACE(c.name);
    Transform& root = Make("Root");
    Transform& child = Make("Child", &root);
    Transform& target = c.destroyParent ? child : root;
    int completions = 0, steps = 0;
    Tween tween = c.linked ? Tweens::Float(0, 1, 1, [&](float) { ++steps; }).SetLink(target)
                           : Tweens::Scale(target, 3.0f, 1).OnUpdate([&] { ++steps; });
    tween.OnComplete([&] { ++completions; });
    world.Step(kFrame);
    world.Destroy(&root.GetSceneObject());
    world.Step(kFrame);  // the destroy is flushed at the end of this frame
    EXPECT_EQ(steps, 2);
    world.RunFrames(6, kFrame);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
  }
}

// Set after the tween started, mid-cycle, and for every kind of transform tween.
TEST_F(TweenSystemTest, AMovingTweenStopsWithItsLinkWhileItsTargetLives) {
  Transform& target = Make("Target");
  Transform& link = Make("Link");
  Tween tweens[] = {Tweens::Move(target, Vector3(10, 0, 0), 1).SetEase(Ease::Linear),
                    Tweens::Rotate(target, Vector3(0, 90, 0), 1), Tweens::Scale(target, 3.0f, 1),
                    Tweens::PunchPosition(target, Vector3(1), 1)};
  world.Step(kFrame);
  for (Tween& t : tweens) t.SetLink(link);
  world.Step(kFrame);
  world.Destroy(&link.GetSceneObject());
  world.Step(kFrame);  // the destroy is flushed at the end of this frame
  const Vector3 position = target.LocalPosition();
  const Vector3 scale = target.LocalScale();
  world.RunFrames(6, kFrame);
  EXPECT_EQ(target.LocalPosition(), position);
  EXPECT_EQ(target.LocalScale(), scale);
  for (const Tween& t : tweens) EXPECT_FALSE(t.IsActive());
}

// Set mid-cycle on a moving tween, whose link then goes while it is still mid-cycle.
TEST_F(TweenSystemTest, ALinkSetWhileAMoveTweenPlaysStopsItMidCycle) {
  Transform& target = Make();
  Transform& link = Make("Link");
  Tween tween = Tweens::Move(target, Vector3(10, 0, 0), 4).SetEase(Ease::Linear);
  world.RunFrames(2, kFrame);
  tween.SetLink(link);
  world.Destroy(&link.GetSceneObject());
  world.Step(kFrame);  // the destroy is flushed at the end of this frame
  const Vector3 position = target.LocalPosition();
  world.RunFrames(3, kFrame);
  EXPECT_EQ(target.LocalPosition(), position);
  EXPECT_FALSE(tween.IsActive());
}

// Set mid-cycle on a moving tween, which until then took the pass's short step.
TEST_F(TweenSystemTest, AnOnUpdateSetWhileTheTweenPlaysRunsAfterEveryLaterStep) {
  Transform& target = Make();
  Tween tween = Tweens::Move(target, Vector3(4, 0, 0), 2).SetEase(Ease::Linear);
  world.RunFrames(2, kFrame);
  std::vector<float> seen;
  tween.OnUpdate([&] { seen.push_back(target.LocalPosition().x); });
  world.RunFrames(3, kFrame);
  EXPECT_EQ(seen, (std::vector<float>{1.5f, 2.0f, 2.5f}));
}

// The Flash curves play at most 1000 flashes; a larger count plays as that many.
TEST_F(TweenSystemTest, AFlashCountPlaysAsTheCurvesClampIt) {
  const int counts[] = {-3, 0, 2, 1000, 1001, 70000, 1 << 30};
  std::vector<Transform*> targets;
  for (const int flashes : counts) {
    Transform& t = Make();
    targets.push_back(&t);
    Tweens::MoveX(t, 1, 3).SetEase(Ease::InFlash, flashes);
  }
  world.RunFrames(3, kFrame);  // 0.75 s of 3
  for (size_t i = 0; i < targets.size(); ++i) {
    EXPECT_EQ(targets[i]->LocalPosition().x, EvaluateFlash(Ease::InFlash, 0.25f, counts[i]))
        << counts[i] << " flashes";
  }
}

TEST_F(TweenSystemTest, UnscaledTweensAndDelayedCallsKeepGoingAtTimeScaleZero) {
  Transform& scaled = Make("Scaled");
  Transform& unscaled = Make("Unscaled");
  int realCalls = 0, gameCalls = 0;
  Tweens::MoveX(scaled, 1, 1).SetEase(Ease::Linear);
  Tweens::MoveX(unscaled, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
  Tweens::DelayedCall(0.5f, [&] { ++realCalls; });
  Tweens::DelayedCall(
      0.5f, [&] { ++gameCalls; }, false);
  world.GetTime().timeScale = 0;
  world.Step(kFrame);
  EXPECT_EQ(realCalls, 0);
  world.Step(kFrame);
  EXPECT_EQ(realCalls, 1);
  world.RunFrames(4, kFrame);
  EXPECT_EQ(realCalls, 1);
  EXPECT_EQ(gameCalls, 0);
  EXPECT_EQ(scaled.Position().x, 0.0f);
  EXPECT_EQ(unscaled.Position().x, 1.0f);
}

TEST_F(TweenSystemTest, AZeroSecondDelayedCallRunsAtTheNextUpdateNotInsideTheCaller) {
  int calls = 0;
  Tween call = Tweens::DelayedCall(0, [&] { ++calls; });
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(call.IsActive());
  EXPECT_FALSE(call.IsPlaying());
  world.Step(0);  // even a frame of no time runs it
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(call.IsActive());
  world.RunFrames(2, kFrame);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenSystemTest, CallsScheduledFromCallbacksRunOnALaterUpdate) {
  struct Case {
    const char* name;
    std::function<void(std::function<void()>)> schedule;  // runs the callback from a tween
  };
  const std::vector<Case> cases = {
      {"delayed call", [](auto cb) { Tweens::DelayedCall(0, std::move(cb)); }},
      {"on complete",
       [](auto cb) { Tweens::Float(0, 1, 0, [](float) {}).OnComplete(std::move(cb)); }},
      {"on update", [](auto cb) { Tweens::Float(0, 1, 1, [](float) {}).OnUpdate(std::move(cb)); }},
      {"value callback", [](auto cb) { Tweens::Float(0, 1, 1, [cb](float) { cb(); }); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint64_t> ranAt;
    bool scheduled = false;
    c.schedule([&] {
      if (scheduled) return;
      scheduled = true;
      Tweens::DelayedCall(0, [&] { ranAt.push_back(world.GetTime().frameCount); });
    });
    world.Step(kFrame);
    const uint64_t scheduledIn = world.GetTime().frameCount;
    EXPECT_TRUE(ranAt.empty());
    world.RunFrames(5, kFrame);
    EXPECT_EQ(ranAt, std::vector<uint64_t>{scheduledIn + 1});
    Tweens::KillAll();
  }
}

TEST_F(TweenSystemTest, KillAllDropsDelayedCallsAndCompletesTweensOnlyWhenAsked) {
  struct Case {
    bool complete;
    float x;
    int completions;
  };
  for (const Case c : {Case{false, 0.0f, 0}, Case{true, 5.0f, 1}}) {
    SCOPED_TRACE(c.complete);
    Transform& t = Make();
    int calls = 0, completions = 0;
    Tweens::DelayedCall(0, [&] { ++calls; });
    Tweens::DelayedCall(1, [&] { ++calls; });
    Tweens::MoveX(t, 5, 1).SetDelay(1).OnComplete([&] { ++completions; });
    Tweens::KillAll(c.complete);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    world.RunFrames(8, kFrame);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(completions, c.completions);
    EXPECT_EQ(t.Position().x, c.x);
  }
}

TEST_F(TweenSystemTest, LoopsRestartOrYoyoAndCompleteOnceAtTheEnd) {
  struct Case {
    LoopType type;
    std::vector<float> values;
  };
  const Case cases[] = {
      {LoopType::Restart, {0.5f, 0.0f, 0.5f, 1.0f}},
      {LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f}},
  };
  for (const Case& c : cases) {
    std::vector<float> values;
    int completions = 0;
    Tweens::Float(0, 1, 0.5f, [&](float v) { values.push_back(v); })
        .SetEase(Ease::Linear)
        .SetLoops(2, c.type)
        .OnComplete([&] { ++completions; });
    world.RunFrames(6, kFrame);
    EXPECT_EQ(values, c.values);
    EXPECT_EQ(completions, 1);
  }
  int steps = 0;
  Tween forever = Tweens::Float(0, 1, 0.5f, [&](float) { ++steps; }).SetLoops(-1);
  world.RunFrames(40, kFrame);
  EXPECT_TRUE(forever.IsActive());
  EXPECT_EQ(steps, 40);
  EXPECT_FLOAT_EQ(forever.Elapsed(), 10.0f);
}

// Stretches of one ease, then a different ease at every tween.
Ease MixedEase(int i) {
  return static_cast<Ease>(i < 150 ? (i / 4) % kEaseCount : (i * 3) % kEaseCount);
}

TEST_F(TweenSystemTest, ManyTweensOfMixedEasesEachLandOnTheirOwnCurve) {
  // More tweens than the pass queues at once, some of them mirrored by a yoyo and some
  // flashing more than once.
  constexpr int kCount = 300;
  std::vector<Transform*> targets;
  for (int i = 0; i < kCount; ++i) {
    targets.push_back(&Make());
    Tween tween = Tweens::Move(*targets.back(), Vector3(static_cast<float>(i + 1), 0, 0), 0.5f)
                      .SetEase(MixedEase(i), 1 + i % 3);
    if (i % 2 == 1) tween.SetLoops(-1, LoopType::Yoyo);
  }
  // 0.375 s: every tween three quarters of the way; 0.625 s: the yoyos a quarter of the way
  // back, the others ended.
  const float expected[][2] = {{0.75f, 0.75f}, {0.75f, 1.0f}};
  for (int check = 0; check < 2; ++check) {
    world.RunFrames(check == 0 ? 3 : 2, 0.125f);
    for (int i = 0; i < kCount; ++i) {
      const float progress = expected[check][i % 2 == 1 ? 0 : 1];
      const float eased = EvaluateFlash(MixedEase(i), progress, 1 + i % 3);
      EXPECT_EQ(targets[static_cast<size_t>(i)]->Position().x, static_cast<float>(i + 1) * eased)
          << "tween " << i << ", " << EaseName(MixedEase(i)) << ", check " << check;
    }
  }
}

// Queues of sixteen Elastic tweens, nearly all of one ease: the odd one out sits in the first
// half of each queue and in the second.
TEST_F(TweenSystemTest, AQueueOfMostlyOneEaseLandsTheOddOnesOnTheirOwnCurve) {
  auto easeOf = [](int i) {
    return i % 16 == 3 || i % 16 == 12 ? Ease::OutElastic : Ease::InElastic;
  };
  constexpr int kCount = 48;
  std::vector<Transform*> targets;
  for (int i = 0; i < kCount; ++i) {
    targets.push_back(&Make());
    Tweens::Move(*targets.back(), Vector3(static_cast<float>(i + 1), 0, 0), 1).SetEase(easeOf(i));
  }
  world.RunFrames(3, 0.125f);
  for (int i = 0; i < kCount; ++i) {
    EXPECT_EQ(targets[static_cast<size_t>(i)]->Position().x,
              static_cast<float>(i + 1) * Evaluate(easeOf(i), 0.375f))
        << "tween " << i;
  }
}

TEST_F(TweenSystemTest, UndeclaredEasesMoveLinearlyBetweenDeclaredOnes) {
  // Eases outside the declared ones, next to each other and between declared ones, each ease
  // as Evaluate eases them.
  const Ease eases[] = {static_cast<Ease>(kEaseCount),     Ease::InQuad, static_cast<Ease>(200),
                        static_cast<Ease>(kEaseCount + 1), Ease::Linear, Ease::InQuad};
  std::vector<Transform*> targets;
  for (const Ease ease : eases) {
    targets.push_back(&Make());
    Tweens::Move(*targets.back(), Vector3(4, 0, 0), 1.0f).SetEase(ease);
  }
  world.RunFrames(3, kFrame);
  for (size_t i = 0; i < targets.size(); ++i)
    EXPECT_EQ(targets[i]->Position().x, 4 * Evaluate(eases[i], 0.75f)) << "tween " << i;
}

TEST_F(TweenSystemTest, TweensAfterACallbackThatGrowsTheTablesKeepTheirPlace) {
  // On the second frame a value callback starts more tweens than the tables hold, which moves
  // the records; the move after it, with the same ease and in the middle of its cycle, must
  // still take that frame's step and every one after.
  Transform& moved = Make();
  int calls = 0;
  Tweens::Float(0, 1, 10.0f, [&](float) {
    if (++calls == 2) {
      for (int i = 0; i < 600; ++i) Tweens::DelayedCall(5.0f, [] {});
    }
  }).SetEase(Ease::Linear);
  Tweens::Move(moved, Vector3(4, 0, 0), 1.0f).SetEase(Ease::Linear);
  world.RunFrames(3, kFrame);
  EXPECT_EQ(moved.Position(), Vector3(3, 0, 0));
}

TEST_F(TweenSystemTest, TweensStepInTheOrderTheyWereMade) {
  // Two tweens on one position, the second with a shorter curve and ending on the third frame:
  // the second one's value is the one that stays, in the middle of it and at its end, and its
  // completion sees it there.
  Transform& both = Make();
  Tweens::Move(both, Vector3(8, 0, 0), 1.0f).SetEase(Ease::OutElastic);
  Vector3 atCompletion(-1);
  Tweens::Move(both, Vector3(0, 4, 0), 0.75f).SetEase(Ease::InQuad).OnComplete([&] {
    atCompletion = both.Position();
  });
  // A callback after a plain tween sees it already stepped in the same frame.
  Transform& moved = Make();
  Tweens::Move(moved, Vector3(4, 0, 0), 1.0f).SetEase(Ease::InOutElastic);
  std::vector<float> seen;
  Tweens::Float(0, 1, 1.0f, [&](float) { seen.push_back(moved.Position().x); });
  world.RunFrames(2, kFrame);
  // The first frame moves the first tween's target to x0 and the second starts there.
  const float x0 = 8 * Evaluate(Ease::OutElastic, 0.25f);
  const float e = Evaluate(Ease::InQuad, static_cast<float>(0.5 / 0.75));
  ExpectNear(both.Position(), Vector3(x0 - x0 * e, 4 * e, 0));
  world.Step(kFrame);
  EXPECT_EQ(both.Position(), Vector3(0, 4, 0));
  EXPECT_EQ(atCompletion, Vector3(0, 4, 0));
  std::vector<float> movedX;
  for (const float t : {0.25f, 0.5f, 0.75f}) movedX.push_back(4 * Evaluate(Ease::InOutElastic, t));
  EXPECT_EQ(seen, movedX);
}

}  // namespace
}  // namespace Engine
