#include "framework/utilities/random_extensions.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <exception>

namespace Framework::Utilities {

std::mt19937 RandomExtensions::NewGenerator() {
  // Two calls in the same clock tick must still differ, hence the counter.
  static uint32_t calls = 0;
  ++calls;
  const auto ticks =
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  std::array<uint32_t, 6> seed{
      static_cast<uint32_t>(ticks), static_cast<uint32_t>(ticks >> 32), calls, 0, 0, 0};
  // std::random_device reports a missing entropy source by throwing; the clock seed then
  // stands alone, which is plenty for shuffling crates.
  try {
    std::random_device device;
    for (std::size_t i = 3; i < seed.size(); ++i) seed[i] = device();
  } catch (const std::exception&) {
  }
  std::seed_seq sequence(seed.begin(), seed.end());
  return std::mt19937(sequence);
}

float RandomExtensions::RandomBetween(float a, float b, std::mt19937& rng) {
  if (a == b) return a;
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  // Interpolating keeps the draw defined for bounds in either order.
  const float t = unit(rng);
  const float value = a + (b - a) * t;
  // Rounding of the product can land a hair outside the bounds; hold it inside.
  const float lo = a < b ? a : b;
  const float hi = a < b ? b : a;
  return Engine::Clamp(value, lo, hi);
}

Engine::Vector3 RandomExtensions::RandomVector(const Engine::Vector3& v1, const Engine::Vector3& v2,
                                               std::mt19937& rng) {
  const float x = RandomBetween(v1.x, v2.x, rng);
  const float y = RandomBetween(v1.y, v2.y, rng);
  const float z = RandomBetween(v1.z, v2.z, rng);
  return Engine::Vector3(x, y, z);
}

Engine::Vector3 RandomExtensions::RandomVector(const Engine::Vector3& v1,
                                               const Engine::Vector3& v2) {
  std::mt19937 rng = NewGenerator();
  return RandomVector(v1, v2, rng);
}

bool RandomExtensions::RandomAnswer(std::mt19937& rng) {
  std::bernoulli_distribution coin(0.5);
  return coin(rng);
}

bool RandomExtensions::RandomAnswer() {
  std::mt19937 rng = NewGenerator();
  return RandomAnswer(rng);
}

}  // namespace Framework::Utilities
