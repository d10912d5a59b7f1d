// Two hundred short levels in a row, played with the finger: every level change must leave the
// engine as the first level found it — no object, subscription, tween, timer or finger handler
// left over from a level that is gone. Resident memory at the start and the end goes to the
// test log (it is not asserted: the allocator keeps freed pages as it likes).

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <unistd.h>

#include "game/support/flow_session.h"

namespace GameAssets::Scripts::Testing {
namespace {

// Resident set size in KiB, from the second field of /proc/self/statm; 0 where it cannot be read.
long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  if (!(statm >> size >> resident)) return 0;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void ExpectSame(const Engine::World::Counters& now, const Engine::World::Counters& first,
                int level) {
  EXPECT_EQ(now.objects, first.objects) << "objects at level " << level;
  EXPECT_EQ(now.subscriptions, first.subscriptions) << "subscriptions at level " << level;
  EXPECT_EQ(now.tweens, first.tweens) << "tweens at level " << level;
  EXPECT_EQ(now.timers, first.timers) << "timers at level " << level;
  EXPECT_EQ(now.fingerHandlers, first.fingerHandlers) << "finger handlers at level " << level;
}

TEST(LevelSoak, TwoHundredLevelsLeaveNothingBehind) {
  constexpr int kLevels = 200;
  FlowSession session;
  ASSERT_TRUE(session.WaitForLevel(0));
  // Counted when each level has just been announced, before its run starts.
  const Engine::World::Counters first = session.world.Count();
  const long residentAtStart = ResidentKiB();
  for (int level = 1; level <= kLevels; ++level) {
    if (level > 1) ExpectSame(session.world.Count(), first, level);
    ASSERT_TRUE(session.PlayLevel()) << "level " << level << " was not won";
    ASSERT_TRUE(session.NextLevel()) << "level " << level + 1 << " did not come";
    if (::testing::Test::HasFailure()) break;
  }
  ExpectSame(session.world.Count(), first, kLevels + 1);
  const long residentAtEnd = ResidentKiB();
  std::printf("resident memory: %ld KiB after level 1 was loaded, %ld KiB after level %d\n",
              residentAtStart, residentAtEnd, kLevels);
  RecordProperty("resident_kib_start", static_cast<int>(residentAtStart));
  RecordProperty("resident_kib_end", static_cast<int>(residentAtEnd));
}

}  // namespace
}  // namespace GameAssets::Scripts::Testing
