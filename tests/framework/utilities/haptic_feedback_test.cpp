/*
 * Checks the vibration switch and the requests HapticFeedback passes on to the platform sink. The
 * fixture installs a recording sink for each test and puts the previous one back afterwards,
 * because the sink is process-wide and the recording one dies with the fixture.
 */
#include "framework/utilities/haptic_feedback.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/core/haptics.h"
#include "engine/core/world.h"

namespace Framework::Utilities {
namespace {

class HapticFeedbackTest : public ::testing::Test {
 protected:
  HapticFeedbackTest() { previous = Engine::Haptics::SetSink(&sink); }
  ~HapticFeedbackTest() override { Engine::Haptics::SetSink(previous); }

  Engine::RecordingHapticsSink sink;
  Engine::HapticsSink* previous = nullptr;
  Engine::World world;
  HapticFeedback& haptics = world.Assets().Create<HapticFeedback>("HapticFeedback");
};

// The key stores the "off" state: absent or 0 reads as on, 1 and 2 as off, and SetActive(false)
// writes 1.
TEST_F(HapticFeedbackTest, SwitchIsStoredInvertedAndAbsentMeansOn) {
  struct Case {
    std::optional<int> stored;
    bool on;
  };
  const Case cases[] = {{std::nullopt, true}, {0, true}, {1, false}, {2, false}};
  for (const Case& c : cases) {
    if (c.stored)
      world.Prefs().SetInt("Vibrate_Enabled", *c.stored);
    else
      world.Prefs().DeleteKey("Vibrate_Enabled");
    EXPECT_EQ(haptics.IsActive(), c.on) << c.stored.value_or(-1);
  }
  haptics.SetActive(false);
  EXPECT_EQ(world.Prefs().GetInt("Vibrate_Enabled", -1), 1);
  EXPECT_FALSE(haptics.IsActive());
  haptics.SetActive(true);
  EXPECT_EQ(world.Prefs().GetInt("Vibrate_Enabled", -1), 0);
  EXPECT_TRUE(haptics.IsActive());
}

// LightImpact arrives as 4, the success kind HeavyImpact as 6 and the fail kind Warning as 2. None
// sends nothing, and the two requests after SetActive(false) are dropped.
TEST_F(HapticFeedbackTest, RequestsReachTheDeviceOnlyWhileTheSwitchIsOn) {
  haptics.successType = HapticKind::HeavyImpact;
  haptics.failType = HapticKind::Warning;
  haptics.Haptic(HapticKind::LightImpact);
  haptics.UseSuccessHaptic();
  haptics.UseFailHaptic();
  haptics.Haptic(HapticKind::None);
  haptics.SetActive(false);
  haptics.Haptic(HapticKind::MediumImpact);
  haptics.UseSuccessHaptic();
  EXPECT_EQ(sink.requests, (std::vector<int>{4, 6, 2}));
}

}  // namespace
}  // namespace Framework::Utilities
