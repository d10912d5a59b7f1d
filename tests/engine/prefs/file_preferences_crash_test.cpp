#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <random>

#include "engine/core/log.h"
#include "engine/prefs/file_preferences_backend.h"
#include "scoped_temp_directory.h"

namespace Engine {
namespace {

using TestSupport::FilesStartingWith;
using TestSupport::ReadBytes;
using TestSupport::ScopedTempDirectory;

// The game can be killed at any moment of a save (the OS ends it, the battery dies, a crash).
// Whatever moment that is, the next start must find the old file or the new one, whole.
TEST(FilePreferencesCrashTest, KilledMidSaveLeavesTheOldOrTheNewFileWhole) {
  ScopedTempDirectory dir;
  PreferencesBackend::Map first;
  PreferencesBackend::Map second;
  for (int i = 0; i < 300; ++i) {
    const std::string key = "upgrade" + std::to_string(i);
    first[key] = int32_t{i};
    second[key] = std::string(24, static_cast<char>('a' + i % 26));
  }

  std::mt19937 random(20240611u);
  // Many short rounds rather than a few long ones: a write in place of the file is broken only
  // for the short while between truncating it and finishing the write, and a kill must land
  // there to show it.
  std::uniform_int_distribution<int> delayMicroseconds(0, 5000);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Tell the parent once a first save is down, then keep saving until killed.
      FilePreferencesBackend backend(dir.Path());
      const char done = 1;
      if (!backend.Save(first) || ::write(ready[1], &done, 1) != 1) ::_exit(1);
      for (unsigned n = 1;; ++n) backend.Save(n % 2 == 0 ? first : second);
    }
    ::close(ready[1]);
    char done = 0;
    const bool childSaved = ::read(ready[0], &done, 1) == 1;
    ::close(ready[0]);
    if (childSaved) ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(childSaved);
    ASSERT_TRUE(WIFSIGNALED(status));

    const auto file = dir.Path() / "prefs.json";
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(nlohmann::json::parse(ReadBytes(file), nullptr, false).is_discarded());
    ScopedLogCapture log;
    const PreferencesBackend::Map loaded = FilePreferencesBackend(dir.Path()).Load();
    EXPECT_TRUE(loaded == first || loaded == second);
    EXPECT_TRUE(log.Entries().empty());
  }
  // The next start also clears away the half-written temporaries of the killed saves.
  EXPECT_TRUE(FilesStartingWith(dir.Path(), "prefs.json.tmp").empty());
  EXPECT_TRUE(FilesStartingWith(dir.Path(), "prefs.json.corrupt-").empty());
}

}  // namespace
}  // namespace Engine
