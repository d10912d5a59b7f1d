#pragma once
// Time: the clocks of one frame. deltaTime is scaled by timeScale and clamped to
// maximumDeltaTime, so a hitch never moves the run by more than one such step; unscaled time is
// real time (delayed calls and UI use it).

#include <cstdint>

namespace Engine {

struct Time {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float maximumDeltaTime = 1.0f / 3.0f;
  double time = 0;          // scaled seconds since the world started
  double unscaledTime = 0;  // real seconds since the world started
  uint64_t frameCount = 0;  // frames begun, counting the current one
};

}  // namespace Engine
