/*
 * Checks that a FingerHandlerList survives changes made by its own handlers while Invoke is
 * delivering a finger. Handlers dispose themselves or each other, subscribe new ones or clear the
 * list, and write their names into a shared vector, so its contents show who was called and in
 * which order. The last test makes the same kind of check on the handler lists inside an
 * InputSystem.
 */
#include "engine/input/finger_handler_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/fake_input_source.h"
#include "engine/input/finger.h"
#include "engine/input/input_system.h"

namespace {
using namespace Engine;

class FingerHandlerListTest : public ::testing::Test {
 protected:
  Subscription Add(const std::string& name) {
    // The handler outlives this call, so it holds its own copy of the name.
    return list.Subscribe([this, name](Finger&) { calls.push_back(name); });
  }
  FingerHandlerList list;
  Finger finger;
  std::vector<std::string> calls;
};

TEST_F(FingerHandlerListTest, HandlerDisposingItselfIsNotCalledAgain) {
  // Declared ahead of the assignment so that the lambda can capture it by reference; the handler
  // runs only in Invoke, when the handle is already set.
  Subscription self;
  self = list.Subscribe([&](Finger&) {
    calls.push_back("self");
    self.Dispose();
  });
  Subscription after = Add("after");
  list.Invoke(finger);
  list.Invoke(finger);
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "after", "after"}));
  EXPECT_EQ(list.Count(), 1u);
}

TEST_F(FingerHandlerListTest, HandlerDisposedEarlierInTheSameDeliveryIsSkipped) {
  Subscription victim;
  Subscription killer = list.Subscribe([&](Finger&) {
    calls.push_back("killer");
    victim.Dispose();
  });
  // Subscribed after the killer, so its turn in the delivery comes when it is already disposed.
  victim = Add("victim");
  list.Invoke(finger);
  EXPECT_EQ(calls, (std::vector<std::string>{"killer"}));
}

TEST_F(FingerHandlerListTest, HandlerAddedDuringDeliveryHearsOnlyTheNextFinger) {
  Subscription late;
  Subscription adder = list.Subscribe([&](Finger&) {
    calls.push_back("adder");
    // Without this check the second delivery would subscribe another handler and replace the
    // handle of the first.
    if (!late.IsActive()) late = Add("late");
  });
  list.Invoke(finger);
  EXPECT_EQ(calls, (std::vector<std::string>{"adder"}));
  list.Invoke(finger);
  EXPECT_EQ(calls, (std::vector<std::string>{"adder", "adder", "late"}));
}

TEST_F(FingerHandlerListTest, ClearDuringDeliveryStopsItAndDisposingLaterIsHarmless) {
  Subscription clearer = list.Subscribe([&](Finger&) {
    calls.push_back("clearer");
    list.Clear();
  });
  Subscription rest = Add("rest");
  list.Invoke(finger);
  list.Invoke(finger);
  EXPECT_EQ(calls, (std::vector<std::string>{"clearer"}));
  EXPECT_EQ(list.Count(), 0u);
  // Clear has already removed the entries behind these two handles. Disposing them must not
  // disturb the list, which still has to accept and call a new handler.
  rest.Dispose();
  clearer.Dispose();
  Subscription fresh = Add("fresh");
  list.Invoke(finger);
  EXPECT_EQ(calls, (std::vector<std::string>{"clearer", "fresh"}));
}

TEST_F(FingerHandlerListTest, SubscriptionOutlivingTheListDisposesSafely) {
  Subscription s;
  {
    FingerHandlerList shortLived;
    s = shortLived.Subscribe([](Finger&) {});
  }
  // The list is already destroyed here, so the handle must not reach into it and simply becomes
  // inactive.
  s.Dispose();
  EXPECT_FALSE(s.IsActive());
}

// The main scene reload drops every finger-down and finger-up handler, whoever registered
// them, while handlers of finger updates keep running.
TEST(InputHandlerClearTest, ClearDropsDownAndUpHandlersButKeepsUpdates) {
  World world;
  FakeInputSource source;
  world.Input().SetSource(&source);
  int downs = 0, ups = 0, updates = 0;
  Subscription d = world.Input().OnFingerDown([&](Finger&) { ++downs; });
  Subscription u = world.Input().OnFingerUp([&](Finger&) { ++ups; });
  Subscription m = world.Input().OnFingerUpdate([&](Finger&) { ++updates; });
  world.Input().ClearFingerDownAndUpHandlers();
  source.Drag(0, {0, 0}, {10, 0}, 1);
  // The drag fills these three frames with a press, one move and a release, and each gives one
  // update.
  world.RunFrames(3, 0.02f);
  EXPECT_EQ(downs, 0);
  EXPECT_EQ(ups, 0);
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(world.Input().FingerDownHandlerCount(), 0u);
}

}  // namespace
