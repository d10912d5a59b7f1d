/*
 * Passes argument lists straight to ParseCommandLine and checks the CommandLine that comes back,
 * so no process is started. An accepted line has options set and an empty error; a mistake has no
 * options, a usage exit code and its message in error; a request for help has no options either,
 * but exits with 0 and puts its text in out. The tests are tables of cases walked by one loop, and
 * each check prints the arguments through Joined so that a failure names its row.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TracerRun {
namespace {

// Without a newline, find gives npos and substr returns the whole text, so a one-line or empty
// message works too. Cutting here leaves whatever follows the first line out of the comparison.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// The quotes keep an empty argument visible in a failure message: {"--font", ""} prints as
// '--font' '' and not as a lone option name.
std::string Joined(const std::vector<std::string>& args) {
  std::string text;
  for (const std::string& a : args) text += "'" + a + "' ";
  return text;
}

// A mistake has to leave options empty, because that is how a caller sees that there is nothing to
// run. The wording of the first line is compared in full, so changing a message in the parser
// means changing its row here.
TEST(CommandLineTest, EveryMistakeIsOneLineAndAUsageExit) {
  struct Case {
    std::vector<std::string> args;
    std::string line;
  };
  // Some rows differ only in form. "--check-content=" counts as an empty path, while the bare
  // option is accepted in the next test. The --screenshot and --check-content pair gives the same
  // sentence in either order. 99999999999 does not fit a 32-bit int and must be refused, not
  // wrapped to some other number.
  const Case cases[] = {
      {{"--frames", "abc"}, "tracer-run: --frames: expected a whole number \u2265 0, got 'abc'"},
      {{"--frames", "-1"}, "tracer-run: --frames: expected a whole number \u2265 0, got '-1'"},
      {{"--frames", "1.5"}, "tracer-run: --frames: expected a whole number \u2265 0, got '1.5'"},
      {{"--frames", "99999999999"},
       "tracer-run: --frames: expected a whole number \u2265 0, got '99999999999'"},
      {{"--width", "5"}, "tracer-run: --width: expected a whole number from 64 to 8192, got '5'"},
      {{"--height", "x"}, "tracer-run: --height: expected a whole number from 64 to 8192, got 'x'"},
      {{"--screenshot", ""},
       "tracer-run: --screenshot: expected a PNG file name, got an empty path"},
      {{"--data-dir", ""}, "tracer-run: --data-dir: expected a folder, got an empty path"},
      {{"--content", ""}, "tracer-run: --content: expected a folder, got an empty path"},
      {{"--check-content", ""},
       "tracer-run: --check-content: expected a folder, got an empty path"},
      {{"--check-content="}, "tracer-run: --check-content: expected a folder, got an empty path"},
      {{"--check-content", "x", "--screenshot", "y.png"},
       "tracer-run: --screenshot excludes --check-content"},
      {{"--screenshot", "y.png", "--check-content"},
       "tracer-run: --screenshot excludes --check-content"},
      {{"--list-types", "--check-content"}, "tracer-run: --check-content excludes --list-types"},
      {{"--list-types", "--frames", "3"}, "tracer-run: --frames excludes --list-types"},
      {{"--content", "c", "--check-content"}, "tracer-run: --content excludes --check-content"},
      {{"--no-such-option"},
       "tracer-run: The following argument was not expected: --no-such-option"},
      {{"--frames"}, "tracer-run: --frames: expected a value after it"},
      {{"--screenshot"}, "tracer-run: --screenshot: expected a value after it"},
      {{"--frames", "1", "--frames", "2"}, "tracer-run: --frames: given more than once"},
      {{"--simulate", "--levels", "0-3"},
       "tracer-run: --levels: expected levels as FIRST-LAST from 1 up (1-25) or one level, got "
       "'0-3'"},
      {{"--simulate", "--levels", "5-2"},
       "tracer-run: --levels: expected levels as FIRST-LAST from 1 up (1-25) or one level, got "
       "'5-2'"},
      {{"--simulate", "--levels", "1-x"},
       "tracer-run: --levels: expected levels as FIRST-LAST from 1 up (1-25) or one level, got "
       "'1-x'"},
      {{"--simulate", "--seed", "-4"},
       "tracer-run: --seed: expected a whole number \u2265 0, got '-4'"},
      {{"--simulate", "--csv", ""}, "tracer-run: --csv: expected a file name, got an empty path"},
      {{"--levels", "1-2"}, "tracer-run: --levels requires --simulate"},
      {{"--buy"}, "tracer-run: --buy requires --simulate"},
      {{"--simulate", "--screenshot", "a.png"}, "tracer-run: --screenshot excludes --simulate"},
      {{"--simulate", "--check-content"}, "tracer-run: --check-content excludes --simulate"},
      {{"--level", "0"}, "tracer-run: --level: expected a whole number from 1 to 10000, got '0'"},
      {{"--level", "-3"}, "tracer-run: --level: expected a whole number from 1 to 10000, got '-3'"},
      {{"--level", "two"},
       "tracer-run: --level: expected a whole number from 1 to 10000, got 'two'"},
      {{"--level", "10001"},
       "tracer-run: --level: expected a whole number from 1 to 10000, got '10001'"},
      {{"--level"}, "tracer-run: --level: expected a value after it"},
      {{"--input", ""}, "tracer-run: --input: expected a script file, got an empty path"},
      {{"--font", ""}, "tracer-run: --font: expected a font file, got an empty path"},
      {{"--check-content", "--level", "2"}, "tracer-run: --level excludes --check-content"},
      {{"--list-types", "--fps"}, "tracer-run: --fps excludes --list-types"},
      {{"--list-types", "--no-vsync"}, "tracer-run: --no-vsync excludes --list-types"},
      {{"--check-content", "--bot"}, "tracer-run: --bot excludes --check-content"},
      {{"--simulate", "--bot"}, "tracer-run: --bot excludes --simulate"},
  };
  // The checks in this loop are EXPECTs, so one wrong row does not hide the results of the rows
  // after it.
  for (const Case& c : cases) {
    const CommandLine result = ParseCommandLine(c.args);
    EXPECT_FALSE(result.options) << Joined(c.args);
    EXPECT_EQ(result.exitCode, kUsageErrorExit) << Joined(c.args);
    EXPECT_EQ(FirstLine(result.error), c.line) << Joined(c.args);
    // The message belongs in error alone; normal output stays empty, so a mistake cannot end up in
    // text that a caller prints as a result.
    EXPECT_EQ(result.out, "") << Joined(c.args);
  }
}

// Covers how the mode is chosen and how the frame count is settled when --screenshot and --frames
// meet.
TEST(CommandLineTest, GoodCommandLinesPickTheirMode) {
  using Mode = Options::Mode;
  struct Case {
    std::vector<std::string> args;
    Mode mode;
    int frames;
    // Empty both when --check-content stands alone and when it is not used at all, so mode is what
    // tells the two apart.
    std::string checkContent;
  };
  // A screenshot raises the frame count to at least 1: no count or 0 becomes 1, while 12 stays 12.
  // Without a screenshot 0 stays 0, as the first row shows.
  const Case cases[] = {
      {{}, Mode::Play, 0, ""},
      {{"--frames", "30"}, Mode::Play, 30, ""},
      {{"--screenshot", "a.png"}, Mode::Play, 1, ""},  // one frame is the least a picture needs
      {{"--screenshot", "a.png", "--frames", "0"}, Mode::Play, 1, ""},
      {{"--screenshot", "a.png", "--frames", "12", "--width", "64"}, Mode::Play, 12, ""},
      {{"--check-content"}, Mode::CheckContent, 0, ""},
      {{"--check-content", "some/folder"}, Mode::CheckContent, 0, "some/folder"},
      {{"--list-types"}, Mode::ListTypes, 0, ""},
  };
  for (const Case& c : cases) {
    const CommandLine result = ParseCommandLine(c.args);
    // This must be an ASSERT: the lines below dereference options, which is not valid when the
    // parse failed. The parser's error is printed as well, since it says why a good line was
    // refused.
    ASSERT_TRUE(result.options) << Joined(c.args) << result.error;
    EXPECT_EQ(result.options->mode, c.mode) << Joined(c.args);
    EXPECT_EQ(result.options->frames, c.frames) << Joined(c.args);
    EXPECT_EQ(result.options->checkContent, c.checkContent) << Joined(c.args);
    EXPECT_EQ(result.error, "") << Joined(c.args);
  }
}

// Each row lists the whole expected result, so it also checks that an option leaves the other
// settings at their defaults.
TEST(CommandLineTest, PlayOptionsReachTheGame) {
  struct Case {
    std::vector<std::string> args;
    // 0 stands for no --level given. It cannot clash with a request, because the parser refuses
    // --level 0 and accepts 1 to 10000.
    int level;
    std::string input;
    std::string font;
    bool showFps;
    // On by default and turned off by --no-vsync, the reverse of showFps, which starts off and is
    // turned on by --fps.
    bool vsync;
    // The default lets rows that do not use --bot leave out the last value; a new field without a
    // default would have to be filled in everywhere.
    bool bot = false;
  };
  const Case cases[] = {
      {{}, 0, "", "", false, true},
      {{"--level", "3"}, 3, "", "", false, true},
      {{"--level", "10000"}, 10000, "", "", false, true},
      {{"--input", "run.txt", "--frames", "600"}, 0, "run.txt", "", false, true},
      {{"--font", "f.ttf"}, 0, "", "f.ttf", false, true},
      {{"--fps", "--no-vsync"}, 0, "", "", true, false},
      {{"--bot", "--level", "6"}, 6, "", "", false, true, true},
  };
  for (const Case& c : cases) {
    const CommandLine result = ParseCommandLine(c.args);
    ASSERT_TRUE(result.options) << Joined(c.args) << result.error;
    EXPECT_EQ(result.options->level, c.level) << Joined(c.args);
    EXPECT_EQ(result.options->inputScript, c.input) << Joined(c.args);
    EXPECT_EQ(result.options->font, c.font) << Joined(c.args);
    EXPECT_EQ(result.options->showFps, c.showFps) << Joined(c.args);
    EXPECT_EQ(result.options->vsync, c.vsync) << Joined(c.args);
    EXPECT_EQ(result.options->bot, c.bot) << Joined(c.args);
  }
}

// Checks the defaults of a bare --simulate along with each option: levels 1 to 1, seed 1, no
// buying, steering on.
TEST(CommandLineTest, SimulateReadsItsLevelsSeedAndBotOptions) {
  struct Case {
    std::vector<std::string> args;
    // Both ends are included in the range, and a single number sets both: "7" gives 7 and 7,
    // "1-25" gives 1 and 25.
    int first, last;
    unsigned long long seed;
    // The two switches work in opposite directions: --buy turns buying on, --no-steer turns
    // steering off.
    bool buy, steer;
    std::string csv, dataDir;
  };
  const Case cases[] = {
      {{"--simulate"}, 1, 1, 1, false, true, "", ""},
      {{"--simulate", "--levels", "1-25", "--buy"}, 1, 25, 1, true, true, "", ""},
      {{"--simulate", "--levels", "7"}, 7, 7, 1, false, true, "", ""},
      {{"--simulate", "--levels", "3-4", "--seed", "99", "--no-steer", "--csv", "t.csv",
        "--data-dir", "d"},
       3,
       4,
       99,
       false,
       false,
       "t.csv",
       "d"},
  };
  for (const Case& c : cases) {
    const CommandLine result = ParseCommandLine(c.args);
    ASSERT_TRUE(result.options) << Joined(c.args) << result.error;
    // Bound after the ASSERT, when options is known to be set; result lives until the end of the
    // loop body, so the reference stays valid.
    const Options& o = *result.options;
    EXPECT_EQ(o.mode, Options::Mode::Simulate) << Joined(c.args);
    EXPECT_EQ(o.simulate.firstLevel, c.first) << Joined(c.args);
    EXPECT_EQ(o.simulate.lastLevel, c.last) << Joined(c.args);
    EXPECT_EQ(o.simulate.seed, c.seed) << Joined(c.args);
    EXPECT_EQ(o.simulate.buy, c.buy) << Joined(c.args);
    EXPECT_EQ(o.simulate.steer, c.steer) << Joined(c.args);
    EXPECT_EQ(o.simulate.csv, c.csv) << Joined(c.args);
    // The data folder is read from Options itself and not from its simulate part, unlike the
    // fields above.
    EXPECT_EQ(o.dataDir, c.dataDir) << Joined(c.args);
  }
}

// Help is the case where options is empty without a mistake, so a caller has to go by exitCode and
// not take missing options for a failure.
TEST(CommandLineTest, HelpNamesTheUsageExitStatus) {
  const CommandLine result = ParseCommandLine({"--help"});
  EXPECT_FALSE(result.options);
  EXPECT_EQ(result.exitCode, 0);
  // Looks for the option names and not their descriptions, so help can be reworded freely. The
  // list is kept by hand: a new option is checked here once it is added.
  for (const char* option :
       {"--list-types", "--level", "--input", "--fps", "--no-vsync", "--font", "--bot"})
    EXPECT_NE(result.out.find(option), std::string::npos) << option;
  // The status is plain text here, whereas the mistake test compares with kUsageErrorExit, so a
  // change to that constant needs this string looked at too.
  EXPECT_NE(result.out.find("2 for a mistake on the command line"), std::string::npos);
}

}  // namespace
}  // namespace TracerRun
