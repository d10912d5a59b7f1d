#pragma once
// RandomExtensions: the small random draws the game's objects make (shuffled lists, a point in
// a box, a coin toss). Every draw takes the generator to use, so a test or a replay can fix
// the sequence; the overloads without one seed a fresh generator for that call alone.

#include <cstddef>
#include <iterator>
#include <random>
#include <ranges>

#include "engine/math/math.h"

namespace Framework::Utilities {

class RandomExtensions {
 public:
  // A generator seeded from the game's random source (Engine::Random), so that seeding that
  // source repeats what every such generator draws. Each call returns an independent generator.
  static std::mt19937 NewGenerator();

  // Puts the elements in a uniformly random order (Fisher–Yates: for n from the count down to
  // 2, swap element n-1 with one drawn uniformly from 0..n-1). Works on any random-access
  // range: std::vector, std::array, std::span. Ranges of 0 or 1 elements are left alone.
  template <std::ranges::random_access_range R>
  requires std::ranges::sized_range<R>
  static void Shuffle(R&& items, std::mt19937& rng) {
    const auto first = std::ranges::begin(items);
    for (auto n = static_cast<std::size_t>(std::ranges::size(items)); n > 1; --n) {
      std::uniform_int_distribution<std::size_t> pick(0, n - 1);
      const std::size_t k = pick(rng);
      std::ranges::iter_swap(first + static_cast<std::ptrdiff_t>(n - 1),
                             first + static_cast<std::ptrdiff_t>(k));
    }
  }
  template <std::ranges::random_access_range R>
  requires std::ranges::sized_range<R>
  static void Shuffle(R&& items) {
    std::mt19937 rng = NewGenerator();
    Shuffle(items, rng);
  }

  // A float drawn uniformly between a and b, whichever of the two is the larger; a when they
  // are equal.
  static float RandomBetween(float a, float b, std::mt19937& rng);

  // A point whose x, y and z are each drawn uniformly between the matching components of v1
  // and v2 (in either order).
  static Engine::Vector3 RandomVector(const Engine::Vector3& v1, const Engine::Vector3& v2,
                                      std::mt19937& rng);
  static Engine::Vector3 RandomVector(const Engine::Vector3& v1, const Engine::Vector3& v2);

  // True or false with equal chance.
  static bool RandomAnswer(std::mt19937& rng);
  static bool RandomAnswer();
};

}  // namespace Framework::Utilities
