#pragma once
// The command line of tracer-run: what the player or a script asked for, or why the request
// cannot be served. Kept apart from main so that every mistake a user can type is testable
// without a window.

#include <optional>
#include <string>
#include <vector>

namespace TracerRun {

// Exit status of a mistake on the command line (1 stays for a failed game or content check).
inline constexpr int kUsageErrorExit = 2;

struct Options {
  enum class Mode { Play, CheckContent, ListTypes, Simulate };
  Mode mode = Mode::Play;
  std::string screenshot;    // Play: write this PNG after `frames` frames and quit
  int frames = 0;            // Play: frames before quitting; 0 runs until the window closes
  std::string dataDir;       // Play: where progress is saved; empty for the default place
  std::string contentDir;    // Play: content folder; empty for the shipped content
  std::string checkContent;  // CheckContent: folder to check; empty for the shipped content
  int width = 540;
  int height = 960;
  int level = 0;  // Play: the level number (1 is the first) to start at; 0 keeps the saved one
  std::string inputScript;  // Play: scripted input to replay (docs/command-line.md)
  std::string font;         // Play: font file for every text; empty for the shipped font
  bool showFps = false;     // Play: frame time on screen, a summary on standard output at exit
  bool vsync = true;        // Play: wait for the display between frames
  bool bot = false;         // Play: the playing bot is the finger (input scripts still apply)

  // Simulate: the bot plays levels firstLevel..lastLevel headless (dataDir and contentDir apply).
  struct Simulation {
    int firstLevel = 1;
    int lastLevel = 1;
    unsigned long long seed = 1;
    bool buy = false;   // the bot spends the wallet in the shop between levels
    bool steer = true;  // --no-steer: the runner keeps the middle of the road
    std::string csv;    // one row per level, written here when given
  } simulate;
};

struct CommandLine {
  // Set when the program should go on with these options; otherwise it ends with exitCode.
  std::optional<Options> options;
  int exitCode = 0;
  std::string out;    // for standard output (the help text)
  std::string error;  // for standard error: one line saying what is wrong, one pointing to --help
};

// Reads the arguments after the program's name.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

}  // namespace TracerRun
