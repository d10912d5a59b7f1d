#pragma once
// FilePreferencesBackend: keeps the preferences in one JSON file, `prefs.json`, in the player's
// data directory:
//   {"version": 1, "ints": {...}, "floats": {...}, "strings": {...}}
// Floats are JSON numbers that read back to the same bits; NaN and the infinities, which JSON
// numbers cannot hold, are the strings "nan", "inf" and "-inf" inside "floats".

#include <filesystem>
#include <set>
#include <utility>

#include "engine/prefs/preferences_store.h"

namespace Engine {

class FilePreferencesBackend final : public PreferencesBackend {
 public:
  // Nothing is touched on disk until Load or Save; the directory need not exist yet.
  explicit FilePreferencesBackend(std::filesystem::path directory);

  // A missing file is an empty map, silently. A file that cannot be read or understood is
  // renamed to `prefs.json.corrupt-<unix time>` (left in place if even that fails), a warning
  // is logged and the map is empty. A single entry of the wrong type is skipped with a
  // warning and the rest is kept. Also removes temporary files left by a save that crashed.
  Map Load() override;
  // Writes a temporary file, syncs it, renames it over `prefs.json` and syncs the directory,
  // creating the directory (with parents) when missing. A crash or failure at any point
  // leaves either the old file or the new one, whole. On failure logs a warning (once for each
  // kind of failure until a save succeeds again) and returns false.
  bool Save(const Map& values) override;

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
};

}  // namespace Engine
