#pragma once
// The game in its window: the frame loop that feeds the mouse, the keys and any scripted input
// to the world, pauses on Esc and while the window is away, draws, and captures screenshots.

#include <filesystem>
#include <optional>

#include "app/command_line.h"
#include "app/input_script.h"

namespace TracerRun {

// Plays `content` in a window until it is closed or options.frames have run; returns the exit
// status. `script`, when given, is replayed frame by frame. The caller has checked the paths.
int RunWindowed(const Options& options, const std::filesystem::path& content,
                std::optional<InputScript> script);

}  // namespace TracerRun
