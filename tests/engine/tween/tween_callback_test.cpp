// TweenCallback: what a tween keeps of the callable it is given.

#include "engine/tween/tween_callback.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

namespace Engine {
namespace {

// Small captures stay inside, big ones go to the heap; either way the callable runs with its
// captures, moves along with the callback, and its captures are released exactly once.
TEST(TweenCallbackTest, CapturesOfAnySizeRunMoveAndAreReleasedOnce) {
  auto token = std::make_shared<int>(0);
  std::array<char, 200> big{};
  big[199] = 5;
  std::array<TweenCallback<void(int)>, 2> callbacks = {
      TweenCallback<void(int)>([token](int v) { *token += v; }),
      TweenCallback<void(int)>([token, big](int v) { *token += v * big[199]; })};
  for (auto& callback : callbacks) {
    ASSERT_TRUE(callback);
    TweenCallback<void(int)> moved = std::move(callback);
    EXPECT_FALSE(callback);
    moved(1);
    TweenCallback<void(int)> again;
    again = std::move(moved);
    again(1);
  }
  EXPECT_EQ(*token, 1 + 1 + 5 + 5);
  EXPECT_EQ(token.use_count(), 1);  // both callbacks were moved from, their holders are gone
}

TEST(TweenCallbackTest, EmptySourcesGiveAnEmptyCallback) {
  const std::function<void()> emptyFunction;
  void (*nullFunction)() = nullptr;
  EXPECT_FALSE(TweenCallback<void()>());
  EXPECT_FALSE(TweenCallback<void()>(nullptr));
  EXPECT_FALSE(TweenCallback<void()>(emptyFunction));
  EXPECT_FALSE(TweenCallback<void()>(nullFunction));
  int calls = 0;
  TweenCallback<void()> wrapped(std::function<void()>([&calls] { ++calls; }));
  ASSERT_TRUE(wrapped);
  wrapped();
  EXPECT_EQ(calls, 1);
  wrapped = nullptr;
  EXPECT_FALSE(wrapped);
}

}  // namespace
}  // namespace Engine
