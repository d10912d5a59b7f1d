#pragma once
// One small logger for the whole game. Bad data is reported as
// "Module: what, where, what we did instead" at Warning level. Debug is for what a developer may
// want to follow (a vibration a desktop cannot give); stderr shows it only when the environment
// variable TRACER_RUN_LOG is "debug" (it also takes "info", "warning", "error" and "off").

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Debug = -1, Info = 0, Warning = 1, Error = 2, Off = 3 };

class Log {
 public:
  // A sink receives every message at or above the minimum level. The default sink writes
  // to stderr. Tests install a sink to read what was logged.
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }

  // Formats only when the message goes somewhere, so a debug line on a hot path costs a test.
  template <class... Args>
  static void Debugf(fmt::format_string<Args...> f, Args&&... args) {
    if (Wants(LogLevel::Debug)) Write(LogLevel::Debug, fmt::format(f, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Infof(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Warningf(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
  }
  template <class... Args>
  static void Errorf(fmt::format_string<Args...> f, Args&&... args) {
    Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
  }

  static void Write(LogLevel level, std::string_view message);
  // True when a message at `level` would reach a sink.
  static bool Wants(LogLevel level);

  // The stderr sink applies the minimum level; an installed sink sees every message.
  static void SetMinimumLevel(LogLevel level);
  static void SetSink(Sink sink);  // empty sink restores stderr
};

// Installs a sink for the lifetime of the object and restores the previous one after. It keeps
// the messages at `minimum` and above: debug lines only when asked for.
class ScopedLogCapture {
 public:
  struct Entry {
    LogLevel level;
    std::string text;
  };
  explicit ScopedLogCapture(LogLevel minimum = LogLevel::Info);
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

  const std::vector<Entry>& Entries() const { return entries_; }
  bool Contains(std::string_view fragment) const;
  int Count(LogLevel level) const;

 private:
  std::vector<Entry> entries_;
};

}  // namespace Engine
