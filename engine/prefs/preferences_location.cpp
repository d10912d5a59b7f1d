/*
 * Builds the path from the argument and environment alone, returning at the first usable candidate
 * without checking the disk.
 */
#include "engine/prefs/preferences_location.h"

#include <cstdlib>

namespace Engine {
namespace {

const char* NonEmpty(const char* value) {
  return value != nullptr && *value != '\0' ? value : nullptr;
}

}  // namespace

std::filesystem::path DefaultPreferencesDirectory(const char* dataDirOverride) {
  if (const char* dir = NonEmpty(dataDirOverride)) return dir;
  if (const char* dir = NonEmpty(std::getenv("TRACER_RUN_DATA_DIR"))) return dir;
  if (const char* xdg = NonEmpty(std::getenv("XDG_DATA_HOME"))) {
    std::filesystem::path base(xdg);
    // A relative value falls through to HOME: "/data" gives "/data/tracer-run", while "data" is
    // skipped.
    if (base.is_absolute()) return base / "tracer-run";
  }
  if (const char* home = NonEmpty(std::getenv("HOME")))
    return std::filesystem::path(home) / ".local" / "share" / "tracer-run";
  // Depends on the working directory, so starting elsewhere finds different preferences.
  return std::filesystem::path(".") / "tracer-run-data";
}

}  // namespace Engine
