#pragma once
// FilePreferencesBackend: keeps the preferences in one JSON file, `prefs.json`, in the player's
// data directory:
//   {"version": 1, "ints": {...}, "floats": {...}, "strings": {...}}
// Floats are JSON numbers that read back to the same bits; NaN and the infinities, which JSON
// numbers cannot hold, are the strings "nan", "inf" and "-inf" inside "floats".
// Strings are JSON strings; one that is not UTF-8, which JSON text cannot hold, is kept as
// lowercase hex digit pairs in a fourth section, "byteStrings".

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "engine/prefs/preferences_store.h"

namespace Engine {

class FilePreferencesBackend final : public PreferencesBackend {
 public:
  // Nothing is touched on disk until Load or Save; the directory need not exist yet.
  explicit FilePreferencesBackend(std::filesystem::path directory);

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
  bool Save(const Map& values) override;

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

  bool Fail(Step step, int error);
  void KeepAside(std::string_view what);
  void RemoveStaleTemporaries();

  std::filesystem::path directory_;
  std::filesystem::path file_;
  std::filesystem::path temporary_;
  std::set<std::pair<Step, int>> reported_;
  ReadCalls readCalls_;
  std::string text_;  // the file's text, its storage kept from save to save
  bool readOnly_ = false;
};

}  // namespace Engine
