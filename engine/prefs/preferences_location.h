#pragma once
// Where the game keeps the player's saved preferences on this machine.

#include <filesystem>

namespace Engine {

// The first that applies: dataDirOverride (the --data-dir option) when not null or empty;
// $TRACER_RUN_DATA_DIR when set and not empty; $XDG_DATA_HOME/tracer-run when $XDG_DATA_HOME is
// an absolute path (relative values are ignored, as the XDG rules say); $HOME/.local/share/
// tracer-run when $HOME is set and not empty; ./tracer-run-data otherwise. Nothing is created.
std::filesystem::path DefaultPreferencesDirectory(const char* dataDirOverride);

}  // namespace Engine
