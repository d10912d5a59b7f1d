/*
 * Checks the order in which DefaultPreferencesDirectory looks for a directory: the override
 * argument, TRACER_RUN_DATA_DIR, XDG_DATA_HOME, HOME, then a path relative to the working
 * directory. Each table row sets or clears the three variables through scoped guards and compares
 * one result. The guards put the environment back before the next row starts.
 */
#include "engine/prefs/preferences_location.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace Engine {
namespace {

// Sets or clears one environment variable for the test and puts the old value back after.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    // The old value is copied before setenv or unsetenv can invalidate the pointer from getenv. An
    // empty optional means the variable was unset, which differs from set but empty.
    if (const char* old = std::getenv(name)) previous_ = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    if (previous_) {
      ::setenv(name_, previous_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the guard; string literals do.
  const char* name_;
  std::optional<std::string> previous_;
};

TEST(PreferencesLocationTest, PicksTheFirstSourceThatIsSet) {
  struct Case {
    const char* overrideDir;
    const char* dataDir;
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // Empty counts as unset, and a relative XDG_DATA_HOME is passed over for HOME.
  const Case cases[] = {
      {"/opt/saves", "/env", "/xdg", "/home/p", "/opt/saves"},
      {"", "/env", "/xdg", "/home/p", "/env"},
      {nullptr, "", "/xdg", "/home/p", "/xdg/tracer-run"},
      {nullptr, nullptr, "relative/xdg", "/home/p", "/home/p/.local/share/tracer-run"},
      {nullptr, nullptr, "", "/home/p", "/home/p/.local/share/tracer-run"},
      {nullptr, nullptr, nullptr, "", "./tracer-run-data"},
      {nullptr, nullptr, nullptr, nullptr, "./tracer-run-data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    ScopedEnvironment dataDir("TRACER_RUN_DATA_DIR", c.dataDir);
    ScopedEnvironment xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnvironment home("HOME", c.home);
    EXPECT_EQ(DefaultPreferencesDirectory(c.overrideDir), std::filesystem::path(c.expected));
  }
}

}  // namespace
}  // namespace Engine
