/*
 * Exercises PreferencesStore against in-memory backends, so that write failures and write counts
 * can be seen without a disk. Setters and deletes change the store's values and mark it dirty;
 * Flush and FlushIfDue hand the values to the backend's Save, and the store turns clean only once
 * that succeeds. FlushIfDue is given its time by the caller, so the tests step through intervals
 * without sleeping.
 */
#include "engine/prefs/preferences_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "support/allocation_counter.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;
using Value = PreferencesBackend::Value;

// A backend whose disk can be made to fail, counting every write it is asked for.
class FlakyBackend final : public PreferencesBackend {
 public:
  Map Load() override { return saved; }
  bool Save(const Map& values) override {
    // Counted before the failure check, so refused writes show up in the total too.
    ++attempts;
    // A refused write leaves `saved` holding the last map that was accepted.
    if (failing) return false;
    saved = values;
    return true;
  }
  Map saved;
  bool failing = false;
  int attempts = 0;
};

// Owns a store and keeps a way to reach its backend, which the store itself owns. The pointer is
// valid as long as the store keeps that backend.
struct StoreWithBackend {
  StoreWithBackend() : StoreWithBackend(std::make_unique<FlakyBackend>()) {}
  explicit StoreWithBackend(std::unique_ptr<FlakyBackend> owned)
      : backend(owned.get()), store(std::move(owned)) {}
  // Must stay declared before `store`: members are initialised in declaration order, and
  // owned.get() has to run before `owned` is moved from.
  FlakyBackend* backend;
  PreferencesStore store;
};

// Calls the setter that matches the kind held by the variant, so table rows can mix kinds. get_if
// gives null for the other kinds, so at most one setter runs.
void Set(PreferencesStore& store, std::string_view key, const Value& value) {
  if (const int32_t* i = std::get_if<int32_t>(&value)) store.SetInt(key, *i);
  if (const float* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
  if (const std::string* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
}

TEST(PreferencesStoreTest, ReadsYieldTheDefaultWhenAbsentOrOfAnotherKind) {
  PreferencesStore store;
  EXPECT_EQ(store.GetInt("level", 4), 4);
  EXPECT_EQ(store.GetFloat("currency", 2.5f), 2.5f);
  EXPECT_EQ(store.GetString("name", "none"), "none");
  EXPECT_FALSE(store.HasKey("level"));

  store.SetInt("i", 7);
  store.SetFloat("f", 1.5f);
  store.SetString("s", "text");
  EXPECT_TRUE(store.HasKey("i") && store.HasKey("f") && store.HasKey("s"));
  // Every key read as every kind: only its own kind gives the stored value.
  EXPECT_EQ(store.GetInt("i", -1), 7);
  // Nothing is converted: the stored 1.5f does not come back as 1, the default does.
  EXPECT_EQ(store.GetInt("f", -1), -1);
  EXPECT_EQ(store.GetInt("s", -1), -1);
  EXPECT_EQ(store.GetFloat("i", -1), -1);
  EXPECT_EQ(store.GetFloat("f", -1), 1.5f);
  EXPECT_EQ(store.GetFloat("s", -1), -1);
  EXPECT_EQ(store.GetString("i", "-"), "-");
  EXPECT_EQ(store.GetString("f", "-"), "-");
  EXPECT_EQ(store.GetString("s", "-"), "text");
}

TEST(PreferencesStoreTest, WritingAnotherKindReplacesTheValue) {
  PreferencesStore store;
  store.SetInt("currency", 12);
  store.SetFloat("currency", 12.5f);
  // A key holds one value of one kind, so the int 12 is gone rather than kept beside the float.
  EXPECT_EQ(store.GetInt("currency", -1), -1);
  EXPECT_EQ(store.GetFloat("currency"), 12.5f);
  store.SetString("currency", "12");
  EXPECT_EQ(store.GetFloat("currency", -1), -1);
  EXPECT_EQ(store.GetString("currency"), "12");
}

TEST(PreferencesStoreTest, BecomesDirtyOnlyWhenTheValueOrItsKindChanges) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    Value before;
    Value after;
    bool dirty;
  };
  // Two rows rule out a plain float ==. NaN never equals itself, so storing it again would look
  // like a change, while 0.0f == -0.0f would hide a real one.
  const Case cases[] = {
      {"same int", int32_t{5}, int32_t{5}, false},
      {"other int", int32_t{5}, int32_t{6}, true},
      {"same number as another kind", int32_t{1}, 1.0f, true},
      {"same float", 0.25f, 0.25f, false},
      {"NaN again", nan, nan, false},
      {"zero to negative zero", 0.0f, -0.0f, true},
      {"same string", std::string("a"), std::string("a"), false},
      {"other string", std::string("a"), std::string("b"), true},
      {"string of the int's digits", int32_t{1}, std::string("1"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StoreWithBackend s;
    Set(s.store, "key", c.before);
    EXPECT_TRUE(s.store.IsDirty());
    // Cleans the store first, so that the flag checked below comes from the second write alone.
    ASSERT_TRUE(s.store.Flush());
    Set(s.store, "key", c.after);
    EXPECT_EQ(s.store.IsDirty(), c.dirty);
  }
}

TEST(PreferencesStoreTest, DeletingIsAChangeOnlyWhenSomethingGoes) {
  StoreWithBackend s;
  s.store.DeleteKey("absent");
  s.store.DeleteAll();
  EXPECT_FALSE(s.store.IsDirty());

  s.store.SetInt("a", 1);
  s.store.SetInt("b", 2);
  ASSERT_TRUE(s.store.Flush());
  s.store.DeleteKey("a");
  EXPECT_TRUE(s.store.IsDirty());
  EXPECT_FALSE(s.store.HasKey("a"));
  ASSERT_TRUE(s.store.Flush());
  // "a" is already gone, but "b" is still there, so this call does remove something.
  s.store.DeleteAll();
  EXPECT_TRUE(s.store.IsDirty());
  ASSERT_TRUE(s.store.Flush());
  // An emptied store is written out as well; otherwise the deleted keys would return on the next
  // load.
  EXPECT_TRUE(s.backend->saved.empty());
}

TEST(PreferencesStoreTest, LoadsTheBackendOnConstructionAndStartsClean) {
  auto backend = std::make_unique<FlakyBackend>();
  // Filled before the store is built, because the store reads the backend in its constructor.
  backend->saved = {{"level", int32_t{3}}, {"currency", 9.5f}};
  StoreWithBackend s(std::move(backend));
  EXPECT_EQ(s.store.GetInt("level"), 3);
  EXPECT_EQ(s.store.GetFloat("currency"), 9.5f);
  EXPECT_FALSE(s.store.IsDirty());
}

TEST(PreferencesStoreTest, NullBackendKeepsValuesInMemory) {
  PreferencesStore store(nullptr);
  store.SetInt("level", 2);
  // With nowhere to write, a flush of changed values still reports success.
  EXPECT_TRUE(store.Flush());
  EXPECT_EQ(store.GetInt("level"), 2);
}

TEST(PreferencesStoreTest, FlushWritesOnlyWhenDirtyAndStaysDirtyWhenTheWriteFails) {
  StoreWithBackend s;
  EXPECT_TRUE(s.store.Flush());
  EXPECT_EQ(s.backend->attempts, 0);

  s.store.SetInt("level", 1);
  s.backend->failing = true;
  EXPECT_FALSE(s.store.Flush());
  EXPECT_TRUE(s.store.IsDirty());

  s.backend->failing = false;
  EXPECT_TRUE(s.store.Flush());
  EXPECT_FALSE(s.store.IsDirty());
  EXPECT_EQ(std::get<int32_t>(s.backend->saved.at("level")), 1);
  EXPECT_TRUE(s.store.Flush());
  // One failed and one successful write; the two flushes of a clean store never reached the
  // backend.
  EXPECT_EQ(s.backend->attempts, 2);
}

TEST(PreferencesStoreTest, FlushIfDueWritesAtMostOncePerInterval) {
  StoreWithBackend s;
  const auto t0 = std::chrono::steady_clock::time_point{} + 100h;

  s.store.SetInt("level", 1);
  EXPECT_TRUE(s.store.FlushIfDue(t0));  // the first write never waits
  EXPECT_EQ(s.backend->attempts, 1);

  s.store.SetInt("level", 2);
  // True here means that no write failed, not that one took place: the change is still waiting.
  EXPECT_TRUE(s.store.FlushIfDue(t0 + 999ms));
  EXPECT_EQ(s.backend->attempts, 1);
  EXPECT_TRUE(s.store.IsDirty());
  // The limit is inclusive: exactly 1000 ms after the write at t0 is due.
  EXPECT_TRUE(s.store.FlushIfDue(t0 + 1000ms));
  EXPECT_EQ(s.backend->attempts, 2);
  EXPECT_FALSE(s.store.IsDirty());

  // Due but clean: nothing to write.
  EXPECT_TRUE(s.store.FlushIfDue(t0 + 10s));
  EXPECT_EQ(s.backend->attempts, 2);

  // The interval counts from the last write, not from when the change was made.
  s.store.SetInt("level", 3);
  // The last write was at t0 + 1000ms, since the clean call at t0 + 10s wrote nothing. That is
  // 9001 ms ago, so a change made just now goes out at once.
  EXPECT_TRUE(s.store.FlushIfDue(t0 + 10s + 1ms));
  EXPECT_EQ(s.backend->attempts, 3);

  s.store.SetMinFlushInterval(250ms);
  s.store.SetInt("level", 4);
  // Exactly 250 ms after the write at t0 + 10s + 1ms, which the former one-second interval would
  // have held back.
  EXPECT_TRUE(s.store.FlushIfDue(t0 + 10s + 251ms));
  EXPECT_EQ(s.backend->attempts, 4);
}

TEST(PreferencesStoreTest, FlushIfDueRetriesAFailedWriteAfterTheInterval) {
  StoreWithBackend s;
  const auto t0 = std::chrono::steady_clock::time_point{} + 100h;
  s.backend->failing = true;
  s.store.SetInt("level", 1);
  EXPECT_FALSE(s.store.FlushIfDue(t0));
  // The failed attempt at t0 starts the interval too, so this call does not try again and returns
  // true although the value is still unsaved.
  EXPECT_TRUE(s.store.FlushIfDue(t0 + 500ms));
  EXPECT_EQ(s.backend->attempts, 1);

  s.backend->failing = false;
  EXPECT_TRUE(s.store.FlushIfDue(t0 + 1000ms));
  EXPECT_EQ(s.backend->attempts, 2);
  EXPECT_FALSE(s.store.IsDirty());
}

// What play does to the store: a first best score under a key never written before, values
// that change, a key dropped, and the end-of-frame writes of the memory backend. None of it may
// go to the heap; the saved map still ends up equal to the store's.
TEST(PreferencesStoreTest, WritesDuringPlayAndTheirSavesAllocateNothing) {
  auto owned = std::make_unique<MemoryPreferencesBackend>();
  // Taken before the move; the store owns the backend from then on.
  MemoryPreferencesBackend* backend = owned.get();
  PreferencesStore store(std::move(owned));
  const auto t0 = std::chrono::steady_clock::time_point{} + 100h;
  // Long names matter here: at 25 characters this key does not fit the usual small-string buffers,
  // so a fresh copy of it would show up as an allocation.
  store.SetInt("virtualLevelIndexOfTheRun", 3);
  store.SetFloat("bestScoreOfTheFirstLevel", 12.5f);
  store.SetString("nameOfTheChosenGunSkin", "a skin with a long name");
  store.SetInt("soundSwitchedOffByThePlayer", 0);
  // The first save is made outside the counted part, which therefore covers only later saves.
  ASSERT_TRUE(store.FlushIfDue(t0));

  const uint64_t allocations = ::Testing::AllocationsDuring([&] {
    store.SetInt("virtualLevelIndexOfTheRun", 4);
    store.SetFloat("bestScoreOfTheSecondLevel", 20);
    store.SetString("nameOfTheChosenGunSkin", "another skin, long too");
    store.DeleteKey("soundSwitchedOffByThePlayer");
    // Two seconds after the save at t0, past the one-second interval, so this really writes; so
    // does the call at t0 + 4s. With the first save that makes three.
    store.FlushIfDue(t0 + 2s);
    store.SetFloat("bestScoreOfTheThirdLevel", 31);
    store.FlushIfDue(t0 + 4s);
  });
  EXPECT_EQ(allocations, 0u);
  EXPECT_EQ(backend->saveCount, 3);
  const PreferencesBackend::Map expected{
      {"bestScoreOfTheFirstLevel", 12.5f},
      {"bestScoreOfTheSecondLevel", 20.0f},
      {"bestScoreOfTheThirdLevel", 31.0f},
      {"nameOfTheChosenGunSkin", std::string("another skin, long too")},
      {"virtualLevelIndexOfTheRun", 4}};
  // Comparing whole maps also shows that the deleted key has left the saved copy.
  EXPECT_EQ(backend->saved, expected);
}

}  // namespace
}  // namespace Engine
