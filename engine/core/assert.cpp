#include "engine/core/assert.h"

#include <cstdio>
#include <cstdlib>

namespace Engine::detail {

void AssertFailed(const char* file, int line, const char* condition, const char* message) {
  // Straight to stderr: the logger may be the thing that is broken, and the program stops here.
  std::fprintf(stderr, "%s:%d: assertion failed: %s\n  %s\n", file, line, condition, message);
  std::fflush(stderr);
  std::abort();
}

}  // namespace Engine::detail
