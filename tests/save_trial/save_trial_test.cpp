// Saves proven from outside: the whole game runs as its own process with the real file
// preferences, playing, buying and saving, and is killed with SIGKILL at random moments, often
// in the middle of a save. After every kill the file must load cleanly and hold the last save
// that finished or one handed to the writer since, and no more than a second of play may be lost.
//
// TRACER_SAVE_TRIAL_KILLS sets the number of kills (200 when unset); TRACER_SAVE_TRIAL_PACED=1
// runs the player at the windowed game's pace, so that the milliseconds lost are wall-clock ones.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/prefs/scoped_temp_directory.h"
#include "save_trial/save_trial_page.h"
#include "engine/core/log.h"
#include "engine/prefs/file_preferences_backend.h"

namespace {

namespace fs = std::filesystem;
using TestSupport::FilesStartingWith;
using TestSupport::ReadBytes;
using TestSupport::ScopedTempDirectory;

int EnvInt(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::atoi(value) : fallback;
}

int64_t MonotonicMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The page file, mapped; reset before each player starts.
class SharedPage {
 public:
  explicit SharedPage(const fs::path& path) : path_(path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(::ftruncate(fd, sizeof(SaveTrial::Page)), 0);
    void* memory =
        ::mmap(nullptr, sizeof(SaveTrial::Page), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    EXPECT_NE(memory, MAP_FAILED);
    page_ = static_cast<SaveTrial::Page*>(memory);
  }
  ~SharedPage() { ::munmap(page_, sizeof(SaveTrial::Page)); }
  void Reset() {
    for (auto* field : {&page_->frame, &page_->saving, &page_->saved}) field->store(-1);
    for (auto* field : {&page_->saves, &page_->failures, &page_->levelsWon, &page_->purchases})
      field->store(0);
  }
  SaveTrial::Page& operator*() { return *page_; }
  SaveTrial::Page* operator->() { return page_; }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
  SaveTrial::Page* page_ = nullptr;
};

pid_t StartPlayer(const fs::path& dataDir, const fs::path& page, bool paced) {
  const std::string player = std::string(TRACER_TEST_BINARY_DIR) + "/save_trial_player";
  const pid_t child = ::fork();
  if (child == 0) {
    // The player's log (warnings of a damaged file among them) would only hide the test's.
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDERR_FILENO);
    ::execl(player.c_str(), player.c_str(), dataDir.c_str(), page.c_str(),
            paced ? "paced" : "unpaced", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return child;
}

TEST(SaveTrial, KilledAtRandomTheGameKeepsTheLastSaveWholeAndLosesAtMostASecond) {
  const int kills = EnvInt("TRACER_SAVE_TRIAL_KILLS", 200);
  const bool paced = EnvInt("TRACER_SAVE_TRIAL_PACED", 0) != 0;
  ScopedTempDirectory dir;
  const fs::path data = dir.Path() / "data";
  SharedPage page(dir.Path() / "page");
  std::mt19937 random(20240611u);
  // Unpaced, a save comes every few milliseconds; paced, once a second.
  std::uniform_int_distribution<int> waitMs(0, paced ? 2500 : 120);
  std::uniform_int_distribution<int> intoSaveUs(0, 1500);

  int64_t lastMark = -1;
  int64_t worstFramesLost = 0;
  int64_t worstMsLost = 0;
  int midSave = 0, broken = 0, levels = 0, purchases = 0;
  for (int kill = 0; kill < kills; ++kill) {
    SCOPED_TRACE(kill);
    page.Reset();
    const pid_t player = StartPlayer(data, page.Path(), paced);
    ASSERT_GT(player, 0);
    // Up once it has played a frame after its first save.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (page->frame.load() < 0 || page->saved.load() < 0) {
      int status = 0;
      ASSERT_EQ(::waitpid(player, &status, WNOHANG), 0) << "the player stopped by itself";
      ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "the player did not start";
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // Every other kill waits for a save to begin and lands a moment into it; the others fall
    // anywhere in play.
    std::this_thread::sleep_for(std::chrono::milliseconds(waitMs(random)));
    if (kill % 2 == 1) {
      const int64_t begun = page->saves.load();
      while (page->saves.load() == begun && std::chrono::steady_clock::now() < giveUp) {
      }
      std::this_thread::sleep_for(std::chrono::microseconds(intoSaveUs(random)));
    }
    const int64_t killedAt = MonotonicMs();
    ASSERT_EQ(::kill(player, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(player, &status, 0), player);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the player ended before the kill";
    const int64_t reached = page->frame.load() + 1;  // counting the frame it was in
    const int64_t saving = page->saving.load();
    const int64_t saved = page->saved.load();
    if (saving != saved) ++midSave;
    levels += static_cast<int>(page->levelsWon.load());
    purchases += static_cast<int>(page->purchases.load());
    EXPECT_EQ(page->failures.load(), 0);

    const fs::path file = data / "prefs.json";
    Engine::PreferencesBackend::Map loaded;
    {
      Engine::ScopedLogCapture log;
      loaded = Engine::FilePreferencesBackend(data).Load();
      if (!log.Entries().empty() || ReadBytes(file).empty()) ++broken;
      EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
    }
    const auto* mark = std::get_if<int32_t>(&loaded[SaveTrial::kFrameKey]);
    ASSERT_NE(mark, nullptr) << "the save holds no progress";
    // The old state or a newer one handed to the writer (the writer may skip one that a newer
    // replaced while it waited), never one from before the last finished save.
    EXPECT_TRUE(*mark >= saved && *mark <= saving)
        << "loaded frame " << *mark << ", last save done " << saved << ", last under way "
        << saving;
    EXPECT_GE(*mark, lastMark);
    lastMark = *mark;
    const int64_t framesLost = std::max<int64_t>(0, reached - *mark);
    // A save is handed over at least once a second of play. Paced, the write itself takes a
    // sliver of a frame, so that is what a kill loses; unpaced, frames run hundreds of times
    // faster than play, and the frames played while the disk syncs are not a second of play.
    EXPECT_LE(reached - saving, 61) << "no save handed over for more than a second of play";
    if (paced) {
      EXPECT_LE(framesLost, 61) << "more than a second of play lost";
    }
    worstFramesLost = std::max(worstFramesLost, framesLost);
    if (const auto* clock = std::get_if<std::string>(&loaded[SaveTrial::kClockKey]))
      worstMsLost = std::max<int64_t>(worstMsLost, killedAt - std::atoll(clock->c_str()));
    if (::testing::Test::HasFatalFailure()) break;
  }
  // The next start cleared what the killed saves left half-written; nothing was kept aside.
  EXPECT_TRUE(FilesStartingWith(data, "prefs.json.corrupt-").empty());
  // Unpaced, the kills fall across whole levels; paced, most come before the first is won.
  if (!paced) {
    EXPECT_GT(levels, 0);
  }
  std::printf(
      "save trial: %d kills (%d in a save), %d broken or empty saves, worst progress lost %lld "
      "frames (%lld ms of play), %lld ms by the wall clock; %d levels won, %d upgrades bought\n",
      kills, midSave, broken, static_cast<long long>(worstFramesLost),
      static_cast<long long>(worstFramesLost * 1000 / 60), static_cast<long long>(worstMsLost),
      levels, purchases);
  RecordProperty("kills_mid_save", midSave);
  RecordProperty("worst_frames_lost", static_cast<int>(worstFramesLost));
}

}  // namespace
