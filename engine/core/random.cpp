#include "engine/core/random.h"

#include <cmath>

namespace Engine {
namespace {
std::mt19937& Gen() {
  static std::mt19937 gen{std::random_device{}()};
  return gen;
}
}  // namespace

void Random::Seed(uint64_t seed) {
  Gen().seed(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32)));
}
std::mt19937& Random::Generator() { return Gen(); }

float Random::Value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(Gen()); }

float Random::Range(float min, float max) {
  if (min > max) std::swap(min, max);
  if (min == max) return min;
  return std::uniform_real_distribution<float>(min, max)(Gen());
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(Gen());
}

Vector3 Random::OnUnitSphere() {
  // A normal distribution per axis is rotation invariant, so the direction is uniform.
  std::normal_distribution<float> n(0.0f, 1.0f);
  for (;;) {
    const Vector3 v(n(Gen()), n(Gen()), n(Gen()));
    const float len = std::sqrt(glm::dot(v, v));
    if (len > 1e-6f) return v / len;
  }
}

Vector3 Random::InsideUnitSphere() {
  for (;;) {
    const Vector3 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(v, v) <= 1.0f) return v;
  }
}

Vector2 Random::InsideUnitCircle() {
  for (;;) {
    const Vector2 v(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(v, v) <= 1.0f) return v;
  }
}

}  // namespace Engine
