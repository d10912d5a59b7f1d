/*
 * Checks how scripted and pushed pointer states reach their reader. FakeInputSource plays its
 * script through an InputSystem, one script frame per Update, while PushInputSource is polled
 * straight into a vector so that the raw pointer records can be inspected.
 */
#include "engine/input/fake_input_source.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input_system.h"
#include "engine/input/screen_delta.h"

namespace {
using namespace Engine;

TEST(FakeInputSourceTest, DragPressesMovesInEqualStepsThenReleases) {
  InputSystem input;
  FakeInputSource source;
  input.SetSource(&source);
  // The move is split into 60 / 3 = 20 pixels per frame, with a press frame before it and a
  // release frame after it that carry no movement: five updates in all.
  source.Drag(4, {100, 400}, {160, 400}, 3);

  std::vector<float> deltas;
  std::vector<bool> pressed;
  for (int i = 0; i < 5; ++i) {
    input.Update(0.02f);
    ASSERT_EQ(input.Fingers().size(), 1u) << "frame " << i;
    deltas.push_back(GetScreenDelta(input.Fingers()).x);
    pressed.push_back(input.Fingers()[0]->IsPressed());
  }
  EXPECT_EQ(deltas, (std::vector<float>{0, 20, 20, 20, 0}));
  EXPECT_EQ(pressed, (std::vector<bool>{true, true, true, true, false}));
  EXPECT_TRUE(source.ScriptDone());
  input.Update(0.02f);
  EXPECT_TRUE(input.Fingers().empty());
}

TEST(FakeInputSourceTest, ScriptsRunOneAfterTheOther) {
  InputSystem input;
  FakeInputSource source;
  input.SetSource(&source);
  std::vector<int> downFrames;
  int frame = 0;
  Subscription s = input.OnFingerDown([&](Finger&) { downFrames.push_back(frame); });
  source.Drag(0, {0, 0}, {0, 0}, 0);  // a tap: down, then up
  source.Wait(2);
  source.Drag(0, {0, 0}, {10, 0}, 1);
  for (frame = 0; frame < 8; ++frame) input.Update(0.02f);
  // The tap takes frames 0 and 1 and the wait frames 2 and 3, so the second drag presses in frame
  // 4.
  EXPECT_EQ(downFrames, (std::vector<int>{0, 4}));
}

TEST(PushInputSourceTest, StateStyleUpdatesPressMoveAndRelease) {
  PushInputSource source;
  std::vector<RawPointer> out;
  source.Set({0, {1, 2}, true});
  source.Poll(out);
  source.Set({0, {5, 2}, true});
  // Both changes fall between two polls and merge into one record with the last position and the
  // pointer up.
  source.Set({0, {7, 2}, false});
  out.clear();
  source.Poll(out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].position, Vector2(7, 2));
  EXPECT_FALSE(out[0].down);
  EXPECT_EQ(source.PointerCount(), 0u);

  // A move or release of a pointer that is not down is ignored.
  source.Move(9, {1, 1});
  source.Release(9);
  out.clear();
  source.Poll(out);
  EXPECT_TRUE(out.empty());
}

TEST(PushInputSourceTest, ReleaseAllLiftsEveryHeldPointer) {
  PushInputSource source;
  std::vector<RawPointer> out;
  source.Press(0, {0, 0});
  source.Press(7, {5, 5});
  source.Poll(out);
  source.ReleaseAll();
  out.clear();
  source.Poll(out);
  // Each held pointer is reported once more as up, so the reader sees the release before it is
  // forgotten.
  ASSERT_EQ(out.size(), 2u);
  EXPECT_FALSE(out[0].down);
  EXPECT_FALSE(out[1].down);
  EXPECT_EQ(source.PointerCount(), 0u);
}

}  // namespace
