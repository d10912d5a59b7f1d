#pragma once
// FilePreferencesBackend: keeps the preferences in one JSON file, `prefs.json`, in the player's
// data directory:
//   {"version": 1, "ints": {...}, "floats": {...}, "strings": {...}}
// Floats are JSON numbers that read back to the same bits; NaN and the infinities, which JSON
// numbers cannot hold, are the strings "nan", "inf" and "-inf" inside "floats".
// Strings are JSON strings; one that is not UTF-8, which JSON text cannot hold, is kept as
// lowercase hex digit pairs in a fourth section, "byteStrings".

#include <sys/types.h>

#include <array>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include "engine/prefs/preferences_store.h"

namespace Engine {

class FilePreferencesBackend final : public PreferencesBackend {
 public:
  // Nothing is touched on disk until Load or Save; the directory need not exist yet.
  explicit FilePreferencesBackend(std::filesystem::path directory);
  // Lets a background write that is still running or waiting finish first.
  ~FilePreferencesBackend() override;
  FilePreferencesBackend(const FilePreferencesBackend&) = delete;
  FilePreferencesBackend& operator=(const FilePreferencesBackend&) = delete;

  // A missing file is an empty map, silently. A damaged file (not JSON, not the format, an
  // unknown version) or something that can never be the file (a directory, a pipe) is renamed
  // to `prefs.json.corrupt-<unix time>` (left in place if even that fails), a warning is logged
  // and the map is empty. A single entry of the wrong type is skipped with a warning and the
  // rest is kept. Also removes temporary files left by a save that crashed.
  //
  // A file that cannot be read for now (out of descriptors or memory, an I/O error, no
  // permission) may well hold the player's progress: the read is tried a few more times, and
  // if it still fails the map is empty, one warning is logged and this backend becomes read
  // only: the file is never moved and no save writes over it for the rest of the session.
  Map Load() override;
  // Writes a temporary file, syncs it, renames it over `prefs.json` and syncs the directory,
  // creating the directory (with parents) when missing. A crash or failure at any point
  // leaves either the old file or the new one, whole. On failure logs a warning (once for each
  // kind of failure until a save succeeds again) and returns false. After a Load that could
  // not read the file it writes nothing and returns false without a further warning.
  // Waits for a background write that is running and drops one that has not started (these
  // values are newer), so the file holds these values when it returns true.
  bool Save(const Map& values) override;

  // Starts the writer thread: from then on SaveInBackground turns the values into the file's
  // text on the caller's thread and hands the text over; the writer takes the same steps as
  // Save. Text handed while a write runs replaces text still waiting, so the latest wins. The
  // buffers are kept from save to save: a save of the same keys allocates nothing. Warnings of
  // the writer's failures, once for each kind as with Save, are logged by the next
  // SaveInBackground, Save or CheckBackgroundSave. The browser has no threads: there this does
  // nothing and saves stay immediate.
  void StartBackgroundWriter();
  // Without the writer, the same as Save. After an unreadable Load, false and nothing written.
  bool SaveInBackground(const Map& values) override;
  BackgroundSave CheckBackgroundSave(bool wait) override;

  // True after a Load that could not read the file; the session's values stay in memory.
  bool IsReadOnly() const { return readOnly_; }

  // The calls Load uses to read the file, with the meaning (and errno) of open(2) and read(2).
  // They can be replaced to make the system fail the ways a busy or failing one does (out of
  // descriptors, an I/O error) without bringing the whole process there.
  struct ReadCalls {
    std::function<int(const char* path, int flags)> open;
    std::function<ssize_t(int fd, void* buffer, size_t size)> read;
  };
  void SetReadCalls(ReadCalls calls) { readCalls_ = std::move(calls); }

  // `<directory>/prefs.json`.
  const std::filesystem::path& FilePath() const { return file_; }

 private:
  enum class Step { CreateDirectory, OpenTemporary, Write, SyncFile, Close, Rename, SyncDirectory };
  struct Failure {
    Step step;
    int error;
  };

  // The steps of a save, on whichever thread writes; logs nothing.
  std::optional<Failure> WriteFile(std::string_view text);
  Failure Fail(Step step, int error);
  // Notes how a write went; true when it is a failure to warn about (a new kind). Under mutex_.
  bool Settle(const std::optional<Failure>& failure);
  void Warn(const Failure& failure) const;
  // Logs the writer's failures noted since the last call.
  void WarnWriterFailures(std::unique_lock<std::mutex>& lock);
  void RunWriter();
  void KeepAside(std::string_view what);
  void RemoveStaleTemporaries();

  std::filesystem::path directory_;
  std::filesystem::path file_;
  std::filesystem::path temporary_;
  std::set<std::pair<Step, int>> reported_;  // under mutex_
  ReadCalls readCalls_;
  std::string text_;  // the file's text, its storage kept from save to save
  bool readOnly_ = false;

  // The background writer. The caller's thread encodes into text_ and swaps it with pending_;
  // the writer swaps pending_ with writing_ and writes that. mutex_ guards all but text_ and
  // writing_, and is never held during a write.
  std::thread writer_;
  std::mutex mutex_;
  std::condition_variable wake_;  // pending text or the end, for the writer
  std::condition_variable idle_;  // a write done, for the caller
  std::string pending_;
  std::string writing_;
  bool pendingReady_ = false;
  bool busy_ = false;
  bool stopping_ = false;
  BackgroundSave latest_ = BackgroundSave::Written;
  // Failures the writer met and the caller has not logged yet; a few are enough to diagnose.
  std::array<Failure, 8> unwarned_{};
  size_t unwarnedCount_ = 0;
};

}  // namespace Engine
