/*
 * Pure functions for a punch's half-swing count and its offset at one moment.
 */
#include "engine/tween/punch_curve.h"

#include <cmath>

namespace Engine {
namespace {
// Far beyond any punch the game plays; keeps the float-to-int conversion in range.
constexpr float kMaxSwings = 10000.0f;
}  // namespace

int PunchSwings(int vibrato, float duration) {
  if (vibrato <= 0) return 1;
  const float wanted = std::round(2.0f * static_cast<float>(vibrato) * duration);
  // Written as a negation so that a NaN duration also gives 2.
  if (!(wanted > 2.0f)) return 2;
  if (wanted > kMaxSwings) return static_cast<int>(kMaxSwings);
  return static_cast<int>(wanted);
}

float PunchCurve(float t, int swings, float elasticity) {
  // Pins both ends to exactly 0, which a float sine of pi misses; NaN gives 0 too.
  if (!(t > 0) || t >= 1) return 0;
  if (swings < 1) swings = 1;
  const float back = !(elasticity > 0) ? 0.0f : (elasticity > 1 ? 1.0f : elasticity);
  const float x = t * static_cast<float>(swings);
  int k = static_cast<int>(std::floor(x));
  if (k >= swings) k = swings - 1;
  const float u = x - static_cast<float>(k);
  // With t 0.5 and 3 swings, k is 1 and u 0.5: amplitude 2/3, times -back.
  const float amplitude = static_cast<float>(swings - k) / static_cast<float>(swings);
  const float wave = amplitude * std::sin(3.14159265358979323846f * u);
  return k % 2 == 0 ? wave : -back * wave;
}

}  // namespace Engine
