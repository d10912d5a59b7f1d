// Prices, fire rates and evolve levels must come out the same to the last bit on every processor:
// a saved game or a balance report moved from a desktop to a phone may not drift. A compiler
// that fuses a*b+c into one rounding (phones' ARM64 cores do by default) changes exactly these
// sums, so they are pinned here bit for bit.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "engine/core/world.h"
#include "game/evolve_upgrade.h"
#include "game/fire_rate_upgrade.h"

namespace GameAssets::Scripts {
namespace {

std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

TEST(FloatContraction, SumsRoundAfterEveryStepAsWritten) {
  Engine::World world;
  FireRateUpgrade fireRate;
  fireRate.firstUpgradeValue = 0.5f;
  fireRate.decreaseUpgradePerClick = 0.03f;
  fireRate.maxLevel = 20;
  world.Prefs().SetInt("fireRateUpgradeLevel", 10);
  // 0.5 - 0.03 * 10, rounded after the product: fused, it reads 0.2 exactly.
  EXPECT_EQ(Bits(fireRate.GetValueByIndex(1)), Bits(0.200000018f)) << fireRate.GetValueByIndex(1);

  EvolveUpgrade evolve;
  evolve.evolveCount = 3;
  evolve.evolveUpCounts = {0, 10, 25, 45};
  world.Prefs().SetInt("evolveUpgradeLevel", 8);
  // Two thirds of the way from 25 to 45: fused, it reads 38.333332.
  EXPECT_EQ(Bits(evolve.GetEvolveLevel()), Bits(38.3333359f)) << evolve.GetEvolveLevel();
}

}  // namespace
}  // namespace GameAssets::Scripts
