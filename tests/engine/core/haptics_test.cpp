/*
 * Checks that vibration requests go to whichever sink is installed, and that the initial sink
 * writes them to the log.
 */
#include "engine/core/haptics.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace Engine {
namespace {

TEST(HapticsTest, RequestsReachTheInstalledSinkUntilItIsRemoved) {
  HapticsSink& builtIn = Haptics::Sink();
  RecordingHapticsSink sink;
  HapticsSink* previous = Haptics::SetSink(&sink);
  Haptics::Sink().Play(4);
  Haptics::Sink().Play(1);
  // SetSink returns the sink it replaces, so this restores the earlier one and proves the recorder
  // was installed; the later Play(6) must not be recorded.
  EXPECT_EQ(Haptics::SetSink(previous), &sink);
  Haptics::Sink().Play(6);

  EXPECT_EQ(sink.requests, (std::vector<int>{4, 1}));
  EXPECT_EQ(&Haptics::Sink(), &builtIn);
}

TEST(HapticsTest, TheDesktopSinkLogsEachRequestAtDebugLevelOnly) {
  ScopedLogCapture debug(LogLevel::Debug);
  Haptics::Sink().Play(4);
  Haptics::Sink().Play(6);
  ASSERT_EQ(debug.Entries().size(), 2u);
  EXPECT_EQ(debug.Count(LogLevel::Debug), 2);
  EXPECT_NE(debug.Entries()[0].text.find("Haptics: vibration of kind 4"), std::string::npos)
      << debug.Entries()[0].text;
  EXPECT_NE(debug.Entries()[1].text.find("kind 6"), std::string::npos);
}

}  // namespace
}  // namespace Engine
