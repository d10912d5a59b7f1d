/*
 * Reads a text script into events ordered by frame and plays them back frame by frame.
 * LoadInputScript hands the file's text to ParseInputScript, which splits each line with Words and
 * lets ReadEvent check it; the first bad line ends the reading with an error. InputScriptPlayer
 * then walks the sorted list with next_, sending finger events to the pointer source and keeping
 * key states in keys_, so Keys() is up to date for a frame only after its PlayFrame.
 */
#include "app/input_script.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/input/push_input_source.h"

namespace TracerRun {
namespace {

// The words are views into the line, so they hold only while the script's text lives. A carriage
// return counts as a blank, which lets files with CRLF line ends through.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    // Blanks at the end of the line leave start at its end, and no empty word is added.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

bool ReadFrame(std::string_view word, int& frame) {
  const char* end = word.data() + word.size();
  const auto [last, ec] = std::from_chars(word.data(), end, frame);
  return ec == std::errc() && last == end && frame >= 0;
}

// A share of the window: 0 to 1, plainly written.
bool ReadShare(std::string_view word, float& share) {
  const char* end = word.data() + word.size();
  const auto [last, ec] = std::from_chars(word.data(), end, share);
  // "nan" can be read as a float but fails both comparisons, so it is refused.
  return ec == std::errc() && last == end && share >= 0 && share <= 1;
}

// Reads one event line; returns what was expected when it is not one.
std::string ReadEvent(const std::vector<std::string_view>& words, InputEvent& event) {
  // `words` must not be empty; ParseInputScript skips blank lines before calling this.
  if (!ReadFrame(words[0], event.frame))
    return fmt::format("expected a frame number \u2265 0 first, got '{}'", words[0]);
  const std::string_view kind = words.size() > 1 ? words[1] : std::string_view();
  if (kind == "down" || kind == "move") {
    event.kind = kind == "down" ? InputEvent::Kind::Down : InputEvent::Kind::Move;
    if (words.size() != 4 || !ReadShare(words[2], event.at.x) || !ReadShare(words[3], event.at.y))
      return fmt::format("expected '{} X Y' with X and Y from 0 to 1", kind);
    return {};
  }
  if (kind == "up") {
    event.kind = InputEvent::Kind::Up;
    return words.size() == 2 ? std::string() : "expected nothing after 'up'";
  }
  if (kind == "key") {
    event.kind = InputEvent::Kind::Key;
    const std::string_view name = words.size() > 2 ? words[2] : std::string_view();
    const std::string_view state = words.size() > 3 ? words[3] : std::string_view();
    const char* expected = "expected 'key left|right|escape down|up'";
    if (words.size() != 4) return expected;
    if (name == "left")
      event.key = ScriptKey::Left;
    else if (name == "right")
      event.key = ScriptKey::Right;
    else if (name == "escape")
      event.key = ScriptKey::Escape;
    else
      return expected;
    if (state != "down" && state != "up") return expected;
    event.pressed = state == "down";
    return {};
  }
  return fmt::format("expected down, move, up or key after the frame, got '{}'", kind);
}

}  // namespace

std::optional<InputScript> ParseInputScript(std::string_view text, std::string& error) {
  InputScript script;
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNumber;
    const std::vector<std::string_view> words = Words(line);
    if (words.empty() || words[0].starts_with('#')) continue;
    InputEvent event;
    const std::string problem = ReadEvent(words, event);
    if (!problem.empty()) {
      error = fmt::format("line {}: {}", lineNumber, problem);
      return std::nullopt;
    }
    script.events.push_back(event);
  }
  // The sort must be stable to keep the line order within a frame: "31 up" written before "31 down
  // 0.5 0.6" has to lift the finger first.
  std::stable_sort(script.events.begin(), script.events.end(),
                   [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
  return script;
}

std::optional<InputScript> LoadInputScript(const std::string& path, std::string& error) {
  // A folder opens as a stream on Linux and then reads nothing; say so rather than play nothing.
  std::error_code ec;
  std::ifstream file;
  if (!std::filesystem::is_directory(path, ec)) file.open(path, std::ios::binary);
  std::stringstream text;
  if (file.is_open()) text << file.rdbuf();
  // An empty file sets the fail state of `text`, not of `file`, so it counts as a script without
  // events and not as an error.
  if (!file.is_open() || file.bad()) {
    error = fmt::format("{}: cannot read the file", path);
    return std::nullopt;
  }
  std::optional<InputScript> script = ParseInputScript(text.str(), error);
  if (!script) error = path + ":" + error.substr(std::string_view("line ").size());
  return script;
}

void InputScriptPlayer::PlayFrame(int frame, Engine::Vector2 screenSize,
                                  Engine::PushInputSource& pointers) {
  // Esc is a signal for one frame, while left and right stay as they are until a later key line
  // changes them.
  keys_.escapePressed = false;
  // next_ only moves forward, and <= also takes events of frames that were passed over, so none is
  // lost or played twice.
  for (; next_ < script_.events.size() && script_.events[next_].frame <= frame; ++next_) {
    const InputEvent& e = script_.events[next_];
    // Shares 0.5 and 0.6 in a window of 540 by 960 give the pixel (270, 576).
    const Engine::Vector2 pixel = e.at * screenSize;
    switch (e.kind) {
      case InputEvent::Kind::Down:
        pointers.Press(kPointerId, pixel);
        break;
      case InputEvent::Kind::Move:
        pointers.Move(kPointerId, pixel);
        break;
      case InputEvent::Kind::Up:
        pointers.Release(kPointerId);
        break;
      case InputEvent::Kind::Key:
        if (e.key == ScriptKey::Left) keys_.left = e.pressed;
        if (e.key == ScriptKey::Right) keys_.right = e.pressed;
        if (e.key == ScriptKey::Escape && e.pressed) keys_.escapePressed = true;
        break;
    }
  }
}

}  // namespace TracerRun
