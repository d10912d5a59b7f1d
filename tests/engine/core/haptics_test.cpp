#include "engine/core/haptics.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(HapticsTest, RequestsReachTheInstalledSinkUntilItIsRemoved) {
  HapticsSink& builtIn = Haptics::Sink();
  RecordingHapticsSink sink;
  HapticsSink* previous = Haptics::SetSink(&sink);
  Haptics::Sink().Play(4);
  Haptics::Sink().Play(1);
  EXPECT_EQ(Haptics::SetSink(previous), &sink);
  Haptics::Sink().Play(6);

  EXPECT_EQ(sink.requests, (std::vector<int>{4, 1}));
  EXPECT_EQ(&Haptics::Sink(), &builtIn);
}

}  // namespace
}  // namespace Engine
