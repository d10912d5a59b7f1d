/*
 * Runs the game from the browser's frame callback: Run stores the frame function, Step times and
 * calls it, and a false result cancels the loop. One static Loop carries the state between calls,
 * as the callback takes no arguments.
 */
#include "engine/platform/web_main_loop.h"

#include <algorithm>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

namespace Engine::WebMainLoop {

double FrameStep(double previous, double now, bool first) {
  // A clock that steps back gives 0, and a 2 s stall gives 0.25.
  return first ? 0.0 : std::clamp(now - previous, 0.0, kMaxFrameSeconds);
}

#ifdef __EMSCRIPTEN__
namespace {

struct Loop {
  std::function<bool(double)> frame;
  double previous = 0.0;
  bool first = true;
};

Loop& TheLoop() {
  static Loop loop;
  return loop;
}

void Step() {
  Loop& loop = TheLoop();
  const double now = emscripten_get_now() / 1000.0;
  const double dt = FrameStep(loop.previous, now, loop.first);
  loop.previous = now;
  loop.first = false;
  if (!loop.frame(dt)) emscripten_cancel_main_loop();
}

}  // namespace

void Run(std::function<bool(double dt)> frame) {
  TheLoop().frame = std::move(frame);
  TheLoop().first = true;
  // 0 frames per second: paced by the browser's display refresh (requestAnimationFrame).
  emscripten_set_main_loop(Step, 0, 1);
}

void Pause() { emscripten_pause_main_loop(); }

void Resume() {
  // Set before the loop resumes, so the next Step ignores the old time and passes 0.
  TheLoop().first = true;
  emscripten_resume_main_loop();
}
#else
void Run(std::function<bool(double dt)> /*frame*/) {}
void Pause() {}
void Resume() {}
#endif

}  // namespace Engine::WebMainLoop
