#include "framework/utilities/random_extensions.h"

#include "engine/core/random.h"

namespace Framework::Utilities {

std::mt19937 RandomExtensions::NewGenerator() {
  // Seeded from the game's own random source, never the clock or the device: a seeded run
  // (the bot, a replay, a test) then shakes the camera and shuffles the same way every time,
  // and each call still takes fresh draws, so two generators differ.
  std::mt19937& game = Engine::Random::Generator();
  std::seed_seq sequence{game(), game()};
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
