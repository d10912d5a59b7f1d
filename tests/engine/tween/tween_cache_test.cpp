// Clearing the tween records between scenes: memory goes back, old handles stay harmless, and
// nothing is cleared while a tween could still need its record.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/transform.h"
#include "support/allocation_counter.h"
#include "tween_test_support.h"

namespace Engine {
namespace {

using TweenCacheTest = TweenFixture;

// However a tween ends, its slot is reused: a steady stream of short tweens keeps the table at
// its high-water mark, also when nothing died in the pass before or a kill came between frames.
TEST_F(TweenCacheTest, EveryWayOfEndingHandsTheSlotBackForReuse) {
  struct Ending {
    const char* name;
    void (*end)(World&, Tween&);
  };
  const Ending endings[] = {
      {"finishes", [](World& w, Tween&) { w.RunFrames(5, kFrame); }},
      {"killed between frames", [](World&, Tween& t) { t.Kill(); }},
      {"completed by a kill", [](World&, Tween& t) { t.Kill(true); }},
      {"killed from another's callback",
       [](World& w, Tween& t) {
         w.Tweens().DelayedCall(0, [t]() mutable { t.Kill(); });
         w.RunFrames(2, kFrame);
       }},
      {"target destroyed",
       [](World& w, Tween&) {
         for (const auto& o : w.Objects())
           if (o && o->Name() == "Target" && !o->IsDestroyed()) w.Destroy(o.get());
       }},
  };
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.name);
    World w;
    size_t highWater = 0;
    for (int round = 0; round < 4; ++round) {
      Transform& t = w.CreateObject("Target").GetTransform();
      Tween tween = w.Tweens().Move(t, Vector3(1, 0, 0), 0.5f);
      // Frames in which no tween dies, then the ending, then a frame to settle.
      w.Step(kFrame);
      ending.end(w, tween);
      w.RunFrames(2, kFrame);
      EXPECT_FALSE(tween.IsActive());
      if (round == 0) highWater = w.Tweens().CachedRecordCount();
      EXPECT_EQ(w.Tweens().CachedRecordCount(), highWater);
    }
  }
}

// A level's bursts of tweens (a volley of bullets, a shower of coins) come from tables sized up
// front, in a fresh world and again after a scene change cleared them.
TEST_F(TweenCacheTest, BurstsOfTweensAfterAStartOrAClearAllocateNothing) {
  std::vector<Transform*> targets;
  for (int i = 0; i < 300; ++i) targets.push_back(&Make());
  world.Step(kFrame);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "fresh world" : "after a clear");
    const uint64_t allocations = ::Testing::AllocationsDuring([&] {
      for (Transform* t : targets) Tweens().Move(*t, Vector3(1, 0, 0), 0.5f);
      // Some start inside a pass, where they wait aside until it ends.
      Tweens().Move(*targets[0], Vector3(2, 0, 0), 0.1f).OnComplete([this, &targets] {
        for (int i = 0; i < 100; ++i) Tweens().Move(*targets[static_cast<size_t>(i)], {}, 0.1f);
      });
      world.RunFrames(3, kFrame);
    });
    EXPECT_EQ(allocations, 0u);
    Tweens().KillAll();
    Tweens().ClearCachedTweens();
  }
}

// The callbacks of a thrown ball or a coin flight capture a few refs and points: started in
// play, they stay off the heap.
TEST_F(TweenCacheTest, CallbacksCapturingAFewRefsAndPointsAllocateNothing) {
  Transform& t = Make();
  world.Step(kFrame);
  const Ref<Transform> thrown(&t);
  const Vector3 start(1, 2, 3), end(4, 5, 6), control(7, 8, 9);
  int completed = 0;
  const uint64_t allocations = ::Testing::AllocationsDuring([&] {
    Tweens()
        .Float(0, 1, 0.5f,
               [thrown, start, end, control](float e) {
                 if (Transform* b = thrown.Get())
                   b->SetPosition(start + (end - start) * e + control * 0.0f);
               })
        .OnComplete([thrown, start, &completed] { completed += thrown.Get() && start.x > 0; })
        .OnUpdate([thrown, end] { (void)thrown.Get(); });
    Tweens().DelayedCall(0.25f, [thrown, start, end, &completed] { completed += 1; });
    world.RunFrames(4, kFrame);
  });
  EXPECT_EQ(allocations, 0u);
  EXPECT_EQ(completed, 2);
  ExpectNear(t.Position(), Vector3(4, 5, 6));
}

TEST_F(TweenCacheTest, AfterKillAllTheRecordsGoAndAnOldHandleNeverReachesANewTween) {
  Transform& t = Make();
  Tween old = Tweens::Move(t, Vector3(4, 0, 0), 1.0f);
  for (int i = 0; i < 20; ++i) Tweens::DelayedCall(5, [] {});
  Tweens().KillAll();
  Tweens().ClearCachedTweens();
  EXPECT_EQ(Tweens().CachedRecordCount(), 0u);

  // The new tween takes slot 0 again, where the old handle pointed.
  Tween fresh = Tweens::Move(t, Vector3(0, 0, 8), 1.0f);
  EXPECT_FALSE(old.IsActive());
  old.Kill();
  EXPECT_TRUE(fresh.IsActive());
  world.RunFrames(5, kFrame);
  ExpectNear(t.Position(), Vector3(0, 0, 8));
}

TEST_F(TweenCacheTest, KeepsTheRecordsWhileATweenIsAliveOrACallbackRuns) {
  Transform& t = Make();
  Tween running = Tweens::Move(t, Vector3(4, 0, 0), 1.0f);
  Tweens().ClearCachedTweens();
  EXPECT_TRUE(running.IsActive());

  // A scene change asked for from inside a delayed call: the call's own record is in use.
  bool cleared = false;
  Tweens::DelayedCall(0, [&] {
    Tweens().KillAll();
    Tweens().ClearCachedTweens();
    cleared = Tweens().CachedRecordCount() == 0;
  });
  world.RunFrames(2, kFrame);
  EXPECT_FALSE(cleared);
  EXPECT_FALSE(running.IsActive());
  Tweens().ClearCachedTweens();
  EXPECT_EQ(Tweens().CachedRecordCount(), 0u);
}

}  // namespace
}  // namespace Engine
