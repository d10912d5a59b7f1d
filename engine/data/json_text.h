#pragma once
// Reading content files: whole-file text and JSON parsing that never throws and says where a
// malformed file goes wrong. Content JSON may carry // and /* */ comments.

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Engine {

struct JsonTextError {
  int line = 0;    // 1-based
  int column = 0;  // 1-based, in bytes
  std::string message;
};

// Parses `text` into `out`. False (with `error` set and `out` untouched) when it is not JSON.
bool ParseJsonText(std::string_view text, nlohmann::json& out, JsonTextError& error);

// The whole file as bytes. False when it cannot be opened or read.
bool ReadTextFile(const std::filesystem::path& file, std::string& out);

}  // namespace Engine
