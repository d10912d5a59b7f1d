#pragma once
// What the track elements' own content checks reported about one file when it loaded.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/data/content_diagnostics.h"

namespace GameAssets::Scripts::Testing {

struct LoadReport {
  std::string path;  // JSON path in the file
  std::string message;
};

inline std::vector<LoadReport> LoadReports(const Engine::ContentDiagnostics& diagnostics,
                                           std::string_view file) {
  std::vector<LoadReport> reports;
  for (const Engine::ContentDiagnostic& d : diagnostics.All())
    if (d.problem == Engine::ContentProblem::TypeCheck && d.file == file)
      reports.push_back({d.jsonPath, d.message});
  return reports;
}

// How many reports are at `path` with `fragment` in their message.
inline int ReportsAt(const std::vector<LoadReport>& reports, std::string_view path,
                     std::string_view fragment) {
  return static_cast<int>(std::count_if(reports.begin(), reports.end(), [&](const LoadReport& r) {
    return r.path == path && r.message.find(fragment) != std::string::npos;
  }));
}

// Log lines an element wrote itself ("Wall: ..."), as it did before its content was checked at
// load; the load-time lines start with "Content: ".
inline int OwnLines(const Engine::ScopedLogCapture& log, std::string_view prefix) {
  int lines = 0;
  for (const auto& entry : log.Entries())
    if (entry.text.rfind(prefix, 0) == 0) ++lines;
  return lines;
}

}  // namespace GameAssets::Scripts::Testing
