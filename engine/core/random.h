#pragma once
// Random: the game's one random source. Seeded from the device at start-up; tests, the bot and
// benchmarks call Seed for repeatable runs.

#include <cstdint>
#include <random>

#include "engine/math/math.h"

namespace Engine {

class Random {
 public:
  static void Seed(uint64_t seed);
  static std::mt19937& Generator();

  static float Value();                                  // uniform in [0, 1)
  static float Range(float min, float max);              // uniform in [min, max); either order
  static int Range(int minInclusive, int maxExclusive);  // min when the range is empty
  static Vector3 OnUnitSphere();                         // uniform on the surface
  static Vector3 InsideUnitSphere();                     // uniform in the volume
  static Vector2 InsideUnitCircle();
};

}  // namespace Engine
