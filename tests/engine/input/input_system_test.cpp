/*
 * Checks how InputSystem turns the pointers of a source into fingers and raises their events
 * during a world step. Tests change the fake source first and then step the world, because a
 * press, move or release shows on a finger only after the next step. A finger is listed from its
 * landing through its release frame and dropped in the step after that. The fixture records events
 * as text, which lets a test compare their whole order at once.
 */
#include "engine/input/input_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/fake_input_source.h"

namespace {
using namespace Engine;

constexpr float kStep = 0.02f;

// A world whose input comes from a fake source, with every finger event written down as
// "kind:index".
class InputSystemTest : public ::testing::Test {
 protected:
  void SetUp() override { input().SetSource(&source); }
  InputSystem& input() { return world.Input(); }
  void RecordAll() {
    subs.push_back(input().OnFingerDown([this](Finger& f) { Record("down", f); }));
    subs.push_back(input().OnFingerUpdate([this](Finger& f) { Record("update", f); }));
    subs.push_back(input().OnFingerUp([this](Finger& f) { Record("up", f); }));
  }
  void Record(const char* kind, const Finger& f) {
    events.push_back(std::string(kind) + ":" + std::to_string(f.Index()));
  }

  World world;
  FakeInputSource source;
  std::vector<Subscription> subs;
  std::vector<std::string> events;
};

TEST_F(InputSystemTest, DownMoveUpThroughTheWorldsInputStep) {
  FramePhase phaseAtDown = FramePhase::Flush;
  FramePhase current = FramePhase::Flush;
  // The observer remembers the phase the world is in, and the down handler copies it when called.
  // Both start as Flush, so a handler that is never called fails the check too.
  world.SetPhaseObserver([&](FramePhase p) { current = p; });
  Subscription down = input().OnFingerDown([&](Finger&) { phaseAtDown = current; });
  RecordAll();

  source.Press(0, {100, 200});
  world.Step(kStep);
  EXPECT_EQ(phaseAtDown, FramePhase::Input);
  ASSERT_EQ(input().Fingers().size(), 1u);
  // This reference is read again after later steps, so the finger object has to stay in place for
  // as long as it is listed.
  Finger& f = *input().Fingers()[0];
  EXPECT_TRUE(f.WentDown());
  EXPECT_EQ(f.ScreenDelta(), Vector2(0, 0));
  EXPECT_FLOAT_EQ(f.Age(), 0);

  source.Move(0, {130, 190});
  world.Step(kStep);
  EXPECT_FALSE(f.WentDown());
  EXPECT_TRUE(f.IsPressed());
  EXPECT_EQ(f.ScreenDelta(), Vector2(30, -10));
  EXPECT_EQ(f.StartScreenPosition(), Vector2(100, 200));
  // Age counts from the landing frame, which was 0, so one step later it is a single kStep.
  EXPECT_FLOAT_EQ(f.Age(), kStep);

  // A frame without movement has no delta, though the finger is still held.
  world.Step(kStep);
  EXPECT_EQ(f.ScreenDelta(), Vector2(0, 0));

  source.Move(0, {140, 190});
  source.Release(0);
  world.Step(kStep);
  ASSERT_EQ(input().Fingers().size(), 1u);
  EXPECT_TRUE(f.WentUp());
  EXPECT_EQ(f.ScreenDelta(), Vector2(10, 0));  // the release frame still carries its movement

  world.Step(kStep);
  EXPECT_TRUE(input().Fingers().empty());
  // The finger is listed in four frames, the release frame among them, which gives four updates;
  // the fifth step drops it without an event.
  EXPECT_EQ(events, (std::vector<std::string>{"down:0", "update:0", "update:0", "update:0",
                                              "update:0", "up:0"}));
}

TEST_F(InputSystemTest, EventsGoDownsThenUpdatesThenUpsEachInSubscriptionOrder) {
  source.Press(1, {10, 10});
  // Finger 1 lands before the recording handlers subscribe, so its down is missing from the
  // events.
  world.Step(kStep);
  subs.push_back(input().OnFingerDown([this](Finger& f) { Record("downA", f); }));
  subs.push_back(input().OnFingerDown([this](Finger& f) { Record("downB", f); }));
  RecordAll();

  // Finger 1 lifts in the same frame as finger 2 lands.
  source.Release(1);
  source.Press(2, {50, 50});
  world.Step(kStep);
  // Finger 1 still gets an update in its release frame, ahead of its up. Events are grouped by
  // kind across all fingers, so the down of finger 2 comes before both.
  EXPECT_EQ(events, (std::vector<std::string>{"downA:2", "downB:2", "down:2", "update:1",
                                              "update:2", "up:1"}));
}

// The run starts on the first finger-down, whose handler unregisters itself; a second finger
// landing in the same frame must not start it again.
TEST_F(InputSystemTest, HandlerDisposedByTheFirstOfTwoFingersIsNotCalledForTheSecond) {
  int starts = 0;
  Subscription raiseGameStart;
  raiseGameStart = input().OnFingerDown([&](Finger&) {
    ++starts;
    raiseGameStart.Dispose();
  });
  source.Press(0, {100, 500});
  source.Press(1, {200, 500});
  // Both pointers land in this one step, so the down event is delivered twice in a row and the
  // second delivery must find the handler gone.
  world.Step(kStep);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(input().FingerDownHandlerCount(), 0u);
}

TEST_F(InputSystemTest, PointerNoLongerReportedGoesUpWhereItWasLastSeen) {
  RecordAll();
  source.Press(3, {10, 20});
  world.Step(kStep);
  // Without a source no pointer is reported, which ends the held finger just as a release would.
  input().SetSource(nullptr);
  world.Step(kStep);
  ASSERT_NE(input().FindFinger(3), nullptr);
  EXPECT_TRUE(input().FindFinger(3)->WentUp());
  EXPECT_EQ(input().FindFinger(3)->ScreenPosition(), Vector2(10, 20));
  EXPECT_EQ(events.back(), "up:3");
}

TEST_F(InputSystemTest, ClickBetweenTwoFramesStillGivesDownThenUp) {
  RecordAll();
  source.Press(0, {5, 5});
  source.Release(0);
  // Press and release both came before this step. It reports the landing alone and leaves the
  // release to the next step, so the finger gets two updates and a quick click is not lost.
  world.Step(kStep);
  world.Step(kStep);
  world.Step(kStep);
  EXPECT_EQ(events, (std::vector<std::string>{"down:0", "update:0", "update:0", "up:0"}));
}

TEST_F(InputSystemTest, StartedOverUiIsFixedAtFingerDown) {
  // The top 100 pixels are a button bar.
  input().SetUiHitTest([](Vector2 p) { return p.y < 100; });
  source.Press(0, {50, 50});
  source.Press(1, {50, 500});
  world.Step(kStep);
  // The fingers swap areas: the one from the bar moves onto the road and the other onto the bar.
  // IsOverUi follows the present position, while StartedOverUi keeps the answer from the landing.
  source.Move(0, {50, 600});
  source.Move(1, {50, 40});
  world.Step(kStep);

  const Finger& onButton = *input().FindFinger(0);
  const Finger& onRoad = *input().FindFinger(1);
  EXPECT_TRUE(onButton.StartedOverUi());
  EXPECT_FALSE(onButton.IsOverUi());
  EXPECT_FALSE(onRoad.StartedOverUi());
  EXPECT_TRUE(onRoad.IsOverUi());
}

TEST_F(InputSystemTest, WithoutHitTestNothingIsOverUi) {
  EXPECT_FALSE(input().IsOverUi({0, 0}));
  // A test that accepts every point shows that the false above came from having no test, not from
  // the position.
  input().SetUiHitTest([](Vector2) { return true; });
  EXPECT_TRUE(input().IsOverUi({0, 0}));
}

TEST_F(InputSystemTest, TapNeedsAShortNearlyStillTouch) {
  struct Case {
    const char* name;
    int heldFrames;
    Vector2 releaseAt;
    bool tapped;
  };
  // kStep frames; a tap allows 0.2 s and 40 pixels on an unsized screen.
  const Case cases[] = {
      {"quick and still", 2, {100, 100}, true},
      {"quick, small wobble", 2, {120, 130}, true},
      {"quick but dragged", 2, {100, 160}, false},
      {"held too long", 12, {100, 100}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    source.Press(0, {100, 100});
    for (int i = 0; i < c.heldFrames; ++i) world.Step(kStep);
    source.Move(0, c.releaseAt);
    source.Release(0);
    // The release comes heldFrames * 0.02 s after the landing: 0.04 s for two frames, 0.24 s for
    // twelve, which is over the limit. The wobble of (20, 30) is about 36 pixels long and still a
    // tap; the drag covers 60.
    world.Step(kStep);
    const Finger* f = input().FindFinger(0);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->WentUp());
    EXPECT_EQ(f->Tapped(), c.tapped);
    // One more step drops the released finger, so the next case starts with a new one under the
    // same index.
    world.Step(kStep);
    EXPECT_EQ(input().FindFinger(0), nullptr);
  }
}

TEST(InputScalingTest, ScalingFactorFollowsTheShortSide) {
  struct Case {
    Vector2 size;
    float factor;
  };
  const Case cases[] = {
      {{0, 0}, 1.0f},        // unknown yet
      {{540, 960}, 1.0f},    // the default portrait window
      {{1080, 1920}, 0.5f},  // twice the pixels for the same drag
      {{1920, 1080}, 0.5f},  // landscape: still the short side
      {{-5, 960}, 1.0f},     // nonsense from the platform
  };
  for (const Case& c : cases) {
    InputSystem input;
    input.SetScreenSize(c.size);
    // The expected factor is 540 divided by the shorter side, so 1080 gives 0.5 in either
    // orientation. A size with a zero or negative side gives 1, which leaves deltas unscaled.
    EXPECT_FLOAT_EQ(input.ScalingFactor(), c.factor) << c.size.x << "x" << c.size.y;
  }
}

}  // namespace
