#pragma once
// TRACER_ASSERT(condition, message): stops the program at the line where a caller broke a rule
// of the engine (reached the world when none runs, followed an empty Ref, moved a transform under
// itself), naming the file and line, the condition and what went wrong. Bad content and bad files
// are never asserted: they are reported and the game goes on.
//
// Checked in debug and sanitizer builds. With NDEBUG the condition is still compiled (so it cannot
// rot) but never evaluated.

namespace Engine::detail {
[[noreturn]] void AssertFailed(const char* file, int line, const char* condition,
                               const char* message);
}  // namespace Engine::detail

#ifdef NDEBUG
#define TRACER_ASSERT(condition, message) \
  (static_cast<void>(sizeof(static_cast<bool>(condition))), static_cast<void>(sizeof(message)))
#else
#define TRACER_ASSERT(condition, message) \
  (static_cast<bool>(condition)           \
       ? static_cast<void>(0)             \
       : ::Engine::detail::AssertFailed(__FILE__, __LINE__, #condition, message))
#endif
