/*
 * Tests callbacks whose entries name a target and, by string, a method to call on it, next to
 * listeners added from code as lambdas. AddBinding checks method and argument up front and reports
 * a misfit by returning false; Invoke then runs the entries first and the listeners after them.
 * The targets' counters and labels show what was called and with which value. Destroying a target
 * and copying an object tree are covered as well.
 */
#include "engine/data/bound_callback.h"

#include <gtest/gtest.h>

#include "content_test_types.h"

namespace ContentTest {
namespace {

struct CallbackWorld {
  // Members are built before this body runs, so the world and the target exist already; the types
  // are registered before the first component is added.
  CallbackWorld() {
    RegisterTypes();
    target.AddComponent<Counter>();
    target.AddComponent<Probe>();
  }
  World world;
  SceneObject& target = world.CreateObject("Target");
  Counter& counter() { return *target.GetComponent<Counter>(); }
  Probe& probe() { return *target.GetComponent<Probe>(); }
};

TEST(BoundCallbackTest, CallsItsEntriesInOrderThenItsListeners) {
  CallbackWorld w;
  BoundCallback callback;
  std::vector<int> seen;  // the counter's value as each listener sees it
  EXPECT_TRUE(callback.AddBinding(w.target, "Increment"));
  EXPECT_TRUE(callback.AddBinding(w.target, "Add", 10));
  // Increment and Add(10) bring the counter to 11 before a listener sees it; the minus sign in the
  // second listener makes the order of the two visible.
  callback.AddListener([&] { seen.push_back(w.counter().value); });
  callback.AddListener([&] { seen.push_back(-w.counter().value); });
  callback.Invoke();
  EXPECT_EQ(w.counter().added, std::vector<int>{10});
  EXPECT_EQ(seen, (std::vector<int>{11, -11}));
  EXPECT_EQ(callback.BindingCount(), 2);
}

TEST(BoundCallbackTest, RefusesUnknownMethodsAndArgumentsThatDoNotFit) {
  CallbackWorld w;
  BoundCallback callback;
  EXPECT_FALSE(callback.AddBinding(w.target, "Fly"));
  EXPECT_FALSE(callback.AddBinding(w.target, "Add", "lots"));
  // Without an argument of its own a plain callback has nothing to hand to Add(int).
  EXPECT_FALSE(callback.AddBinding(w.target, "Add"));
  EXPECT_EQ(callback.BindingCount(), 0);
  callback.Invoke();
  EXPECT_EQ(w.counter().value, 0);
}

TEST(BoundCallbackTest, OneArgumentEntriesGetTheValueUnlessTheyHaveAConstant) {
  CallbackWorld w;
  BoundCallback1<int> onScore;
  EXPECT_TRUE(onScore.AddBinding(w.target, "Add"));
  EXPECT_TRUE(onScore.AddBinding(w.target, "Add", 100));
  EXPECT_TRUE(onScore.AddBinding(w.target, "Increment"));  // takes nothing, gets nothing
  std::vector<int> heard;
  onScore.AddListener([&](const int& v) { heard.push_back(v); });
  onScore.Invoke(5);
  EXPECT_EQ(w.counter().added, (std::vector<int>{5, 100}));
  // 5 from the invoked value, 100 from the constant and 1 from Increment.
  EXPECT_EQ(w.counter().value, 106);
  EXPECT_EQ(heard, std::vector<int>{5});

  BoundCallback1<std::string> onName;
  EXPECT_FALSE(onName.AddBinding(w.target, "Add"));  // Add takes an int, not the string
  EXPECT_TRUE(onName.AddBinding(w.target, "SetLabel"));
  onName.Invoke("runner");
  EXPECT_EQ(w.probe().label, "runner");
}

TEST(BoundCallbackTest, TargetsObjectsThemselvesAndAssets) {
  CallbackWorld w;
  auto& settings = w.world.Assets().Create<Settings>("Settings");
  BoundCallback callback;
  EXPECT_TRUE(callback.AddBinding(w.target, "SetActive", false));
  EXPECT_TRUE(callback.AddBinding(settings, "Bump"));
  callback.Invoke();
  EXPECT_FALSE(w.target.ActiveSelf());
  EXPECT_EQ(settings.bumps, 1);
}

TEST(BoundCallbackTest, SkipsATargetThatWasDestroyed) {
  CallbackWorld w;
  SceneObject& doomed = w.world.CreateObject("Doomed");
  doomed.AddComponent<Counter>();
  BoundCallback callback;
  ASSERT_TRUE(callback.AddBinding(doomed, "Increment"));
  ASSERT_TRUE(callback.AddBinding(w.target, "Increment"));
  w.world.Destroy(&doomed);
  // A destroyed object lives to the end of its frame, so a step is needed before the target is
  // really gone.
  w.world.Step(0.016f);
  callback.Invoke();
  EXPECT_EQ(w.counter().value, 1);
}

TEST(BoundCallbackTest, ListenersMayAddAndRemoveListenersWhileBeingCalled) {
  BoundCallback callback;
  std::vector<std::string> calls;
  CallbackListenerId second = 0;
  CallbackListenerId first = 0;
  // The lambda captures the ids by reference because they get their values when AddListener
  // returns, after the lambda was made.
  first = callback.AddListener([&] {
    calls.push_back("first");
    callback.RemoveListener(first);
    callback.RemoveListener(second);
    callback.AddListener([&] { calls.push_back("late"); });
  });
  second = callback.AddListener([&] { calls.push_back("second"); });
  callback.AddListener([&] { calls.push_back("third"); });
  callback.Invoke();
  // The second listener is removed before its turn and is not called in this round, while the late
  // one, added during it, waits for the next.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
  calls.clear();
  callback.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"third", "late"}));
  EXPECT_EQ(callback.ListenerCount(), 2);
}

TEST(BoundCallbackTest, ACopyCallsIntoItsOwnObjectsAndLeavesCodeListenersBehind) {
  CallbackWorld w;
  SceneObject& gun = w.world.CreateObject("Gun");
  SceneObject& barrel = w.world.CreateObject("Barrel", &gun.GetTransform());
  barrel.AddComponent<Counter>();
  Probe* probe = gun.AddComponent<Probe>();
  ASSERT_TRUE(probe->onHit.AddBinding(barrel, "Increment"));
  ASSERT_TRUE(probe->onHit.AddBinding(w.target, "Increment"));  // outside the copied tree
  int heard = 0;
  probe->onHit.AddListener([&] { ++heard; });

  // Barrel lies inside the copied tree, so the copy's entry for it is turned to the copied Barrel;
  // the entry for the outside target still points at that same object. Listeners do not come
  // along, which keeps heard at 0.
  SceneObject& copy = w.world.Instantiate(gun);
  Probe* copied = copy.GetComponent<Probe>();
  EXPECT_EQ(copied->onHit.BindingCount(), 2);
  EXPECT_EQ(copied->onHit.ListenerCount(), 0);
  copied->onHit.Invoke();
  EXPECT_EQ(copy.GetTransform().Find("Barrel")->GetSceneObject().GetComponent<Counter>()->value, 1);
  EXPECT_EQ(barrel.GetComponent<Counter>()->value, 0);
  EXPECT_EQ(w.counter().value, 1);
  EXPECT_EQ(heard, 0);
}

}  // namespace
}  // namespace ContentTest
