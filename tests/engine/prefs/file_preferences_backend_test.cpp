/*
 * Exercises FilePreferencesBackend on real files in temporary directories, both directly through
 * Save and Load and through a PreferencesStore built on top of it. A store loads from its backend
 * while it is being constructed, so the tests first prepare the file or the backend's read hooks,
 * then check the values, the captured warnings and what is left in the directory. Two table-driven
 * suites keep damage, where the file is moved aside and saving goes on, apart from read errors,
 * where the file must stay untouched. The last tests hand saves to a writer thread, pass made-up
 * times to FlushIfDue instead of sleeping, and wait for the writer or call Flush before they read
 * the file.
 */
#include "engine/prefs/file_preferences_backend.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>

#include "engine/core/log.h"
#include "scoped_temp_directory.h"
#include "support/allocation_counter.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using TestSupport::FilesStartingWith;
using TestSupport::ReadBytes;
using TestSupport::ScopedTempDirectory;
using TestSupport::WriteBytes;

// Stands in for a restart of the game: each call makes a new backend and a new store, so the
// values it returns can only have come from the file.
PreferencesStore StoreOn(const fs::path& dir) {
  return PreferencesStore(std::make_unique<FilePreferencesBackend>(dir));
}

// "f0", "f1", ...: a key per row of a table. Built by appending to the prefix; GCC 12 at -O3
// sees a false overlap of source and destination in `RowKey("f", i)` and stops the
// release build on -Werror=restrict.
std::string RowKey(std::string_view prefix, size_t row) {
  std::string key(prefix);
  key += std::to_string(row);
  return key;
}

// Compares bits because == would take -0.0f for 0.0f. NaNs count as equal whatever their payload,
// since the file holds them only as the word "nan".
bool SameFloat(float a, float b) {
  return (std::isnan(a) && std::isnan(b)) ||
         std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

TEST(FilePreferencesBackendTest, MissingFileStartsEmptyWithoutAWarning) {
  ScopedTempDirectory dir;
  ScopedLogCapture log;
  // The directory is missing too, as on a first run, which is no reason to warn.
  FilePreferencesBackend backend(dir.Path() / "not-yet");
  EXPECT_TRUE(backend.Load().empty());
  EXPECT_TRUE(log.Entries().empty());
}

TEST(FilePreferencesBackendTest, ValuesSurviveARestartBitForBit) {
  ScopedTempDirectory dir;
  const fs::path data = dir.Path() / "nested" / "data";  // created on the first save
  // Values that a careless text conversion would change: fractions with no exact binary form, the
  // negative zero, the smallest normal and subnormal numbers, and the three that JSON has no
  // number for.
  const float floats[] = {0.1f,
                          1e-7f,
                          3.4e38f,
                          -123.456f,
                          1.0f / 3.0f,
                          16777216.0f,
                          -0.0f,
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::quiet_NaN(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  const int32_t ints[] = {0, -1, std::numeric_limits<int32_t>::min(),
                          std::numeric_limits<int32_t>::max()};
  // The last entry needs its explicit length of 3, because a string built from the bare literal
  // would end at the zero byte.
  const std::string strings[] = {"", "plain", "quote \" backslash \\ newline \n tab \t",
                                 "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9A\x80",
                                 // Bytes that are not UTF-8: stray, overlong, a surrogate,
                                 // past U+10FFFF, cut short, and a zero byte among them.
                                 "\xFF\xFE", "a\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                                 "\xE2\x82", std::string("\x80\0z", 3)};
  {
    // The scope destroys this store before the second one loads, so the two are not open on the
    // file together.
    PreferencesStore store = StoreOn(data);
    for (size_t i = 0; i < std::size(floats); ++i) store.SetFloat(RowKey("f", i), floats[i]);
    for (size_t i = 0; i < std::size(ints); ++i) store.SetInt(RowKey("i", i), ints[i]);
    for (size_t i = 0; i < std::size(strings); ++i) store.SetString(RowKey("s", i), strings[i]);
    ASSERT_TRUE(store.Flush());
  }
  // Capturing starts only now, so the final check on the log covers the reload alone.
  ScopedLogCapture log;
  PreferencesStore restarted = StoreOn(data);
  for (size_t i = 0; i < std::size(floats); ++i) {
    SCOPED_TRACE(floats[i]);
    // The fallbacks 42 and "?" appear in none of the tables, so a key that got lost cannot pass as
    // a stored value.
    EXPECT_TRUE(SameFloat(restarted.GetFloat(RowKey("f", i), 42.0f), floats[i]));
  }
  for (size_t i = 0; i < std::size(ints); ++i)
    EXPECT_EQ(restarted.GetInt(RowKey("i", i), 42), ints[i]);
  for (size_t i = 0; i < std::size(strings); ++i)
    EXPECT_EQ(restarted.GetString(RowKey("s", i), "?"), strings[i]);
  // Loading must not count as a change, or each start would cause a needless save.
  EXPECT_FALSE(restarted.IsDirty());
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_TRUE(FilesStartingWith(data, "prefs.json.tmp").empty());
}

TEST(FilePreferencesBackendTest, WritesTheVersionedFormatWithReadableNumbers) {
  ScopedTempDirectory dir;
  FilePreferencesBackend backend(dir.Path());
  // The C++ type of each value decides which section it goes to, hence int32_t{3} and an explicit
  // std::string.
  ASSERT_TRUE(backend.Save({{"level", int32_t{3}},
                            {"currency", 0.1f},
                            {"bad", std::numeric_limits<float>::quiet_NaN()},
                            {"low", -std::numeric_limits<float>::infinity()},
                            {"name", std::string("runner")}}));
  const auto json = nlohmann::json::parse(ReadBytes(dir.Path() / "prefs.json"));
  EXPECT_EQ(json.at("version"), 1);
  EXPECT_EQ(json.at("ints").at("level"), 3);
  // Guards against widening to double before printing: 0.1f would then come out as
  // 0.10000000149011612. The shortest text that reads back as the same float is 0.1.
  EXPECT_EQ(json.at("floats").at("currency").dump(), "0.1");
  EXPECT_EQ(json.at("floats").at("bad"), "nan");
  EXPECT_EQ(json.at("floats").at("low"), "-inf");
  EXPECT_EQ(json.at("strings").at("name"), "runner");
}

// The file is laid out as the JSON library lays out what it reads from it, whatever the values:
// escapes, text beyond ASCII, whole and tiny floats, the non-finite ones, bytes kept as hex.
TEST(FilePreferencesBackendTest, WritesTheLayoutTheJsonLibraryGivesItsOwnReading) {
  using Map = PreferencesBackend::Map;
  // The lowest int is written as -2147483647 - 1 because the literal 2147483648 does not fit an
  // int. The "bytes" entry passes its length of 4 so that the zero byte and the z after it are
  // kept.
  const Map cases[] = {
      {},
      {{"level", int32_t{3}}},
      {{"a", int32_t{-2147483647 - 1}},
       {"b", int32_t{2147483647}},
       {"c", 0.1f},
       {"d", 3.0f},
       {"e", -0.0f},
       {"f", 1e-45f},
       {"g", 3.4e38f},
       {"h", 16777216.0f},
       {"i", 123456.79f}},
      {{"bad", std::numeric_limits<float>::quiet_NaN()},
       {"high", std::numeric_limits<float>::infinity()},
       {"low", -std::numeric_limits<float>::infinity()}},
      {{"quote \" back \\ slash", std::string("tab\tline\nreturn\r\b\f\x01\x1f\x7f")},
       {"caf\xc3\xa9", std::string("\xe2\x82\xac \xf0\x9f\x8f\x83")}},
      {{"bytes", std::string("\xff\xfe\x00z", 4)},
       {"name", std::string("runner")},
       {"zero", int32_t{0}}},
  };
  for (const Map& values : cases) {
    ScopedTempDirectory dir;
    FilePreferencesBackend backend(dir.Path());
    ASSERT_TRUE(backend.Save(values));
    const std::string text = ReadBytes(dir.Path() / "prefs.json");
    const auto json = nlohmann::json::parse(text);
    // A byte-for-byte comparison, so the two-space indent, the escapes, the number format and the
    // closing newline must all match. nlohmann::json keeps object keys sorted, so the backend has
    // to write them in sorted order as well.
    EXPECT_EQ(text, json.dump(2) + "\n");
    // Equal text would not reveal an entry that was left out of the file, so the number of entries
    // is checked too.
    EXPECT_EQ(backend.Load().size(), values.size()) << text;
  }
}

// The end-of-frame writes of a game in play: the same keys, values that change.
TEST(FilePreferencesBackendTest, SavingTheSameKeysAgainAllocatesNothing) {
  ScopedTempDirectory dir;
  FilePreferencesBackend backend(dir.Path());
  PreferencesBackend::Map values{
      {"level", int32_t{3}},
      {"currency", 120.5f},
      {"bestScoreOfTheFirstLevel", 12.25f},
      {"nameOfTheChosenGunSkin", std::string("a skin with a long name")}};
  // This first save may allocate; the one measured below can reuse whatever it left behind.
  ASSERT_TRUE(backend.Save(values));
  bool saved = false;
  const uint64_t allocations = ::Testing::AllocationsDuring([&] {
    // The values are changed in place through std::get, so the edits add no map node and cannot
    // spoil the count.
    std::get<int32_t>(values.at("level")) = 4;
    std::get<float>(values.at("currency")) = 130.75f;
    saved = backend.Save(values);
  });
  // Checked outside the measured lambda, so that nothing the test framework allocates is counted.
  EXPECT_TRUE(saved);
  EXPECT_EQ(allocations, 0u);
  EXPECT_EQ(backend.Load(), values);
}

TEST(FilePreferencesBackendTest, WrongTypedEntriesAreSkippedAndTheRestKept) {
  ScopedTempDirectory dir;
  // The numbers sit just past what each section can hold: 4294967296 is 2^32, beyond int32_t, and
  // 1e300 is beyond float. The whole number 3 is still a valid float, and "level" appears under
  // both ints and strings.
  WriteBytes(dir.Path() / "prefs.json", R"({"version": 1,
    "ints": {"level": 4, "text": "4", "fraction": 1.5, "huge": 4294967296, "negative": -7},
    "floats": {"currency": 2.5, "whole": 3, "word": "many", "flag": true, "far": 1e300},
    "strings": {"name": "runner", "number": 5, "level": "clash"}})");
  ScopedLogCapture log;
  PreferencesStore store = StoreOn(dir.Path());
  // The key given twice keeps its value from ints; the "clash" under strings is dropped with a
  // warning.
  EXPECT_EQ(store.GetInt("level"), 4);
  EXPECT_EQ(store.GetInt("negative"), -7);
  EXPECT_EQ(store.GetFloat("currency"), 2.5f);
  EXPECT_EQ(store.GetFloat("whole"), 3.0f);
  EXPECT_EQ(store.GetString("name"), "runner");
  for (const char* skipped : {"text", "fraction", "huge", "word", "flag", "far", "number"})
    EXPECT_FALSE(store.HasKey(skipped)) << skipped;
  EXPECT_EQ(log.Count(LogLevel::Warning), 8);  // seven of the wrong type, one key given twice
  EXPECT_TRUE(log.Contains("\"floats.far\""));
  // Single bad entries do not make the file damaged, so it stays in place and no copy is set
  // aside.
  EXPECT_TRUE(fs::exists(dir.Path() / "prefs.json"));
  EXPECT_TRUE(FilesStartingWith(dir.Path(), "prefs.json.corrupt-").empty());
}

// One kind of damage. The row holds plain pointers, so the bytes they point to must outlive the
// tests: literals do, and so does kTruncated at namespace scope.
struct DamagedFile {
  const char* name;
  std::function<void(const fs::path& file)> make;
  const char* originalBytes;  // null when the damage is not a regular file
};

// Test names and failure messages show the row's name rather than its bytes.
void PrintTo(const DamagedFile& damage, std::ostream* out) { *out << damage.name; }

class DamagedFileTest : public ::testing::TestWithParam<DamagedFile> {};

TEST_P(DamagedFileTest, StartsWithDefaultsAndKeepsTheFileAside) {
  const DamagedFile& damage = GetParam();
  ScopedTempDirectory dir;
  const fs::path file = dir.Path() / "prefs.json";
  // The damage has to be in place before StoreOn, which reads the file at once.
  damage.make(file);

  ScopedLogCapture log;
  PreferencesStore store = StoreOn(dir.Path());
  EXPECT_FALSE(store.HasKey("level"));
  EXPECT_EQ(store.GetInt("level", 1), 1);
  // An ASSERT, because the next line takes the front entry and there must be one.
  ASSERT_EQ(log.Count(LogLevel::Warning), 1);
  const std::string& warning = log.Entries().front().text;
  EXPECT_TRUE(warning.starts_with("Preferences: ")) << warning;
  EXPECT_NE(warning.find(file.string()), std::string::npos) << warning;

  const auto keptAside = FilesStartingWith(dir.Path(), "prefs.json.corrupt-");
  ASSERT_EQ(keptAside.size(), 1u);
  // The "Empty" row points to an empty literal, not to null, so it takes this branch and expects
  // an empty file to be kept.
  if (damage.originalBytes) {
    EXPECT_EQ(ReadBytes(keptAside.front()), damage.originalBytes);
  } else {
    EXPECT_TRUE(fs::is_directory(keptAside.front()));
  }

  // With the damaged file out of the way, saving works again, and a fresh store reads back 5.
  store.SetInt("level", 5);
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(StoreOn(dir.Path()).GetInt("level"), 5);
}

const char kGoodFile[] =
    R"({"version":1,"ints":{"level":3,"chapter":2},"floats":{"currency":12.5}})";
// Cuts the text in half: 72 bytes with the terminator, so 36 are kept and the text ends inside the
// key "chapter". The "level" entry before the cut is complete, yet the test expects it to be
// missing: nothing is salvaged from a broken file.
const std::string kTruncated(kGoodFile, sizeof kGoodFile / 2);

void Write(const fs::path& file, const char* bytes) { WriteBytes(file, bytes); }

INSTANTIATE_TEST_SUITE_P(
    FilePreferencesBackendTest, DamagedFileTest,
    ::testing::Values(
        DamagedFile{"NotJson", [](const fs::path& f) { Write(f, "level=3"); }, "level=3"},
        DamagedFile{"NotAnObject", [](const fs::path& f) { Write(f, "[1,2,3]"); }, "[1,2,3]"},
        DamagedFile{"NoVersion", [](const fs::path& f) { Write(f, R"({"ints":{"level":3}})"); },
                    R"({"ints":{"level":3}})"},
        DamagedFile{"SectionNotAnObject",
                    [](const fs::path& f) { Write(f, R"({"version":1,"ints":[3]})"); },
                    R"({"version":1,"ints":[3]})"},
        DamagedFile{"Truncated", [](const fs::path& f) { Write(f, kTruncated.c_str()); },
                    kTruncated.c_str()},
        DamagedFile{"Empty", [](const fs::path& f) { Write(f, ""); }, ""},
        DamagedFile{"Directory",
                    [](const fs::path& f) {
                      fs::create_directory(f);
                      // A file inside keeps the directory from being empty, so neither a plain
                      // remove nor renaming a file over it could clear the path.
                      Write(f / "inside", "x");
                    },
                    nullptr}),
    [](const ::testing::TestParamInfo<DamagedFile>& info) { return std::string(info.param.name); });

// A good file that the system will not let us read right now.
struct PassingError {
  const char* name;
  // Called before the store takes the backend, so the error already applies to the load in the
  // store's constructor.
  std::function<void(FilePreferencesBackend& backend, const fs::path& file)> make;
  // Set for rows that depend on file permissions, which do not hold root back; the test skips them
  // when run as root.
  bool needsPermissionChecks = false;
};

void PrintTo(const PassingError& failure, std::ostream* out) { *out << failure.name; }

class PassingErrorTest : public ::testing::TestWithParam<PassingError> {};

// Replaces only the opening of the file; a null entry leaves the real call in use. The lambda
// copies the error code because it outlives this function, and sets errno since that is where a
// failed open reports its cause.
FilePreferencesBackend::ReadCalls OpenFailsWith(int error) {
  return {[error](const char*, int) {
            errno = error;
            return -1;
          },
          nullptr};
}

TEST_P(PassingErrorTest, LeavesTheFileAsItIsAndPlaysOnInMemory) {
  const PassingError& failure = GetParam();
  if (failure.needsPermissionChecks && ::geteuid() == 0)
    GTEST_SKIP() << "permissions do not stop root from reading";
  ScopedTempDirectory dir;
  const fs::path file = dir.Path() / "prefs.json";
  Write(file, kGoodFile);
  auto backend = std::make_unique<FilePreferencesBackend>(dir.Path());
  failure.make(*backend, file);

  ScopedLogCapture log;
  PreferencesStore store(std::move(backend));
  // The file does hold a "level", but it could not be read, so the store starts without it.
  EXPECT_FALSE(store.HasKey("level"));
  store.SetInt("level", 9);
  store.SetFloat("currency", 1.5f);
  EXPECT_EQ(store.GetInt("level"), 9);
  EXPECT_EQ(store.GetFloat("currency"), 1.5f);
  // Saving has to be refused here: the store knows only what was set since the start, and writing
  // that out would wipe the unread values, such as "chapter", from a good file.
  EXPECT_FALSE(store.Flush());
  EXPECT_FALSE(store.FlushIfDue(std::chrono::steady_clock::now()));
  EXPECT_EQ(store.GetInt("level"), 9);

  // One warning for the failed load; the two refused saves above add none.
  ASSERT_EQ(log.Count(LogLevel::Warning), 1);
  const std::string& warning = log.Entries().front().text;
  EXPECT_NE(warning.find(file.string()), std::string::npos) << warning;
  EXPECT_NE(warning.find("not be saved"), std::string::npos) << warning;

  // The "NoReadPermission" row took away all rights, so the owner's read right is given back
  // before the test reads the file. For the other rows this changes nothing.
  fs::permissions(file, fs::perms::owner_read, fs::perm_options::add);
  EXPECT_EQ(ReadBytes(file), kGoodFile);
  EXPECT_TRUE(FilesStartingWith(dir.Path(), "prefs.json.corrupt-").empty());
  EXPECT_TRUE(FilesStartingWith(dir.Path(), "prefs.json.tmp").empty());
  // A new backend without the failing hooks reads 3, not the 9 that lived only in memory.
  EXPECT_EQ(StoreOn(dir.Path()).GetInt("level"), 3);
}

// Builds a row whose every attempt to open the file fails with the given error, so trying again
// does not help.
PassingError OnOpen(const char* name, int error) {
  return {name, [error](FilePreferencesBackend& backend, const fs::path&) {
            backend.SetReadCalls(OpenFailsWith(error));
          }};
}

INSTANTIATE_TEST_SUITE_P(
    FilePreferencesBackendTest, PassingErrorTest,
    ::testing::Values(OnOpen("OutOfDescriptors", EMFILE), OnOpen("SystemOutOfFiles", ENFILE),
                      OnOpen("OutOfMemory", ENOMEM), OnOpen("Interrupted", EINTR),
                      OnOpen("IoErrorOnOpen", EIO), OnOpen("AccessDenied", EACCES),
                      PassingError{"IoErrorOnRead",
                                   [](FilePreferencesBackend& backend, const fs::path&) {
                                     // Here the file opens normally and the first read fails,
                                     // which covers an error after a descriptor has been obtained.
                                     backend.SetReadCalls(
                                         {nullptr, [](int, void*, size_t) -> ssize_t {
                                            errno = EIO;
                                            return -1;
                                          }});
                                   }},
                      PassingError{"NoReadPermission",
                                   [](FilePreferencesBackend&, const fs::path& f) {
                                     fs::permissions(f, fs::perms::none);
                                   },
                                   true}),
    [](const ::testing::TestParamInfo<PassingError>& info) {
      return std::string(info.param.name);
    });

TEST(FilePreferencesBackendTest, APassingErrorThatClearsOnARetryLoadsTheFile) {
  ScopedTempDirectory dir;
  Write(dir.Path() / "prefs.json", kGoodFile);
  auto backend = std::make_unique<FilePreferencesBackend>(dir.Path());
  // Declared before the store, which ends up owning the lambda that refers to it, so the counter
  // outlives its user.
  int opens = 0;
  backend->SetReadCalls({[&opens](const char* path, int flags) {
                           // Calls 1 and 2 fail and call 3 goes through to the real open, which is
                           // why exactly 3 opens are expected.
                           if (++opens <= 2) {
                             errno = EMFILE;
                             return -1;
                           }
                           return ::open(path, flags);
                         },
                         nullptr});
  ScopedLogCapture log;
  PreferencesStore store(std::move(backend));
  EXPECT_EQ(opens, 3);
  EXPECT_EQ(store.GetInt("level"), 3);
  EXPECT_EQ(store.GetFloat("currency"), 12.5f);
  EXPECT_TRUE(log.Entries().empty());
  // A load that succeeded on a retry must leave saving enabled, unlike one that failed for good.
  store.SetInt("level", 4);
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(StoreOn(dir.Path()).GetInt("level"), 4);
}

TEST(FilePreferencesBackendTest, KeepsEveryDamagedCopyAside) {
  ScopedTempDirectory dir;
  ScopedLogCapture log;
  FilePreferencesBackend backend(dir.Path());
  // Each Load moves the file aside, and the second follows straight after the first, so the names
  // of the copies must differ even then or "first" would be overwritten.
  for (const char* bytes : {"first", "second"}) {
    WriteBytes(backend.FilePath(), bytes);
    EXPECT_TRUE(backend.Load().empty());
  }
  std::vector<std::string> kept;
  for (const fs::path& p : FilesStartingWith(dir.Path(), "prefs.json.corrupt-"))
    kept.push_back(ReadBytes(p));
  // The order in which the copies are listed does not matter, so their contents are sorted before
  // comparing.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"first", "second"}));
}

TEST(FilePreferencesBackendTest, UnwritableDirectoryWarnsOnceAndKeepsValuesInMemory) {
  ScopedTempDirectory dir;
  const fs::path data = dir.Path() / "data";
  // A regular file in the directory's place makes creating it fail for root too, which removing
  // permissions would not.
  WriteBytes(data, "a file where the directory should be");

  ScopedLogCapture log;
  PreferencesStore store = StoreOn(data);
  store.SetInt("level", 6);
  EXPECT_FALSE(store.Flush());
  EXPECT_FALSE(store.Flush());
  // A failed flush keeps the changes marked as unsaved; the last flush below relies on this, as
  // nothing is set again before it.
  EXPECT_TRUE(store.IsDirty());
  EXPECT_EQ(store.GetInt("level"), 6);
  ASSERT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Entries().front().text.starts_with("Preferences: "))
      << log.Entries().front().text;

  // Once the way is clear the pending values go out.
  fs::remove(data);
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(StoreOn(data).GetInt("level"), 6);
}

// Limits the size of files this process may write, making writes fail like a full disk does.
class ScopedFileSizeLimit {
 public:
  // Going over the limit raises SIGXFSZ, which by default ends the process. It is therefore
  // ignored before the limit drops, and the write fails with EFBIG instead. Both settings apply to
  // the whole process, so they reach the writer thread too.
  explicit ScopedFileSizeLimit(rlim_t bytes) {
    previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    // Only the soft limit is lowered. An unprivileged process may raise that again up to the hard
    // limit, but could not undo a lowered hard limit in the destructor.
    rlimit limited = previous_;
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  // Undone in reverse: the limit is lifted first, so the signal cannot strike while it is no
  // longer ignored.
  ~ScopedFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    ::signal(SIGXFSZ, previousHandler_);
  }
  // A copy would restore the settings a second time, possibly in the middle of another limit.
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  sighandler_t previousHandler_;
};

TEST(FilePreferencesBackendTest, AFailedWriteKeepsTheGoodFile) {
  ScopedTempDirectory dir;
  FilePreferencesBackend backend(dir.Path());
  ASSERT_TRUE(backend.Save({{"level", int32_t{3}}}));
  const std::string good = ReadBytes(backend.FilePath());

  PreferencesBackend::Map big;
  // 1000 values of 100 bytes make at least 100000 bytes, far beyond the 4096 allowed below, so the
  // write breaks off partway.
  for (size_t i = 0; i < 1000; ++i) big[RowKey("key", i)] = std::string(100, 'x');
  ScopedLogCapture log;
  {
    ScopedFileSizeLimit limit(4096);
    EXPECT_FALSE(backend.Save(big));
  }
  // The old file survives whole, so a save must not write into it directly, and the partial
  // temporary file must be gone as well.
  EXPECT_EQ(ReadBytes(backend.FilePath()), good);
  EXPECT_TRUE(FilesStartingWith(dir.Path(), "prefs.json.tmp").empty());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  // The limit ended with its scope, and the same backend can save the same values after the
  // failure.
  EXPECT_TRUE(backend.Save(big));
  EXPECT_EQ(backend.Load().size(), big.size());
}

// The in-play saves of the game: the frame hands the text over and a writer thread writes it.
struct BackgroundStore {
  explicit BackgroundStore(const fs::path& dir) : store(Make(dir)) {}
  static std::unique_ptr<FilePreferencesBackend> Make(const fs::path& dir) {
    auto made = std::make_unique<FilePreferencesBackend>(dir);
    // The writer is started before the store takes the backend, so every save the store hands over
    // can use it.
    made->StartBackgroundWriter();
    return made;
  }
  PreferencesStore store;
  // Waits for the writer without taking its outcome from the store.
  void WaitForWriter() {
    // The cast holds because Make puts no other kind of backend into the store.
    static_cast<FilePreferencesBackend&>(store.Backend()).CheckBackgroundSave(true);
  }
};

TEST(FilePreferencesBackendTest, InPlaySavesReachTheFileOnTheWriter) {
  ScopedTempDirectory dir;
  BackgroundStore s(dir.Path());
  const auto t0 = std::chrono::steady_clock::now();
  for (int32_t level = 1; level <= 3; ++level) {
    s.store.SetInt("level", level);
    // The times are passed in, one second apart, so each save counts as due without the test
    // having to sleep.
    ASSERT_TRUE(s.store.FlushIfDue(t0 + std::chrono::seconds(level)));
    s.WaitForWriter();
    EXPECT_EQ(StoreOn(dir.Path()).GetInt("level"), level);
  }
  EXPECT_TRUE(FilesStartingWith(dir.Path(), "prefs.json.tmp").empty());
}

// An asked-for write (quit, pause) returns only once the latest values are on disk, whether or
// not anything changed after the in-play save that is still being written.
TEST(FilePreferencesBackendTest, FlushSeesTheBackgroundWriteThroughAndWritesTheLatest) {
  for (const bool changedSince : {false, true}) {
    SCOPED_TRACE(changedSince ? "changed since" : "nothing changed since");
    ScopedTempDirectory dir;
    BackgroundStore s(dir.Path());
    // About 80000 bytes of values give the writer enough work that it may well still be busy when
    // Flush is called.
    for (size_t i = 0; i < 2000; ++i) s.store.SetString(RowKey("key", i), std::string(40, 'x'));
    s.store.SetInt("level", 1);
    ASSERT_TRUE(s.store.FlushIfDue(std::chrono::steady_clock::now()));
    if (changedSince) s.store.SetInt("level", 2);
    // Even with nothing changed since, Flush may not return before the write already handed over
    // is finished.
    ASSERT_TRUE(s.store.Flush());
    EXPECT_FALSE(s.store.IsDirty());
    // Read at once, while the writer may still be around: nothing may be left to it.
    EXPECT_EQ(StoreOn(dir.Path()).GetInt("level"), changedSince ? 2 : 1);
    EXPECT_TRUE(FilesStartingWith(dir.Path(), "prefs.json.tmp").empty());
  }
}

TEST(FilePreferencesBackendTest, AFailedBackgroundWriteWarnsOnceAndIsRetried) {
  ScopedTempDirectory dir;
  BackgroundStore s(dir.Path());
  s.store.SetInt("level", 3);
  // Written before the limit applies, this is the good file that each failed attempt below must
  // leave alone.
  ASSERT_TRUE(s.store.Flush());
  const std::string good = ReadBytes(dir.Path() / "prefs.json");
  for (size_t i = 0; i < 1000; ++i) s.store.SetString(RowKey("key", i), std::string(100, 'x'));

  using std::chrono::milliseconds;
  const auto t0 = std::chrono::steady_clock::now();
  ScopedLogCapture log;
  {
    ScopedFileSizeLimit limit(4096);
    for (int attempt = 0; attempt < 3; ++attempt) {
      const auto due = t0 + milliseconds(1000 * attempt);
      // True means only that the text was handed to the writer, not that it reached the disk. The
      // attempts fall at 0, 1000 and 2000 ms.
      ASSERT_TRUE(s.store.FlushIfDue(due));  // handed over
      // Waiting inside the scope also makes sure that the write runs into the limit and is over
      // before the limit is lifted.
      s.WaitForWriter();
      // The next frame learns of the failure: the changes are unsaved again.
      EXPECT_FALSE(s.store.FlushIfDue(due + milliseconds(1)));
      EXPECT_TRUE(s.store.IsDirty());
      EXPECT_EQ(ReadBytes(dir.Path() / "prefs.json"), good);
    }
  }
  // Three failures in a row give a single warning, so a full disk does not flood the log.
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(FilesStartingWith(dir.Path(), "prefs.json.tmp").empty());

  ASSERT_TRUE(s.store.FlushIfDue(t0 + milliseconds(3000)));
  s.WaitForWriter();
  // This call, 1 ms after the hand-over, collects the writer's result; only after it is the store
  // expected to be clean.
  EXPECT_TRUE(s.store.FlushIfDue(t0 + milliseconds(3001)));
  EXPECT_FALSE(s.store.IsDirty());
  EXPECT_EQ(StoreOn(dir.Path()).GetString("key999"), std::string(100, 'x'));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// The frame's part of an in-play save, with the keys of a game in play and values that change.
TEST(FilePreferencesBackendTest, AnInPlaySaveAllocatesNothingInTheFrame) {
  ScopedTempDirectory dir;
  BackgroundStore s(dir.Path());
  // Set once and then left alone, as in play: each save still writes the long name, while only the
  // two numbers change.
  s.store.SetString("nameOfTheChosenGunSkin", "a skin with a long name");
  const auto t0 = std::chrono::steady_clock::now();
  // Every kept buffer has held the text once.
  for (int i = 0; i < 4; ++i) {
    s.store.SetInt("level", i);
    // The numbers grow no longer in the measured saves: 100.25 and 300.75 here take six
    // characters, and so do the longest later ones, 501.25 and 701.75.
    s.store.SetFloat("currency", 100.25f * static_cast<float>(i));
    ASSERT_TRUE(s.store.FlushIfDue(t0 + std::chrono::seconds(i)));
    s.WaitForWriter();
  }
  for (int i = 4; i < 8; ++i) {
    bool handed = false;
    const uint64_t allocations = ::Testing::AllocationsDuring([&] {
      // Both the setters and the hand-over are measured, as a frame does both; waiting for the
      // writer stays outside.
      s.store.SetInt("level", i);
      s.store.SetFloat("currency", 100.25f * static_cast<float>(i));
      handed = s.store.FlushIfDue(t0 + std::chrono::seconds(i));
    });
    EXPECT_TRUE(handed);
    EXPECT_EQ(allocations, 0u) << "save " << i;
    s.WaitForWriter();
  }
  EXPECT_EQ(StoreOn(dir.Path()).GetInt("level"), 7);
}

}  // namespace
}  // namespace Engine
