#pragma once
// The simulator behind `tracer-run --simulate`: the bot plays a range of levels headless at a
// fixed step, one line per level and a summary on `out`, optionally the same table as CSV.

#include <filesystem>
#include <iosfwd>

#include "app/command_line.h"

namespace TracerRun {

// Plays options.simulate's levels with the content in `content`, on the profile in
// options.dataDir or on a fresh one in a temporary folder (removed afterwards). Returns 0 when
// all went well, 1 when the game logged an error or could not start, kUsageErrorExit when the
// range goes past the levels the content has. Messages go to `err`.
int RunSimulation(const Options& options, const std::filesystem::path& content, std::ostream& out,
                  std::ostream& err);

}  // namespace TracerRun
