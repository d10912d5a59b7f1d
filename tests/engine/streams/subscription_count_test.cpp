// The count of live subscriptions that leak checks rely on: every way a subscription ends takes
// it off, and handing a handle on does not count it twice.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/streams/subject.h"

namespace Engine {
namespace {

struct EndCase {
  const char* name;
  std::function<void(World&, Subscription&, SceneObject&)> end;
};

class SubscriptionCount : public ::testing::TestWithParam<EndCase> {};

TEST_P(SubscriptionCount, EndsExactlyOnce) {
  World world;
  Subject<int> subject;
  SceneObject& owner = world.CreateObject("Owner");
  const int64_t before = Subscription::LiveCount();
  Subscription handle = subject.Subscribe([](const int&) {});
  Subscription moved = std::move(handle);  // moving hands the one subscription on
  EXPECT_EQ(Subscription::LiveCount(), before + 1);
  GetParam().end(world, moved, owner);
  EXPECT_EQ(Subscription::LiveCount(), before);
  moved.Dispose();
  EXPECT_EQ(Subscription::LiveCount(), before);
}

std::string EndName(const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Ways, SubscriptionCount,
    ::testing::Values(
        EndCase{"Dispose", [](World&, Subscription& s, SceneObject&) { s.Dispose(); }},
        EndCase{"ReplacedByAssignment",
                [](World&, Subscription& s, SceneObject&) { s = Subscription(); }},
        EndCase{"OwnerDestroyed",
                [](World& w, Subscription& s, SceneObject& owner) {
                  s.AddTo(owner);
                  w.Destroy(&owner);
                  w.Step(0.01f);
                }},
        EndCase{"DroppedInAScope",
                [](World&, Subscription& s, SceneObject&) { Subscription gone = std::move(s); }}),
    EndName);

}  // namespace
}  // namespace Engine
