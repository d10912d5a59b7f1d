// A shipped level played through on the shipped content, from the first touch to the end
// screen: none of its frames may go to the heap. A level load may; nothing the road, the finish
// zone or the end brings during play may.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "game/support/flow_session.h"
#include "support/allocation_counter.h"

namespace GameAssets::Scripts::Testing {
namespace {

// Level 5 holds every kind of track element: walls, locked walls, crates, collectors and pipes.
constexpr int kEveryElementLevel = 5;

// The preferences write at most once a second of the clock: a clock that moves a frame a call
// makes those writes fall where they would in play, whatever the machine's speed.
FlowOptions AtLevelWithFrameClock(int number) {
  FlowOptions options;
  options.levels = 0;
  options.beforeBoot = [number](Engine::World& w) { w.Prefs().SetInt("level", number - 1); };
  auto now = std::make_shared<std::chrono::steady_clock::time_point>();
  options.clock = [now] { return *now += std::chrono::microseconds(16667); };
  return options;
}

// Counts the heap allocations of one play of the loaded level: from the frames after the first
// touch, with drags steering across the road, to five seconds of the end screen.
uint64_t AllocationsOfAPlay(FlowSession& session, int& frames) {
  session.Tap(FlowSession::kRoad);
  for (int i = 0; i < 20; ++i) {
    session.input.Drag(0, FlowSession::kRoad, Engine::Vector2(i % 2 ? 180.0f : 360.0f, 480), 30);
    session.input.Wait(60);
  }
  session.Step(30);
  const int wins = session.won;
  frames = 0;
  return ::Testing::AllocationsDuring([&] {
    for (; frames < 60 * 120 && session.won == wins; ++frames) session.Step();
    // The end: the finish zone's bricks, the coins' flights and the end screen.
    session.Step(60 * 5);
  });
}

// The engine's own tables (physics pairs, update lists) grow once to the most a level has
// needed, so the counted play is the second of the level; the main scene and the level are
// loaded afresh for it, so every track element, effect and gun is new to its first frame.
TEST(SteadyPlay, AShippedLevelFromTheFirstTouchToTheEndScreenAllocatesNothing) {
  FlowSession session(AtLevelWithFrameClock(kEveryElementLevel));
  ASSERT_TRUE(session.WaitForLevel(0));
  int frames = 0;
  AllocationsOfAPlay(session, frames);
  ASSERT_EQ(session.won, 1) << "the run never reached a finish wall in " << frames << " frames";
  const int announced = session.announced;
  session.Loader().LoadPreviousLevel();
  ASSERT_TRUE(session.WaitForLevel(announced));
  ASSERT_EQ(session.LoadedLevel(), "Level" + std::to_string(kEveryElementLevel));

  const uint64_t allocations = AllocationsOfAPlay(session, frames);
  ASSERT_EQ(session.won, 2) << "the run never reached a finish wall in " << frames << " frames";
  EXPECT_EQ(session.finished, 2);
  EXPECT_EQ(allocations, 0u);
}

}  // namespace
}  // namespace GameAssets::Scripts::Testing
