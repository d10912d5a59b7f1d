#pragma once
// Scripted input: what a finger and the keys do on which frame, so that a test, CI or a person
// can bring the game to any moment and capture it. One event a line, frame numbers counted from
// the first frame (0), positions as shares 0..1 of the window's width and height from its top
// left, so one script plays the same on any window size:
//
//   # the first tap starts the run, then a drag to the right
//   30 down 0.5 0.6
//   31 up
//   90 down 0.3 0.6
//   100 move 0.7 0.6
//   101 up
//   200 key left down
//   230 key left up
//   400 key escape down
//
// Events of one frame happen in the order of their lines; lines need not be in frame order.
// Blank lines and lines starting with '#' are skipped.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace Engine {
class PushInputSource;
}

namespace TracerRun {

enum class ScriptKey { Left, Right, Escape };

struct InputEvent {
  enum class Kind { Down, Move, Up, Key };
  int frame = 0;
  Kind kind = Kind::Down;
  Engine::Vector2 at{0, 0};  // Down, Move: shares of the window, (0, 0) top left
  ScriptKey key = ScriptKey::Left;
  bool pressed = false;  // Key: down (true) or up
};

struct InputScript {
  std::vector<InputEvent> events;  // by frame, then line
};

// The script in `text`, or nullopt with `error` saying which line is wrong and why
// ("line 3: expected 'down X Y' with X and Y from 0 to 1").
std::optional<InputScript> ParseInputScript(std::string_view text, std::string& error);
// The same for a file; an unreadable file is an error too.
std::optional<InputScript> LoadInputScript(const std::string& path, std::string& error);

// The keys a script holds down, and whether it pressed Esc this frame.
struct ScriptKeys {
  bool left = false;
  bool right = false;
  bool escapePressed = false;
};

// Plays a script frame by frame into the pointer source the game polls. The script's finger is
// its own pointer, so the real mouse can still play alongside.
class InputScriptPlayer {
 public:
  static constexpr int kPointerId = 1;

  explicit InputScriptPlayer(InputScript script) : script_(std::move(script)) {}
  // Applies the events of `frame` (frames must come in rising order; earlier ones left over
  // are applied too) for a window of `screenSize` pixels.
  void PlayFrame(int frame, Engine::Vector2 screenSize, Engine::PushInputSource& pointers);
  const ScriptKeys& Keys() const { return keys_; }
  bool Done() const { return next_ >= script_.events.size(); }

 private:
  InputScript script_;
  std::size_t next_ = 0;
  ScriptKeys keys_;
};

}  // namespace TracerRun
