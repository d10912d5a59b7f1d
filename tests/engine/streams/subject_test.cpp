/*
 * Checks which subscribers hear an item when handles are added, disposed or cleared, including
 * from inside a callback while OnNext is still delivering. A Subject calls its subscribers in
 * subscription order, and a Subscription handle is what ends one of them. The World tests apply
 * the same handles to object lifetime, per-frame updates and timers, where nothing fires until the
 * world is stepped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/streams/subject.h"

namespace {
using namespace Engine;

TEST(Subject, DeliversInSubscriptionOrderAndNotToEarlierItems) {
  Subject<int> s;
  s.OnNext(1);
  std::vector<int> got;
  Subscription a = s.Subscribe([&](const int& v) { got.push_back(v * 10); });
  Subscription b = s.Subscribe([&](const int& v) { got.push_back(v * 100); });
  s.OnNext(2);
  EXPECT_EQ(got, (std::vector<int>{20, 200}));
}

TEST(Subject, DisposeDuringDeliveryStopsAtOnceAndAddedSubscribersWaitForTheNextItem) {
  Subject<int> s;
  std::vector<std::string> got;
  // Declared before the first subscription so that its callback can capture them by reference;
  // both are inactive until assigned.
  Subscription second;
  Subscription late;
  Subscription first = s.Subscribe([&](const int& v) {
    got.push_back("first" + std::to_string(v));
    second.Dispose();  // later in this same delivery: must not be called
    // Without this guard item 2 would replace the late subscription with a new one, which would
    // then miss that item.
    if (!late.IsActive())
      late = s.Subscribe([&](const int& w) { got.push_back("late" + std::to_string(w)); });
  });
  second = s.Subscribe([&](const int&) { got.push_back("second"); });
  s.OnNext(1);
  s.OnNext(2);
  EXPECT_EQ(got, (std::vector<std::string>{"first1", "first2", "late2"}));
}

TEST(Subject, ASubscriberMayDisposeItselfAndRaiseAgain) {
  Subject<int> s;
  int calls = 0;
  Subscription self;
  self = s.Subscribe([&](const int& v) {
    ++calls;
    self.Dispose();
    if (v == 1) s.OnNext(2);  // nested: nobody left to hear it
  });
  s.OnNext(1);
  s.OnNext(3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(s.SubscriberCount(), 0u);
}

TEST(Subject, DisposeIsIdempotentAndSafeAfterTheSubjectIsGone) {
  Subscription sub;
  {
    Subject<int> s;
    sub = s.Subscribe([](const int&) {});
    sub.Dispose();
    sub.Dispose();
    // This one is left live on purpose, so the subject is destroyed while the handle still refers
    // to it.
    sub = s.Subscribe([](const int&) {});
  }
  sub.Dispose();
  EXPECT_FALSE(sub.IsActive());
}

TEST(Streams, AddToEndsTheSubscriptionWithTheObjectButNotWhileItIsInactive) {
  World world;
  Subject<Unit> channel;
  int calls = 0;
  SceneObject& o = world.CreateObject("listener");
  // The handle is a temporary, and dropping a handle ends its subscription, so only AddTo keeps
  // this one alive past the statement.
  channel.Subscribe([&](const Unit&) { ++calls; }).AddTo(o);
  o.SetActive(false);
  channel.OnNext({});
  EXPECT_EQ(calls, 1) << "an inactive object keeps receiving";
  world.Destroy(&o);
  // Destroy is deferred; a step of zero seconds carries it out before the next item.
  world.Step(0);
  channel.OnNext({});
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(channel.SubscriberCount(), 0u);
}

TEST(Streams, WhereFiltersAndEveryUpdateFiresOncePerFrame) {
  World world;
  int frames = 0, even = 0;
  Subscription all = world.EveryUpdate().Subscribe([&] { ++frames; });
  Subscription filtered =
      world.EveryUpdate().Where([&] { return world.GetTime().frameCount % 2 == 0; }).Subscribe([&] {
        ++even;
      });
  world.RunFrames(6, 0.016f);
  EXPECT_EQ(frames, 6);
  // Any six consecutive frame counts hold three even ones, whatever the first is.
  EXPECT_EQ(even, 3);
  filtered.Dispose();
  world.RunFrames(2, 0.016f);
  EXPECT_EQ(even, 3);
}

TEST(Timers, FireInGameTimeKeepPhaseAndStopWhenDisposed) {
  World world;
  std::vector<int64_t> ticks;
  Subscription every =
      world.Timer(1.0f, 1.0f).Subscribe([&](const int64_t& n) { ticks.push_back(n); });
  // Ticks fall due at 1, 2 and 3 s; stopping half a period later keeps float rounding from
  // changing the count.
  world.RunFrames(35, 0.1f);  // 3.5 s
  EXPECT_EQ(ticks, (std::vector<int64_t>{0, 1, 2}));
  world.GetTime().timeScale = 0;
  world.RunFrames(20, 0.1f);
  EXPECT_EQ(ticks.size(), 3u) << "timers follow the game's time scale";
  // Time runs again before the dispose, so the silence that follows can only come from the
  // dispose.
  world.GetTime().timeScale = 1;
  every.Dispose();
  world.RunFrames(20, 0.1f);
  EXPECT_EQ(ticks.size(), 3u);
  int once = 0;
  Subscription single = world.Timer(0.25f).Subscribe([&](const int64_t&) { ++once; });
  world.RunFrames(10, 0.1f);
  EXPECT_EQ(once, 1);
}

}  // namespace

namespace {
using namespace Engine;

TEST(Subject, ClearDuringADeliveryStopsItAtOnceAndLeavesHandlesHarmless) {
  Subject<int> s;
  std::vector<int> got;
  Subscription a = s.Subscribe([&](const int& v) {
    got.push_back(v);
    s.Clear();
  });
  Subscription b = s.Subscribe([&](const int& v) { got.push_back(v * 10); });
  s.OnNext(1);
  s.OnNext(2);
  EXPECT_EQ(got, (std::vector<int>{1}));
  EXPECT_EQ(s.SubscriberCount(), 0u);
  // Disposing handles that Clear already ended must leave the subject usable: c still turns 3 into
  // 300.
  a.Dispose();
  b.Dispose();
  Subscription c = s.Subscribe([&](const int& v) { got.push_back(v * 100); });
  s.OnNext(3);
  EXPECT_EQ(got, (std::vector<int>{1, 300}));
}

}  // namespace
