#include "engine/core/log.h"

#include <cstdio>
#include <vector>

namespace Engine {
namespace {
LogLevel g_minimum = LogLevel::Info;
Log::Sink g_sink;

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
    case LogLevel::Off:
      break;
  }
  return "log";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  if (g_sink) {
    g_sink(level, message);
    return;
  }
  if (level < g_minimum) return;
  std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
               message.data());
}

void Log::SetMinimumLevel(LogLevel level) { g_minimum = level; }
void Log::SetSink(Sink sink) { g_sink = std::move(sink); }

ScopedLogCapture::ScopedLogCapture() {
  Log::SetSink([this](LogLevel level, std::string_view text) {
    entries_.push_back({level, std::string(text)});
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
