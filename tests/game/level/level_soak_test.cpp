// Two hundred short levels in a row (TRACER_SOAK_LEVELS sets another count), played with the
// finger: every level change must leave the engine as the first level found it — no object,
// subscription, tween, timer or finger handler left over from a level that is gone — and the
// heap the game holds must stay flat. Resident memory at the start and the end goes to the
// test log (it is not asserted: the allocator keeps freed pages as it likes).

#include <gtest/gtest.h>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime's allocator interface (GCC installs no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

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

// Bytes the game holds on the heap now, whatever the allocator keeps aside for later.
size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = ::mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

int SoakLevels() {
  const char* value = std::getenv("TRACER_SOAK_LEVELS");
  const int levels = value ? std::atoi(value) : 0;
  return levels > 0 ? levels : 200;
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
  const int kLevels = SoakLevels();
  // Taken once the first levels have filled the pools and caches that last the whole run.
  constexpr int kWarmLevels = 10;
  size_t heapWarm = 0;
  FlowSession session;
  ASSERT_TRUE(session.WaitForLevel(0));
  // Counted when each level has just been announced, before its run starts.
  const Engine::World::Counters first = session.world.Count();
  const long residentAtStart = ResidentKiB();
  for (int level = 1; level <= kLevels; ++level) {
    if (level > 1) ExpectSame(session.world.Count(), first, level);
    ASSERT_TRUE(session.PlayLevel()) << "level " << level << " was not won";
    ASSERT_TRUE(session.NextLevel()) << "level " << level + 1 << " did not come";
    if (level == kWarmLevels) heapWarm = HeapInUse();
    if (::testing::Test::HasFailure()) break;
  }
  ExpectSame(session.world.Count(), first, kLevels + 1);
  const size_t heapEnd = HeapInUse();
  std::printf("heap in use: %zu bytes after level %d, %zu bytes after level %d\n", heapWarm,
              kWarmLevels, heapEnd, kLevels);
  // Less than the smallest block the heap hands out, on average, for each level, over a fixed
  // 16 KiB: a buffer caught mid-use at either moment (the preferences flush runs on the clock,
  // so a busy machine catches a different one) or a container that grew once does not count,
  // while a level that leaves an object behind (a few hundred bytes each) shows.
  if (kLevels > kWarmLevels) {
    EXPECT_LT(heapEnd, heapWarm + 16 * 1024 + 16 * static_cast<size_t>(kLevels - kWarmLevels))
        << "the heap grew with the levels";
  }
  const long residentAtEnd = ResidentKiB();
  std::printf("resident memory: %ld KiB after level 1 was loaded, %ld KiB after level %d\n",
              residentAtStart, residentAtEnd, kLevels);
  RecordProperty("resident_kib_start", static_cast<int>(residentAtStart));
  RecordProperty("resident_kib_end", static_cast<int>(residentAtEnd));
}

}  // namespace
}  // namespace GameAssets::Scripts::Testing
