#pragma once
// One fuzz input as a content folder: files one after another, each starting with a line
//   ==> assets/Wall.json
// naming it. Text before the first such line is the file assets/Fuzz.json. Only names under
// assets/, prefabs/ and scenes/ or build.json are taken, made of letters, digits, '_', '-',
// '.' and '/', with no "..": the input never reaches outside its folder.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Fuzz {

inline constexpr std::string_view kFileMark = "==> ";

inline bool SafeContentName(std::string_view name) {
  if (name.empty() || name.size() > 120 || name.find("..") != std::string_view::npos) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-' || c == '.' || c == '/';
    if (!ok) return false;
  }
  if (name.find("//") != std::string_view::npos || name.back() == '/') return false;
  return name == "build.json" || name.starts_with("assets/") || name.starts_with("prefabs/") ||
         name.starts_with("scenes/");
}

// The files of an input, in order; a name given twice keeps its last text.
inline std::vector<std::pair<std::string, std::string>> SplitContentInput(std::string_view input) {
  std::vector<std::pair<std::string, std::string>> files;
  std::string name = "assets/Fuzz.json";
  std::string text;
  const auto flush = [&] {
    if (SafeContentName(name)) files.emplace_back(name, std::move(text));
    text.clear();
  };
  size_t at = 0;
  while (at < input.size()) {
    size_t end = input.find('\n', at);
    const size_t next = end == std::string_view::npos ? input.size() : end + 1;
    const std::string_view line = input.substr(at, next - at);
    if (line.starts_with(kFileMark)) {
      flush();
      std::string_view rest = line.substr(kFileMark.size());
      while (!rest.empty() && (rest.back() == '\n' || rest.back() == '\r')) rest.remove_suffix(1);
      name = std::string(rest);
    } else {
      text.append(line);
    }
    at = next;
  }
  flush();
  return files;
}

}  // namespace Fuzz
