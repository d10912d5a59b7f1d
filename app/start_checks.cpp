/*
 * Each check looks without creating or changing anything and hands back a finished message, empty
 * when nothing is in the way. The checks share no state, so their order is free.
 */
#include "app/start_checks.h"

#include <fmt/format.h>

namespace TracerRun {

namespace fs = std::filesystem;

std::string ContentFolderProblem(const fs::path& dir) {
  // Passing an error_code picks the overloads that do not throw, so a failed lookup still ends in
  // a message.
  std::error_code ec;
  const fs::file_status status = fs::status(dir, ec);
  if (!fs::exists(status)) return fmt::format("no content folder at '{}'", dir.string());
  if (!fs::is_directory(status))
    return fmt::format("the content folder '{}' is a file, not a folder", dir.string());
  if (!fs::is_regular_file(dir / "build.json", ec))
    return fmt::format("the content folder '{}' has no build.json", dir.string());
  return {};
}

std::string DataFolderProblem(const fs::path& dir) {
  // The save creates missing folders, so only something existing that is not a folder, here or
  // above, can be in the way.
  fs::path at = dir;
  // Climbs from `dir` to the nearest thing that exists: with only /a present, /a/b/c passes once
  // the climb reaches /a. A relative path ends at an empty parent.
  while (!at.empty()) {
    std::error_code ec;
    const fs::file_status status = fs::status(at, ec);
    if (fs::exists(status)) {
      if (fs::is_directory(status)) return {};
      return at == dir ? fmt::format("the data folder '{}' is a file, not a folder", dir.string())
                       : fmt::format("the data folder '{}' cannot be made: '{}' is a file",
                                     dir.string(), at.string());
    }
    // A root is its own parent, so without this test a missing root would loop forever.
    const fs::path parent = at.parent_path();
    if (parent == at) break;
    at = parent;
  }
  return {};
}

std::string LevelProblem(int level, int levelCount) {
  // Must come before the count test, so that asking for no level passes even when the content has
  // none.
  if (level == 0) return {};
  if (levelCount < 1) return fmt::format("--level {}: the content has no levels", level);
  if (level < 1 || level > levelCount)
    return levelCount == 1
               ? fmt::format("--level {}: the content has one level, 1", level)
               : fmt::format("--level {}: the content has levels 1 to {}", level, levelCount);
  return {};
}

}  // namespace TracerRun
