#pragma once
// PreferencesStore: the persistent key-value store of ints, floats and strings that holds every
// saved value of the game (progress, wallet, upgrades, switches).
//
// A key holds one kind of value at a time; writing a key with another kind replaces it, and
// reading a key with the wrong kind yields the default. Reads never touch the disk: the whole
// store lives in memory and a backend persists it when asked (see FlushIfDue / Flush).

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

// Where the store's contents live between runs. The file backend is the real one; tests use
// the memory backend or a file backend on a temporary directory.
class PreferencesBackend {
 public:
  using Value = std::variant<int32_t, float, std::string>;
  using Map = std::map<std::string, Value, std::less<>>;

  virtual ~PreferencesBackend() = default;
  // Reads what was saved. A missing store is an empty map; a damaged one is dealt with by the
  // backend (kept aside, a warning logged) and also yields an empty map, as does one that
  // cannot be read for now (a warning logged, left as it is, and no save goes over it).
  virtual Map Load() = 0;
  // Writes the whole map durably. Returns false when it could not (the backend has warned,
  // at the latest when Load could not read); the previous saved contents are then still in
  // place.
  virtual bool Save(const Map& values) = 0;

  // The end-of-frame save of a game in play, which must not wait for the disk. A backend that
  // can write on a thread of its own takes the values (copied by the time this returns) and
  // writes them there; the rest write at once, as Save does. Returns false only when nothing
  // could be started (the backend has warned); how the write went comes from
  // CheckBackgroundSave.
  virtual bool SaveInBackground(const Map& values) { return Save(values); }
  enum class BackgroundSave { Written, Running, Failed };
  // How the latest SaveInBackground went: Running while it (or a newer one it was replaced by)
  // is not on disk yet, then Written or Failed. With `wait`, returns only once it is done.
  // Warnings of failed background writes are logged here and by the next save, on the caller's
  // thread, never by the writer.
  virtual BackgroundSave CheckBackgroundSave(bool wait) {
    (void)wait;
    return BackgroundSave::Written;
  }
};

// Entries of a map made ahead of need: a key written for the first time in play takes one of
// them instead of going to the heap, and an entry removed goes back to the stock.
class PreferencesEntryStock {
 public:
  using Map = PreferencesBackend::Map;
  // Keys up to this long fit a stocked entry without growing.
  static constexpr std::size_t kKeyRoom = 64;
  static constexpr std::size_t kEntries = 16;

  PreferencesEntryStock() { Refill(); }
  // Back to kEntries; allocates only for the entries used since.
  void Refill();
  // Inserts key → value before `hint` (the entry the key sorts before), from the stock while
  // there is one.
  Map::iterator Insert(Map& map, Map::const_iterator hint, std::string_view key,
                       PreferencesBackend::Value value);
  // Removes the entry at `at` from `map` and keeps it; returns the entry after it.
  Map::iterator Erase(Map& map, Map::iterator at);

 private:
  std::vector<Map::node_type> spare_;
};

class MemoryPreferencesBackend final : public PreferencesBackend {
 public:
  Map Load() override { return saved; }
  // Writes entry by entry: a key kept from the last save keeps its entry and its text's storage,
  // so saving the same keys again allocates nothing.
  bool Save(const Map& values) override;
  Map saved;
  int saveCount = 0;

 private:
  PreferencesEntryStock stock_;
};

class PreferencesStore {
 public:
  // Takes the backend and loads its contents at once; a null backend means a memory one.
  explicit PreferencesStore(
      std::unique_ptr<PreferencesBackend> backend = std::make_unique<MemoryPreferencesBackend>());

  // Reads yield the default when the key is absent or holds another kind.
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  // Writes replace whatever the key held, of any kind. The store becomes dirty only when the
  // value or its kind changes (floats compare by bits, so NaN again is no change).
  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  // True when the key holds a value of any kind.
  bool HasKey(std::string_view key) const;
  // Removing a key that is absent, or everything from an empty store, is no change.
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // True while there are changes the backend has not written, or not yet been handed.
  bool IsDirty() const { return dirty_; }

  // Writes now when there are unsaved changes (scene change, pause, focus loss, quit), and
  // returns once they are on disk: a background write still running is waited for first.
  // Returns false if the backend could not write; the store stays dirty and tries again later.
  // Also restocks the entries kept for keys written for the first time.
  bool Flush();
  // End-of-frame write: only when dirty and at least minInterval since the last write, so a
  // crash loses at most about a second of play while a busy frame does not pay for a sync.
  // It goes through the backend's SaveInBackground, so with a backend that writes on its own
  // thread the frame only pays for turning the values into the file's text. The first write is
  // always allowed. A failed write also counts, so a failing disk is tried again once per
  // interval, not every frame.
  //
  // A background write that fails is found by the next call after it finished: the store is
  // dirty again (its changes are still unsaved) and the write is retried when due. Returns
  // false when a write was tried and failed, or a background one was found to have failed.
  bool FlushIfDue(std::chrono::steady_clock::time_point now);
  // Default one second.
  void SetMinFlushInterval(std::chrono::milliseconds interval) { minInterval_ = interval; }

  // The store owns its backend for its whole life.
  PreferencesBackend& Backend() { return *backend_; }

 private:
  void Put(std::string_view key, PreferencesBackend::Value value);
  bool Write();

  std::unique_ptr<PreferencesBackend> backend_;
  PreferencesBackend::Map values_;
  bool dirty_ = false;
  // A background write was handed the values and has not been seen to finish.
  bool awaitingWrite_ = false;
  std::chrono::milliseconds minInterval_{1000};
  std::optional<std::chrono::steady_clock::time_point> lastWrite_;
  PreferencesEntryStock stock_;
};

}  // namespace Engine
