/*
 * Turns the argument list into a CommandLine that either carries Options to run with, or holds
 * text and an exit code to end with. ParseCommandLine binds CLI11 options to local variables, so a
 * successful parse has already filled them. Validators refuse bad values during the parse, while
 * needs and excludes refuse bad combinations. Mistakes leave through UsageError; what passes gets
 * its mode and a few derived values at the end. Whether a path exists or a level is shipped is not
 * looked at here but by the code that uses the options.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <climits>
#include <string_view>
#include <system_error>

namespace TracerRun {
namespace {

// More levels than any build list holds; the content decides the real last one at start-up.
constexpr int kMaxLevelNumber = 10000;

// A whole number in min..max written plainly in decimal digits. CLI11 names the option in
// front of the message ("--frames: expected ...").
CLI::Validator WholeNumber(int min, int max) {
  // The wording follows the bounds: WholeNumber(0, INT_MAX) says "a whole number ≥ 0",
  // WholeNumber(64, 8192) says "a whole number from 64 to 8192".
  const std::string expected =
      max == INT_MAX ? "a whole number \u2265 " + std::to_string(min)
                     : "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
  // The lambda captures by value because CLI11 keeps it and calls it during the parse, after this
  // function has returned. An empty result means the text is accepted.
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        int value = 0;
        const char* end = text.data() + text.size();
        // from_chars takes no leading space or plus sign. "12px" stops before the end, so last !=
        // end refuses it; "99999999999" overflows and sets ec; "-5" reads well but falls below the
        // lower bound.
        const auto [last, ec] = std::from_chars(text.data(), end, value);
        if (text.empty() || ec != std::errc() || last != end || value < min || value > max)
          return "expected " + expected + ", got '" + text + "'";
        return {};
      },
      "");
}

// Refuses only the empty string. `what` goes into the message, so "a folder" gives "expected a
// folder, got an empty path".
CLI::Validator NonEmptyPath(const std::string& what) {
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        return text.empty() ? "expected " + what + ", got an empty path" : std::string();
      },
      "");
}

// CLI11 cannot tell "--check-content" (check the shipped content) from "--check-content ''":
// both hand the option an empty value. The second is a mistake, so it is looked for here.
bool GivesEmptyCheckFolder(const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--check-content=") return true;
    // A bare option at the end has no next argument, and one followed by another option has a
    // non-empty one, so both are left to CLI11.
    if (args[i] == "--check-content" && i + 1 < args.size() && args[i + 1].empty()) return true;
  }
  return false;
}

// "A-B" or a single "N": levels counted from 1, the last not before the first.
CLI::Validator LevelRange() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        const std::size_t dash = text.find('-');
        // Without a dash, find gives npos and substr(0, npos) is the whole text, so "4" means 4 to
        // 4. "1-2-3" splits at its first dash, and the rest, "2-3", is then refused as a number.
        const std::string first = text.substr(0, dash);
        const std::string last = dash == std::string::npos ? first : text.substr(dash + 1);
        int a = 0, b = 0;
        const auto whole = [](const std::string& part, int& value) {
          const char* end = part.data() + part.size();
          const auto [at, ec] = std::from_chars(part.data(), end, value);
          return !part.empty() && ec == std::errc() && at == end && value >= 1;
        };
        // b < a is compared only once both parts have been read; it refuses "5-3". There is no
        // upper limit here, as RunSimulation compares the range with the levels the content has.
        if (!whole(first, a) || !whole(last, b) || b < a)
          return "expected levels as FIRST-LAST from 1 up (1-25) or one level, got '" + text + "'";
        return {};
      },
      "");
}

// Leaves `options` unset, which is what makes the caller stop with this exit code. The message
// comes without a final newline, since one is added here.
CommandLine UsageError(const std::string& message) {
  CommandLine result;
  result.exitCode = kUsageErrorExit;
  result.error = "tracer-run: " + message + "\nRun 'tracer-run --help' for the options.\n";
  return result;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CLI::App app{
      "Tracer Run: a runner-shooter. Drag (or hold the arrow keys or A/D) to steer; the gun fires "
      "by itself; Esc pauses.",
      "tracer-run"};
  app.footer(
      "Exit status: 0 when all went well, 1 when the game could not start or the content check "
      "found an error, 2 for a mistake on the command line.");
  Options options;
  auto* screenshot = app.add_option("--screenshot", options.screenshot,
                                    "Render --frames frames (default 1), write this PNG and quit")
                         ->check(NonEmptyPath("a PNG file name"))
                         ->type_name("FILE");
  auto* frames = app.add_option("--frames", options.frames,
                                "Frames to run before quitting (0: until the window closes)")
                     ->check(WholeNumber(0, INT_MAX))
                     ->type_name("N");
  auto* dataDir = app.add_option("--data-dir", options.dataDir,
                                 "Where progress is saved (default: $TRACER_RUN_DATA_DIR, else "
                                 "$XDG_DATA_HOME/tracer-run)")
                      ->check(NonEmptyPath("a folder"))
                      ->type_name("DIR");
  auto* content = app.add_option("--content", options.contentDir,
                                 "Content folder to play (default: the shipped content)")
                      ->check(NonEmptyPath("a folder"))
                      ->type_name("DIR");
  auto* width = app.add_option("--width", options.width, "Window width")
                    ->check(WholeNumber(64, 8192))
                    ->type_name("N");
  auto* height = app.add_option("--height", options.height, "Window height")
                     ->check(WholeNumber(64, 8192))
                     ->type_name("N");
  // 0 cannot be typed, because in Options it stands for keeping the saved level.
  auto* level = app.add_option("--level", options.level,
                               "Start at level N (1 is the first); saved as the player's progress")
                    ->check(WholeNumber(1, kMaxLevelNumber))
                    ->type_name("N");
  auto* input =
      app.add_option("--input", options.inputScript,
                     "Replay scripted input from FILE: lines 'FRAME down X Y', 'FRAME "
                     "move X Y', 'FRAME up', 'FRAME key left|right|escape down|up', X and "
                     "Y as shares 0..1 of the window; frames step a fixed 1/60 s")
          ->check(NonEmptyPath("a script file"))
          ->type_name("FILE");
  auto* font = app.add_option("--font", options.font,
                              "Font file for every text (default: the shipped font; an unreadable "
                              "one falls back to it)")
                   ->check(NonEmptyPath("a font file"))
                   ->type_name("FILE");
  auto* fps = app.add_flag("--fps", options.showFps,
                           "Show the frame time on screen and print a summary at exit (median, "
                           "worst, mean, frames, draw items and draw calls)");
  auto* bot = app.add_flag("--bot", options.bot,
                           "Let the simulator's bot play in the window: it shops, taps the road, "
                           "steers and goes on to the next level (frames step a fixed 1/60 s)");
  bool noVsync = false;
  auto* noVsyncFlag =
      app.add_flag("--no-vsync", noVsync, "Do not wait for the display between frames");
  // There is no NonEmptyPath check because the bare form is valid: it leaves the folder empty,
  // which means the shipped content.
  auto* check = app.add_option("--check-content", options.checkContent,
                               "Validate the content folder (default: the shipped content), print "
                               "every problem, exit 1 on any error")
                    ->expected(0, 1)
                    ->type_name("[DIR]");
  bool listTypesGiven = false;
  auto* listTypes = app.add_flag("--list-types", listTypesGiven,
                                 "Print every component and asset type content may name, with its "
                                 "fields (name, type, default)");
  // A check or a listing runs no game: options of the game alongside them would be ignored.
  for (CLI::Option* playOption : {screenshot, frames, dataDir, content, width, height, level, input,
                                  font, fps, bot, noVsyncFlag}) {
    check->excludes(playOption);
    listTypes->excludes(playOption);
  }
  listTypes->excludes(check);

  // The simulator: the bot plays levels headless, as fast as the machine goes.
  std::string levels;
  bool noSteer = false;
  bool simulateGiven = false;
  auto* simulate = app.add_flag("--simulate", simulateGiven,
                                "Let the bot play levels headless at a fixed step and print one "
                                "line per level and a summary");
  auto* levelsOption = app.add_option("--levels", levels, "Levels to simulate (default 1)")
                           ->check(LevelRange())
                           ->type_name("FIRST-LAST");
  auto* seed = app.add_option("--seed", options.simulate.seed,
                              "Seed of the game's random numbers in the simulation (default 1)")
                   ->check(WholeNumber(0, INT_MAX))
                   ->type_name("S");
  auto* buy = app.add_flag("--buy", options.simulate.buy,
                           "The bot buys the cheapest useful upgrade between levels");
  auto* noSteerOption =
      app.add_flag("--no-steer", noSteer, "The bot never steers (to see what the road is worth)");
  auto* csv = app.add_option("--csv", options.simulate.csv, "Write the per-level table here")
                  ->check(NonEmptyPath("a file name"))
                  ->type_name("FILE");
  for (CLI::Option* simulateOption : {levelsOption, seed, buy, noSteerOption, csv})
    simulateOption->needs(simulate);
  // --data-dir and --content are not in this list because the simulation uses them too.
  for (CLI::Option* other : {screenshot, frames, width, height, check, listTypes, bot})
    simulate->excludes(other);

  // This has to look at the raw arguments, before the parse makes the two forms alike. It
  // therefore also wins over --help and over other mistakes.
  if (GivesEmptyCheckFolder(args))
    return UsageError("--check-content: expected a folder, got an empty path");
  std::vector<std::string> reversed(args.rbegin(), args.rend());  // the order CLI11 consumes
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    CommandLine result;
    result.out = app.help();
    if (!result.out.ends_with('\n')) result.out += '\n';
    return result;
  } catch (const CLI::ArgumentMismatch& e) {
    // CLI11 words these as "--frames: 1 required N missing" and "--frames: At Most 1 required
    // but received 2".
    const std::string message = e.what();
    // "--frames: 1 required N missing" is cut at ": " and becomes "--frames: expected a value
    // after it". A message that fits neither pattern passes through unchanged.
    const std::size_t nameEnd = message.find(": ");
    if (nameEnd != std::string::npos && message.ends_with(" missing"))
      return UsageError(message.substr(0, nameEnd) + ": expected a value after it");
    if (nameEnd != std::string::npos && message.find(" received ") != std::string::npos)
      return UsageError(message.substr(0, nameEnd) + ": given more than once");
    return UsageError(message);
  } catch (const CLI::ParseError& e) {
    return UsageError(e.what());
  }

  if (simulate->count() > 0) {
    options.mode = Options::Mode::Simulate;
    options.simulate.steer = !noSteer;
    if (!levels.empty()) {
      // The validator has checked both numbers.
      const std::size_t dash = levels.find('-');
      const char* end = levels.data() + levels.size();
      // For "3-7" firstEnd points at the dash, so the first read gives 3 and the second, starting
      // one past it, gives 7. For "5" firstEnd is the end of the text and lastLevel copies the 5.
      const char* firstEnd = dash == std::string::npos ? end : levels.data() + dash;
      std::from_chars(levels.data(), firstEnd, options.simulate.firstLevel);
      options.simulate.lastLevel = options.simulate.firstLevel;
      if (dash != std::string::npos) std::from_chars(firstEnd + 1, end, options.simulate.lastLevel);
    }
  } else if (listTypesGiven) {
    options.mode = Options::Mode::ListTypes;
  } else if (check->count() > 0) {
    // count() is asked, not the string, since a bare --check-content leaves the string empty.
    options.mode = Options::Mode::CheckContent;
  } else if (!options.screenshot.empty() && options.frames == 0) {
    // A screenshot run must end by itself, and 0 frames would run until the window closes. A typed
    // --frames 0 becomes 1 here as well.
    options.frames = 1;
  }
  options.vsync = !noVsync;
  CommandLine result;
  result.options = options;
  return result;
}

}  // namespace TracerRun
