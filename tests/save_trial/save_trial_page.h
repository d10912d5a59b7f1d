#pragma once
// The page the save-trial player shares with the test that kills it: a small file both map.
// The player writes it, the test reads it after the kill, so every field is a lock-free atomic
// and only ever grows.

#include <atomic>
#include <cstdint>

namespace SaveTrial {

struct Page {
  std::atomic<int64_t> frame;     // the last frame the player finished
  std::atomic<int64_t> saving;    // the frame mark of the save under way (or the last one begun)
  std::atomic<int64_t> saved;     // the frame mark of the last save that came back done
  std::atomic<int64_t> saves;     // saves begun since this player started
  std::atomic<int64_t> failures;  // saves that came back failed
  std::atomic<int64_t> levelsWon;
  std::atomic<int64_t> purchases;
};
static_assert(std::atomic<int64_t>::is_always_lock_free);

// The keys of the player's own progress marks: the frame count, which goes on from the saved
// value at every start, and the monotonic clock in milliseconds when it was set.
inline constexpr const char* kFrameKey = "saveTrialFrame";
inline constexpr const char* kClockKey = "saveTrialClockMs";

}  // namespace SaveTrial
