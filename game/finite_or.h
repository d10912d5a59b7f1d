#pragma once
// FiniteOr: numbers from content, saved data or the shared variables may be NaN or infinite (a
// damaged file, an overflowing authored value). Such a number never orders against a limit the
// way a clamp expects, so it would slip through every clamp and spread into positions, timers
// and counts. Readers replace it with a fallback that means something in their own terms.

#include <cmath>

#include "engine/math/math.h"

namespace GameAssets::Scripts {

inline float FiniteOr(float value, float fallback) {
  return std::isfinite(value) ? value : fallback;
}

// Component by component, each with its own fallback.
inline Engine::Vector2 FiniteOr(Engine::Vector2 value, Engine::Vector2 fallback) {
  return {FiniteOr(value.x, fallback.x), FiniteOr(value.y, fallback.y)};
}
inline Engine::Vector3 FiniteOr(Engine::Vector3 value, Engine::Vector3 fallback) {
  return {FiniteOr(value.x, fallback.x), FiniteOr(value.y, fallback.y),
          FiniteOr(value.z, fallback.z)};
}

}  // namespace GameAssets::Scripts
