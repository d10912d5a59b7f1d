#pragma once
// Reading content files: whole-file text and JSON parsing that never throws and says where a
// malformed file goes wrong. Content JSON may carry // and /* */ comments.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

struct JsonTextError {
  int line = 0;    // 1-based
  int column = 0;  // 1-based, in bytes
  std::string message;
};

// The most elements a content array may have, and how deep values may nest. Real content stays
// far below both; beyond them a file only costs time and memory.
inline constexpr std::size_t kMaxJsonArrayElements = 10000;
inline constexpr std::size_t kMaxJsonDepth = 512;

// Something worth a word in a well-formed document.
struct JsonTextNote {
  enum class Kind {
    LongArray,     // more than kMaxJsonArrayElements elements: only the first ones were kept
    DuplicateKey,  // a key given again in the same object: the last value was kept
  };
  Kind kind = Kind::LongArray;
  std::string jsonPath;   // JSON pointer of the array, or of the repeated member
  std::size_t count = 0;  // the array's length as written
  std::string key;        // the repeated key
};

// Appends one key or index to a JSON path, escaped as a JSON pointer ("~" and "/" in a key).
void AppendJsonPointerToken(std::string& out, std::string_view token);

// Parses `text` into `out`. False (with `error` set and `out` untouched) when it is not JSON or
// nests deeper than kMaxJsonDepth. Arrays longer than kMaxJsonArrayElements are cut to that
// length, and each of them and each repeated key gets a note in `notes` (when given).
bool ParseJsonText(std::string_view text, nlohmann::json& out, JsonTextError& error,
                   std::vector<JsonTextNote>* notes = nullptr);

// The most a content file may hold. Real content files are a few kilobytes; anything near this
// is a mistake (a log or a model saved under a content name) and would only stall the load.
inline constexpr std::uintmax_t kMaxContentFileBytes = 8u * 1024u * 1024u;

enum class ReadFileStatus {
  Ok,
  Missing,         // nothing by that name
  NotRegularFile,  // a folder, a pipe or a device stands where the file should be
  TooLarge,        // more than the limit given
  Unreadable,      // there, but opening or reading it failed
};

// The whole file as bytes, when it is a regular file of at most `maxBytes`; `out` is untouched
// otherwise. A pipe or device by that name is refused without waiting on it.
ReadFileStatus ReadTextFile(const std::filesystem::path& file, std::string& out,
                            std::uintmax_t maxBytes = kMaxContentFileBytes);

}  // namespace Engine
