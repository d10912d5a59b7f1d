/*
 * Checks shuffling, random points, coin tosses and the making of new generators. Most tests pass
 * in a std::mt19937 with a fixed seed, so even the statistical bounds give the same verdict on
 * each run of a build. Where a call leaves the generator out, only facts that hold for any draw
 * are checked. The last two tests tie new generators to the engine's own random source: they
 * differ from each other, yet repeat once that source is seeded.
 */
#include "framework/utilities/random_extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <numeric>
#include <random>
#include <span>
#include <vector>

#include "engine/core/random.h"

namespace Framework::Utilities {
namespace {

std::vector<int> Iota(int n) {
  std::vector<int> v(static_cast<std::size_t>(n));
  std::iota(v.begin(), v.end(), 0);
  return v;
}

TEST(RandomExtensionsShuffleTest, IsAPermutationOfVectorsArraysAndSpans) {
  std::mt19937 rng(1);
  std::vector<int> vector = Iota(20);
  RandomExtensions::Shuffle(vector, rng);
  EXPECT_NE(vector, Iota(20));  // 20! orders: this seed does move something
  // Sorting back to 0..19 shows that no element was lost or doubled.
  std::ranges::sort(vector);
  EXPECT_EQ(vector, Iota(20));

  std::array<int, 6> array{0, 1, 2, 3, 4, 5};
  RandomExtensions::Shuffle(array);
  std::ranges::sort(array);
  EXPECT_EQ(array, (std::array<int, 6>{0, 1, 2, 3, 4, 5}));

  // A span shuffles its own window and nothing around it.
  std::vector<int> framed = Iota(10);
  // The window covers indices 2 to 6, so 0, 1 and 7 to 9 must keep their values.
  RandomExtensions::Shuffle(std::span(framed).subspan(2, 5), rng);
  EXPECT_EQ(framed[0], 0);
  EXPECT_EQ(framed[1], 1);
  for (int i = 7; i < 10; ++i) EXPECT_EQ(framed[static_cast<std::size_t>(i)], i);
  std::sort(framed.begin() + 2, framed.begin() + 7);
  EXPECT_EQ(framed, Iota(10));
}

TEST(RandomExtensionsShuffleTest, SameSeedGivesTheSameOrder) {
  std::mt19937 first(42), second(42);
  std::vector<int> a = Iota(30), b = Iota(30);
  RandomExtensions::Shuffle(a, first);
  RandomExtensions::Shuffle(b, second);
  EXPECT_EQ(a, b);
}

TEST(RandomExtensionsShuffleTest, EmptyAndSingleRangesAreLeftAlone) {
  std::mt19937 rng(3);
  std::vector<int> empty;
  // A loop counting down from size - 1 would wrap round on an empty range, as sizes are unsigned.
  RandomExtensions::Shuffle(empty, rng);
  EXPECT_TRUE(empty.empty());
  std::vector<int> one{9};
  RandomExtensions::Shuffle(one, rng);
  EXPECT_EQ(one, std::vector<int>{9});
}

// Every order equally often: catches a draw from 0..n-2 (which never leaves an element in
// place) and the naive swap with any position (which favours some orders by a quarter).
TEST(RandomExtensionsShuffleTest, AllOrdersOfThreeAreEquallyLikely) {
  std::mt19937 rng(2024);
  std::map<std::vector<int>, int> counts;
  constexpr int kRounds = 60000;
  for (int i = 0; i < kRounds; ++i) {
    std::vector<int> v{0, 1, 2};
    RandomExtensions::Shuffle(v, rng);
    ++counts[v];
  }
  ASSERT_EQ(counts.size(), 6u);
  // Each order is expected 10000 times with a standard deviation of about 91, so 500 leaves ample
  // room for chance. The naive swap spreads 27 equally likely paths over 6 orders, 4 or 5 to each,
  // which gives about 8889 or 11111 and fails.
  for (const auto& [order, count] : counts) EXPECT_NEAR(count, kRounds / 6, 500);
}

TEST(RandomExtensionsTest, RandomVectorStaysBetweenBoundsInEitherOrder) {
  std::mt19937 rng(5);
  // x has its bounds reversed, y has them in order, and z has equal bounds, which must give
  // exactly 7.
  const Engine::Vector3 v1(4, -1, 7), v2(-2, 1, 7);
  for (int i = 0; i < 500; ++i) {
    const Engine::Vector3 p = RandomExtensions::RandomVector(v1, v2, rng);
    ASSERT_TRUE(p.x >= -2 && p.x <= 4 && p.y >= -1 && p.y <= 1) << p.x << ", " << p.y;
    ASSERT_EQ(p.z, 7.0f);
  }
  const Engine::Vector3 p = RandomExtensions::RandomVector(v1, v2);
  EXPECT_TRUE(p.x >= -2 && p.x <= 4);
}

TEST(RandomExtensionsTest, RandomAnswerIsACoinToss) {
  std::mt19937 rng(9);
  int yes = 0;
  for (int i = 0; i < 1000; ++i) yes += RandomExtensions::RandomAnswer(rng) ? 1 : 0;
  // The standard deviation is about 16, so 80 is five of them.
  EXPECT_NEAR(yes, 500, 80);
}

TEST(RandomExtensionsTest, FreshGeneratorsDiffer) {
  std::mt19937 a = RandomExtensions::NewGenerator();
  std::mt19937 b = RandomExtensions::NewGenerator();
  // Generators seeded alike would agree on their first draw.
  EXPECT_NE(a(), b());
}

// The camera shake draws from such a generator: a seeded run must shake the same way each time.
TEST(RandomExtensionsTest, FreshGeneratorsRepeatOnceTheGameSourceIsSeeded) {
  for (const uint64_t seed : {1ull, 42ull, 0x1234'5678'9abcull}) {
    std::vector<uint32_t> runs[2];
    // Both runs start by seeding the same way and collect 3 generators of 4 draws, 12 numbers
    // each. Several generators are needed to show that the later ones repeat too, not just the
    // first after seeding.
    for (std::vector<uint32_t>& run : runs) {
      Engine::Random::Seed(seed);
      for (int generator = 0; generator < 3; ++generator) {
        std::mt19937 rng = RandomExtensions::NewGenerator();
        for (int draw = 0; draw < 4; ++draw) run.push_back(static_cast<uint32_t>(rng()));
      }
    }
    EXPECT_EQ(runs[0], runs[1]) << "seed " << seed;
  }
}

}  // namespace
}  // namespace Framework::Utilities
