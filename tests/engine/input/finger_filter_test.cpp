/*
 * Checks which fingers a FingerFilter lets through and what movement GetScreenDelta and
 * GetScaledDelta derive from them. Pointers go into the fake source, an Update of the input system
 * turns them into fingers, and the filter then selects from that frame's list. A move must
 * therefore be followed by an Update before its delta can be read.
 */
#include "engine/input/finger_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/fake_input_source.h"
#include "engine/input/input_system.h"
#include "engine/input/screen_delta.h"

namespace {
using namespace Engine;

constexpr float kDt = 0.02f;

// Two fingers on the road and one that went down on the button bar (top 100 pixels).
class FingerFilterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    input.SetSource(&source);
    input.SetUiHitTest([](Vector2 p) { return p.y < 100; });
  }
  void PressThree() {
    source.Press(0, {100, 500});
    source.Press(1, {300, 500});
    source.Press(2, {200, 50});
    // The hit test is applied as the fingers land, so finger 2 counts as started over the UI from
    // this update on, wherever it moves.
    input.Update(kDt);
  }
  InputSystem input;
  FakeInputSource source;
};

TEST_F(FingerFilterTest, MeanDeltaOfTheSelectedFingersIgnoresOneStartedOverUi) {
  PressThree();
  source.Move(0, {110, 500});
  source.Move(1, {330, 520});
  source.Move(2, {200, 900});  // dragged off the button onto the road: still ignored
  input.Update(kDt);

  FingerFilter use;
  const auto& fingers = use.GetFingers(input);
  ASSERT_EQ(fingers.size(), 2u);
  EXPECT_EQ(fingers[0]->Index(), 0);
  EXPECT_EQ(fingers[1]->Index(), 1);
  // The mean of (10, 0) and (30, 20).
  EXPECT_EQ(GetScreenDelta(fingers), Vector2(20, 10));

  FingerFilter all(false);
  const Vector2 mean = GetScreenDelta(all.GetFingers(input));
  // Finger 2 adds (0, 850), so the sum (40, 870) is divided by three.
  EXPECT_FLOAT_EQ(mean.x, 40 / 3.0f);
  EXPECT_FLOAT_EQ(mean.y, 290);
}

TEST_F(FingerFilterTest, NoFingersGiveZeroDelta) {
  FingerFilter use;
  EXPECT_TRUE(use.GetFingers(input).empty());
  EXPECT_EQ(GetScreenDelta(use.GetFingers(input)), Vector2(0, 0));
  // A null entry does not count as a finger, and with none counted the mean has to be zero rather
  // than a division by zero.
  Finger* none[] = {nullptr};
  EXPECT_EQ(GetScreenDelta(none), Vector2(0, 0));
}

TEST_F(FingerFilterTest, FingerReleasedThisFrameStillCounts) {
  source.Press(0, {100, 500});
  input.Update(kDt);
  source.Move(0, {160, 500});
  source.Release(0);
  input.Update(kDt);
  FingerFilter use;
  EXPECT_EQ(GetScreenDelta(use.GetFingers(input)), Vector2(60, 0));
  // The finger stays listed for its release frame, movement included, and is gone one update
  // later.
  input.Update(kDt);
  EXPECT_TRUE(use.GetFingers(input).empty());
}

TEST_F(FingerFilterTest, RequiredFingerCountIsExactOrNothing) {
  PressThree();
  struct Case {
    int required;
    bool ignoreUi;
    size_t expected;
  };
  // Zero and -1 both switch the requirement off. With UI fingers ignored two of the three remain,
  // so 2 matches while 1 and 3 give an empty list; with all of them counted, 3 matches.
  const Case cases[] = {
      {0, true, 2}, {2, true, 2}, {1, true, 0}, {3, true, 0}, {3, false, 3}, {-1, true, 2},
  };
  for (const Case& c : cases) {
    FingerFilter filter(c.ignoreUi);
    filter.requiredFingerCount = c.required;
    EXPECT_EQ(filter.GetFingers(input).size(), c.expected)
        << "required " << c.required << " ignoreUi " << c.ignoreUi;
  }
}

TEST_F(FingerFilterTest, ScaledDeltaMeasuresInReferencePixels) {
  input.SetScreenSize({1080, 1920});
  source.Press(0, {100, 500});
  input.Update(kDt);
  source.Move(0, {140, 500});
  input.Update(kDt);
  FingerFilter use;
  // The short side of 1080 pixels gives a scaling factor of 0.5, so a move of 40 pixels measures
  // 20.
  EXPECT_EQ(GetScaledDelta(use.GetFingers(input), input), Vector2(20, 0));
}

// Content configures the filter through the fields its Reflect declares.
struct FieldNames {
  std::vector<std::string> names;
  // Takes a pointer to a member of whatever type and keeps just the name; returning itself lets
  // Reflect chain its declarations.
  template <class C, class M>
  FieldNames& Field(const char* name, M C::*) {
    names.push_back(name);
    return *this;
  }
};

TEST(FingerFilterReflectTest, DeclaresItsSettingsAndCopiesOnlyThem) {
  FieldNames b;
  FingerFilter::Reflect(b);
  EXPECT_EQ(b.names, (std::vector<std::string>{"ignoreStartedOverUi", "requiredFingerCount"}));

  FingerFilter original(false);
  original.requiredFingerCount = 2;
  FingerFilter copy = original;
  EXPECT_FALSE(copy.ignoreStartedOverUi);
  EXPECT_EQ(copy.requiredFingerCount, 2);
  EXPECT_TRUE(FingerFilter().ignoreStartedOverUi);
}

}  // namespace
