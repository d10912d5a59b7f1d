// A disk that fills up, a file size limit and a data folder that turns read-only while the game
// is played: the game warns once, plays on with its progress in memory, and the last good file
// stays as it was, so a restart finds it. When the fault passes, the next save goes through.
//
// The full disk is a small tmpfs and the read-only folder a read-only bind mount, each in a mount
// namespace of this process alone, where the system allows it; elsewhere a file size limit
// stands in for the full disk and a folder without write permission for the read-only one.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../engine/prefs/scoped_temp_directory.h"
#include "engine/core/log.h"
#include "engine/prefs/file_preferences_backend.h"
#include "game/support/flow_session.h"
#include "support/case_name.h"

namespace GameAssets::Scripts::Testing {
namespace {

namespace fs = std::filesystem;
using TestSupport::ReadBytes;
using TestSupport::ScopedTempDirectory;

// Mounts made from here on are seen by this process only and vanish with it.
bool OwnMountNamespace() {
  static const bool owned = ::unshare(CLONE_NEWNS) == 0 &&
                            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  return owned;
}

// A fault set up on the data folder and taken away again; how depends on what the system allows.
class Fault {
 public:
  virtual ~Fault() = default;
  virtual void Prepare(const fs::path&) {}  // before the game starts
  virtual void Apply(const fs::path& data) = 0;
  virtual void Lift(const fs::path& data) = 0;
};

// No space left: a 256 KiB tmpfs under the folder, filled up once the good file is there.
class FullDisk final : public Fault {
 public:
  void Prepare(const fs::path& data) override {
    data_ = data;
    fs::create_directories(data);
    mounted_ = ::mount("tmpfs", data.c_str(), "tmpfs", 0, "size=256k") == 0;
    ASSERT_TRUE(mounted_);
  }
  void Apply(const fs::path& data) override {
    const int fd = ::open((data / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'x');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    const std::string bit(1, 'x');
    while (::write(fd, bit.data(), 1) > 0) {
    }
    ::close(fd);
  }
  void Lift(const fs::path& data) override { fs::remove(data / "filler"); }
  ~FullDisk() override {
    if (mounted_) ::umount2(data_.c_str(), MNT_DETACH);
  }

 private:
  fs::path data_;
  bool mounted_ = false;
};

// A file size limit below the size of the file: writes end with EFBIG (the signal that would
// end the process is ignored, as the game sees it on a quota).
class FileSizeLimit final : public Fault {
 public:
  void Apply(const fs::path&) override {
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old_), 0);
    oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old_;
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    applied_ = true;
  }
  void Lift(const fs::path&) override {
    if (!applied_) return;
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, oldHandler_);
    applied_ = false;
  }
  ~FileSizeLimit() override { Lift({}); }

 private:
  rlimit old_{};
  sighandler_t oldHandler_ = SIG_DFL;
  bool applied_ = false;
};

// The folder turns read-only: a read-only bind mount of itself, or its write permission taken
// away where this process cannot mount (and so does not write past permissions either).
class ReadOnlyFolder final : public Fault {
 public:
  void Apply(const fs::path& data) override {
    data_ = data;
    if (OwnMountNamespace()) {
      ASSERT_EQ(::mount(data.c_str(), data.c_str(), nullptr, MS_BIND, nullptr), 0);
      mounted_ = true;
      ASSERT_EQ(::mount(nullptr, data.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr),
                0);
    } else {
      fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
    }
  }
  void Lift(const fs::path& data) override {
    if (mounted_) {
      ::umount2(data.c_str(), MNT_DETACH);
      mounted_ = false;
    }
    fs::permissions(data, fs::perms::owner_all);
  }
  ~ReadOnlyFolder() override {
    if (mounted_) ::umount2(data_.c_str(), MNT_DETACH);
  }

 private:
  fs::path data_;
  bool mounted_ = false;
};

struct FaultCase {
  const char* name;
  std::function<std::unique_ptr<Fault>()> make;
  bool beforeStart;  // already there when the game starts, or coming in the middle of play
};

class SaveFaults : public ::testing::TestWithParam<FaultCase> {};

int PreferencesWarnings(const Engine::ScopedLogCapture& log) {
  int count = 0;
  for (const auto& entry : log.Entries())
    if (entry.level == Engine::LogLevel::Warning && entry.text.starts_with("Preferences:")) ++count;
  return count;
}

// One level won and saved, as an earlier session would have left it.
void PlayOneLevel(FlowSession& session) {
  ASSERT_TRUE(session.PlayLevel());
  ASSERT_TRUE(session.NextLevel());
  ASSERT_TRUE(session.world.Prefs().Flush());
}

FlowSession::Options On(const fs::path& data) {
  FlowOptions options;
  options.prefs = std::make_unique<Engine::FilePreferencesBackend>(data);
  return options;
}

TEST_P(SaveFaults, WarnOnceKeepPlayingAndKeepTheLastGoodFile) {
  ScopedTempDirectory dir;
  const fs::path data = dir.Path() / "data";
  std::unique_ptr<Fault> fault = GetParam().make();
  fault->Prepare(data);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  {
    FlowSession earlier(On(data));
    ASSERT_TRUE(earlier.WaitForLevel(0));
    PlayOneLevel(earlier);
  }
  if (GetParam().beforeStart) fault->Apply(data);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());

  Engine::ScopedLogCapture log;
  FlowSession session(On(data));
  ASSERT_TRUE(session.WaitForLevel(0));
  if (!GetParam().beforeStart) {
    PlayOneLevel(session);
    fault->Apply(data);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
  }
  const std::string good = ReadBytes(data / "prefs.json");
  ASSERT_FALSE(good.empty());
  const int levelAtFault = session.world.Prefs().GetInt("virtualLevel");
  ASSERT_GT(levelAtFault, 0) << "the earlier progress was not loaded";
  // Three more levels, each with its scene-change saves, and the saves of a pause.
  for (int level = 0; level < 3; ++level) {
    ASSERT_TRUE(session.PlayLevel()) << "level " << level << " after the fault";
    ASSERT_TRUE(session.NextLevel());
    session.world.SavePreferencesNow();
  }
  const std::string afterFault = ReadBytes(data / "prefs.json");
  fault->Lift(data);

  EXPECT_EQ(PreferencesWarnings(log), 1);
  EXPECT_EQ(session.world.Prefs().GetInt("virtualLevel"), levelAtFault + 3);
  EXPECT_TRUE(session.world.Prefs().IsDirty());
  EXPECT_EQ(afterFault, good) << "the last good file was touched";
  EXPECT_TRUE(TestSupport::FilesStartingWith(data, "prefs.json.tmp").empty());

  // Once there is room again the progress made meanwhile reaches the disk.
  EXPECT_TRUE(session.world.Prefs().Flush());
  const auto saved = Engine::FilePreferencesBackend(data).Load();
  const auto* level = std::get_if<int32_t>(&saved.at("virtualLevel"));
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(*level, levelAtFault + 3);
}

std::unique_ptr<Fault> FullDiskOrLimit() {
  if (OwnMountNamespace()) return std::make_unique<FullDisk>();
  return std::make_unique<FileSizeLimit>();
}

std::unique_ptr<Fault> SizeLimit() { return std::make_unique<FileSizeLimit>(); }
std::unique_ptr<Fault> ReadOnly() { return std::make_unique<ReadOnlyFolder>(); }

INSTANTIATE_TEST_SUITE_P(Faults, SaveFaults,
                         ::testing::Values(FaultCase{"full disk in play", FullDiskOrLimit, false},
                                           FaultCase{"full disk at start", FullDiskOrLimit, true},
                                           FaultCase{"file size limit in play", SizeLimit, false},
                                           FaultCase{"file size limit at start", SizeLimit, true},
                                           FaultCase{"read only folder in play", ReadOnly, false},
                                           FaultCase{"read only folder at start", ReadOnly, true}),
                         Tests::ByCaseName());

}  // namespace
}  // namespace GameAssets::Scripts::Testing
