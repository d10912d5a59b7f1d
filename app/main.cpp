// tracer-run: the game in a window, plus the tools that share its start-up (content check,
// screenshots for CI, the headless simulator).

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/input_script.h"
#include "app/simulate.h"
#include "app/start_checks.h"
#include "app/type_listing.h"
#include "app/windowed_game.h"
#include "engine/data/type_info.h"
#include "engine/prefs/preferences_location.h"
#include "framework/utilities/number_format.h"
#include "game/game_bootstrap.h"

namespace {

std::filesystem::path DefaultContentDir() {
  // An installed game keeps its content beside the binary; a build tree uses the sources.
  std::error_code ec;
  const auto beside = std::filesystem::canonical("/proc/self/exe", ec).parent_path() / "content";
  if (!ec && std::filesystem::exists(beside / "build.json")) return beside;
  return TRACER_CONTENT_DIR;
}

}  // namespace

int main(int argc, char** argv) {
  // Money and counters read in the player's language; the process itself stays in the "C"
  // locale that content parsing needs.
  GameAssets::Scripts::NumberFormat::SetCurrent(
      GameAssets::Scripts::NumberFormat::FromEnvironment());
  const TracerRun::CommandLine commandLine =
      TracerRun::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  std::cout << commandLine.out;
  std::cerr << commandLine.error;
  if (!commandLine.options) return commandLine.exitCode;
  const TracerRun::Options& options = *commandLine.options;

  switch (options.mode) {
    case TracerRun::Options::Mode::CheckContent: {
      const std::filesystem::path dir = options.checkContent.empty()
                                            ? DefaultContentDir()
                                            : std::filesystem::path(options.checkContent);
      return GameAssets::Scripts::CheckContent(dir, std::cout);
    }
    case TracerRun::Options::Mode::ListTypes:
      GameAssets::Scripts::RegisterAllTypes();
      TracerRun::ListTypes(Engine::TypeRegistry::Get(), std::cout);
      return 0;
    case TracerRun::Options::Mode::Simulate:
      return TracerRun::RunSimulation(options,
                                      options.contentDir.empty()
                                          ? DefaultContentDir()
                                          : std::filesystem::path(options.contentDir),
                                      std::cout, std::cerr);
    case TracerRun::Options::Mode::Play:
      break;
  }
  // Everything the command line points at is checked before a window opens: a wrong path ends
  // here with one line saying what is wrong.
  const std::filesystem::path content =
      options.contentDir.empty() ? DefaultContentDir() : std::filesystem::path(options.contentDir);
  const int pathExit = options.contentDir.empty() ? 1 : TracerRun::kUsageErrorExit;
  if (const std::string problem = TracerRun::ContentFolderProblem(content); !problem.empty()) {
    std::cerr << "tracer-run: " << (options.contentDir.empty() ? "" : "--content: ") << problem
              << "\n";
    return pathExit;
  }
  const auto dataDir = Engine::DefaultPreferencesDirectory(options.dataDir.c_str());
  if (const std::string problem = TracerRun::DataFolderProblem(dataDir); !problem.empty()) {
    std::cerr << "tracer-run: " << (options.dataDir.empty() ? "" : "--data-dir: ") << problem
              << "\n";
    return options.dataDir.empty() ? 1 : TracerRun::kUsageErrorExit;
  }
  std::optional<TracerRun::InputScript> script;
  if (!options.inputScript.empty()) {
    std::string error;
    script = TracerRun::LoadInputScript(options.inputScript, error);
    if (!script) {
      std::cerr << "tracer-run: --input: " << error << "\n";
      return TracerRun::kUsageErrorExit;
    }
  }
  return TracerRun::RunWindowed(options, content, std::move(script));
}
