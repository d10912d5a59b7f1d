#pragma once
// WebMainLoop: the browser owns the frame loop. A page may not block, so instead of looping the
// game hands its frame to the browser, which calls it once per display refresh; Window::Run
// does that in the browser build.

#include <functional>

namespace Engine::WebMainLoop {

// Seconds one frame may advance the game at most, so a stall (a slow tab, a debugger) does not
// fling the run forward.
constexpr double kMaxFrameSeconds = 0.25;

// The time step of a frame at `now` after one at `previous` (seconds). The first frame after
// start or after Resume is 0, as nothing has run in between.
double FrameStep(double previous, double now, bool first);

// Hands `frame` (called with the frame's time step) to the browser. Does not return: the
// browser calls the frame from now on, and the caller's stack is abandoned, not unwound. A
// frame that returns false ends the loop. Outside the browser build it does nothing.
void Run(std::function<bool(double dt)> frame);

// Stops calling the frame while the page is hidden, and starts again; the first frame after
// Resume has a step of 0, so the game does not jump over the time it was away.
void Pause();
void Resume();

}  // namespace Engine::WebMainLoop
