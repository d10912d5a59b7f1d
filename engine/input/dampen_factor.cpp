#include "engine/input/dampen_factor.h"

#include <cmath>

namespace Engine {

float DampenFactor(float dampening, float deltaTime) {
  // A NaN rate falls here too: bad tuning snaps instead of freezing the steering.
  if (!(dampening >= 0)) return 1.0f;
  if (!(deltaTime > 0)) return 0.0f;
  const float exponent = dampening * deltaTime;
  // 0 × ∞: no rate, however long the frame.
  if (std::isnan(exponent)) return 0.0f;
  // An exponent that overflowed to infinity gives exp(-inf) = 0, so exactly 1.
  return 1.0f - std::exp(-exponent);
}

}  // namespace Engine
