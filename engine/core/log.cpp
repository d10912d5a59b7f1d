/*
 * Sends each message to one place: the installed sink if there is one, otherwise stderr after a
 * level check. The sink and the minimum level are process-wide and held without a lock.
 * ScopedLogCapture works by installing a sink that stores messages in the capture itself.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace Engine {
namespace {

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "debug";
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
    case LogLevel::Off:
      return "off";
  }
  return "log";
}

// TRACER_RUN_LOG, read once at start-up; a value it does not know keeps the default.
LogLevel MinimumFromEnvironment() {
  const char* asked = std::getenv("TRACER_RUN_LOG");
  if (!asked) return LogLevel::Info;
  // Matching is exact and case-sensitive: "warning" is accepted, "Warning" falls through to Info.
  for (LogLevel level :
       {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::Off})
    if (std::strcmp(asked, LevelName(level)) == 0) return level;
  return LogLevel::Info;
}

LogLevel g_minimum = MinimumFromEnvironment();
Log::Sink g_sink;
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  // The sink comes before the level test, so g_minimum does not limit what it receives.
  if (g_sink) {
    g_sink(level, message);
    return;
  }
  if (level < g_minimum) return;
  // A string_view need not end in a zero byte, so the length is passed as the precision.
  std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
               message.data());
}

bool Log::Wants(LogLevel level) { return g_sink || level >= g_minimum; }

void Log::SetMinimumLevel(LogLevel level) { g_minimum = level; }
void Log::SetSink(Sink sink) { g_sink = std::move(sink); }

ScopedLogCapture::ScopedLogCapture(LogLevel minimum) {
  Log::SetSink([this, minimum](LogLevel level, std::string_view text) {
    // The text is copied because the view may point to a temporary string.
    if (level >= minimum) entries_.push_back({level, std::string(text)});
  });
}

ScopedLogCapture::~ScopedLogCapture() { Log::SetSink({}); }

bool ScopedLogCapture::Contains(std::string_view fragment) const {
  for (const auto& e : entries_)
    if (e.text.find(fragment) != std::string::npos) return true;
  return false;
}

int ScopedLogCapture::Count(LogLevel level) const {
  int n = 0;
  for (const auto& e : entries_) n += e.level == level ? 1 : 0;
  return n;
}

}  // namespace Engine
