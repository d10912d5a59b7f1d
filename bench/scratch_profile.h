#pragma once
// A profile folder of its own for a benchmark that plays the shipped game, so that its saves
// neither read nor touch a player's; removed with everything in it afterwards. It also gives
// the simulator's options to play the shipped content on it.

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "game/bot/simulation.h"

namespace Bench {

struct ScratchProfile {
  // `name` tells the benchmarks' folders apart in the temporary directory.
  explicit ScratchProfile(const char* name) {
    std::string folder = "tracer-";
    folder += name;
    folder += '-';
    folder += std::to_string(::getpid());
    path = std::filesystem::temp_directory_path() / folder;
    std::filesystem::create_directories(path);
  }
  ~ScratchProfile() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  ScratchProfile(const ScratchProfile&) = delete;
  ScratchProfile& operator=(const ScratchProfile&) = delete;

  // The shipped content from `firstLevel` on (1 is the first), saved in this folder.
  GameAssets::Scripts::SimulationOptions ShippedGame(int firstLevel) const {
    GameAssets::Scripts::SimulationOptions options;
    options.contentDir = TRACER_CONTENT_DIR;
    options.dataDir = path;
    options.firstLevel = firstLevel;
    return options;
  }

  std::filesystem::path path;
};

}  // namespace Bench
