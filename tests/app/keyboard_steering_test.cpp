/*
 * Runs KeyboardSteering frame by frame and reads the finger it pushes back out of a
 * PushInputSource. Play compares each position as a share of the screen, so the same expected
 * numbers serve both window sizes.
 */
#include "app/keyboard_steering.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/push_input_source.h"

namespace TracerRun {
namespace {

struct Frame {
  bool left;
  bool right;
  // Where the keys' finger is afterwards, as a share of the width (negative: no finger).
  float x;
};

// Plays the frames at 1/10 s each and checks the finger after each one.
void Play(const std::vector<Frame>& frames, Engine::Vector2 screen, const std::string& name) {
  // Kept across the frames, because the finger's position builds up from one Update to the next.
  KeyboardSteering keys;
  Engine::PushInputSource pointers;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    keys.Update(frames[i].left, frames[i].right, 0.1f, screen, pointers);
    std::vector<Engine::RawPointer> polled;
    pointers.Poll(polled);
    // No pointer at all and a pointer that is not down both count as no finger.
    const bool down = !polled.empty() && polled[0].down;
    if (frames[i].x < 0) {
      EXPECT_FALSE(down) << name << " frame " << i;
      continue;
    }
    ASSERT_TRUE(down) << name << " frame " << i;
    EXPECT_EQ(polled[0].id, KeyboardSteering::kPointerId);
    EXPECT_NEAR(polled[0].position.x / screen.x, frames[i].x, 1e-5f) << name << " frame " << i;
    EXPECT_FLOAT_EQ(polled[0].position.y / screen.y, KeyboardSteering::kPressY);
  }
}

TEST(KeyboardSteeringTest, HeldKeySlidesAFingerAtASteadyShareOfTheWidth) {
  // The share of the width covered in one frame; its 0.1 has to match the time that Play passes to
  // Update.
  const float step = KeyboardSteering::kWidthsPerSecond * 0.1f;
  const float mid = KeyboardSteering::kPressX;
  struct Case {
    std::string name;
    std::vector<Frame> frames;
  };
  // The first frame of a hold presses at the middle without moving, so n held frames move the
  // finger n - 1 steps. With both keys down the finger stays pressed where it is.
  const Case cases[] = {
      {"nothing held", {{false, false, -1}, {false, false, -1}}},
      {"right held, then let go",
       {{false, true, mid},
        {false, true, mid + step},
        {false, true, mid + 2 * step},
        {false, false, -1}}},
      {"left held", {{true, false, mid}, {true, false, mid - step}, {true, false, mid - 2 * step}}},
      {"both held cancel", {{true, false, mid}, {true, true, mid - 0}, {false, true, mid + step}}},
      // Each new hold starts from the middle again.
      {"second hold",
       {{false, true, mid}, {false, true, mid + step}, {false, false, -1}, {true, false, mid}}},
  };
  for (const Case& c : cases)
    for (const Engine::Vector2 screen : {Engine::Vector2(540, 960), Engine::Vector2(1080, 1920)})
      Play(c.frames, screen, c.name);
}

}  // namespace
}  // namespace TracerRun
