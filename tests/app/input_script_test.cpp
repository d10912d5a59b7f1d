/*
 * Checks the path of an input script from text to simulated input. ParseInputScript turns lines
 * into events sorted by frame or names the first bad line, LoadInputScript does the same for a
 * file, and InputScriptPlayer feeds the events of each frame into a PushInputSource and keeps the
 * key state. Positions are shares of the window from 0 to 1 and become pixels when a frame is
 * played.
 */
#include "app/input_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/input/push_input_source.h"

namespace TracerRun {
namespace {

TEST(InputScriptTest, EveryBadLineIsNamedWithWhatWasExpected) {
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"x down 0.5 0.5", "line 1: expected a frame number \u2265 0 first, got 'x'"},
      {"-1 up", "line 1: expected a frame number \u2265 0 first, got '-1'"},
      {"# a comment\n\n3 jump",
       "line 3: expected down, move, up or key after the frame, got 'jump'"},
      {"3", "line 1: expected down, move, up or key after the frame, got ''"},
      {"3 down 0.5", "line 1: expected 'down X Y' with X and Y from 0 to 1"},
      {"3 move 0.5 1.5", "line 1: expected 'move X Y' with X and Y from 0 to 1"},
      {"3 down 270 480", "line 1: expected 'down X Y' with X and Y from 0 to 1"},
      {"3 down 0.5 0.5 0.5", "line 1: expected 'down X Y' with X and Y from 0 to 1"},
      {"3 down 0.5 nan", "line 1: expected 'down X Y' with X and Y from 0 to 1"},
      {"3 up now", "line 1: expected nothing after 'up'"},
      {"3 key space down", "line 1: expected 'key left|right|escape down|up'"},
      {"3 key left", "line 1: expected 'key left|right|escape down|up'"},
      {"3 key left pressed", "line 1: expected 'key left|right|escape down|up'"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseInputScript(c.text, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(InputScriptTest, EventsComeInFrameOrderKeepingTheLineOrderWithinAFrame) {
  std::string error;
  // The text is out of order on purpose: frames 10, 2, 10, 2 must come out as 2, 2, 10, 10, with
  // down still before move and up before key. It also mixes a Windows line ending, leading spaces,
  // a tab and a trailing blank line.
  const auto script = ParseInputScript(
      "# start\r\n10 up\n  2 down 0 1\n10 key right down\n2\tmove 1 0.25\n\n", error);
  ASSERT_TRUE(script) << error;
  using Kind = InputEvent::Kind;
  const std::vector<std::pair<int, Kind>> expected = {
      {2, Kind::Down}, {2, Kind::Move}, {10, Kind::Up}, {10, Kind::Key}};
  // Stops here on a wrong count, since the loop and the fixed indexes below would read past the
  // end.
  ASSERT_EQ(script->events.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(script->events[i].frame, expected[i].first) << i;
    EXPECT_EQ(script->events[i].kind, expected[i].second) << i;
  }
  EXPECT_EQ(script->events[1].at, Engine::Vector2(1, 0.25f));
  EXPECT_EQ(script->events[3].key, ScriptKey::Right);
  EXPECT_TRUE(script->events[3].pressed);
}

TEST(InputScriptTest, AFileNamesItsLineOrSaysItCannotBeRead) {
  const std::filesystem::path dir = std::filesystem::path(TRACER_TEST_BINARY_DIR) / "input_script";
  std::filesystem::create_directories(dir);
  const std::string bad = (dir / "bad.txt").string();
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is loaded.
  std::ofstream(bad) << "0 down 0.5 0.5\n1 wiggle\n";
  std::string error;
  EXPECT_FALSE(LoadInputScript(bad, error));
  EXPECT_EQ(error, bad + ":2: expected down, move, up or key after the frame, got 'wiggle'");
  const std::string missing = (dir / "missing.txt").string();
  EXPECT_FALSE(LoadInputScript(missing, error));
  EXPECT_EQ(error, missing + ": cannot read the file");
  // A folder opens but does not read.
  EXPECT_FALSE(LoadInputScript(dir.string(), error));
  EXPECT_EQ(error, dir.string() + ": cannot read the file");
}

// The same script lands on the same share of the window whatever its size, and its keys stay
// held until released.
TEST(InputScriptTest, PlayerPressesAtSharesOfTheWindowAndHoldsKeys) {
  std::string error;
  auto script = ParseInputScript(
      "0 down 0.25 0.5\n0 key left down\n2 move 0.75 0.5\n3 key left up\n3 key escape down\n",
      error);
  ASSERT_TRUE(script) << error;
  for (const Engine::Vector2 screen : {Engine::Vector2(540, 960), Engine::Vector2(1080, 1920)}) {
    // A new player and pointer source for each window size, so no key or finger is carried over
    // from the round before.
    InputScriptPlayer player(*script);
    Engine::PushInputSource pointers;
    std::vector<Engine::RawPointer> polled;
    player.PlayFrame(0, screen, pointers);
    pointers.Poll(polled);
    ASSERT_EQ(polled.size(), 1u);
    // On the 540 by 960 window this is 135, 480; on the larger one it is 270, 960.
    EXPECT_EQ(polled[0].position, Engine::Vector2(0.25f, 0.5f) * screen);
    EXPECT_TRUE(polled[0].down);
    EXPECT_TRUE(player.Keys().left);
    // Frame 1 has no events of its own, so a key still held here shows that the state lasts
    // between frames.
    player.PlayFrame(1, screen, pointers);
    EXPECT_TRUE(player.Keys().left);
    EXPECT_FALSE(player.Keys().escapePressed);
    player.PlayFrame(2, screen, pointers);
    polled.clear();
    pointers.Poll(polled);
    ASSERT_EQ(polled.size(), 1u);
    EXPECT_EQ(polled[0].position, Engine::Vector2(0.75f, 0.5f) * screen);
    player.PlayFrame(3, screen, pointers);
    EXPECT_FALSE(player.Keys().left);
    EXPECT_TRUE(player.Keys().escapePressed);
    player.PlayFrame(4, screen, pointers);
    EXPECT_FALSE(player.Keys().escapePressed);  // a press is one frame's
    // The last event belongs to frame 3, so nothing is left to play by now.
    EXPECT_TRUE(player.Done());
  }
}

}  // namespace
}  // namespace TracerRun
