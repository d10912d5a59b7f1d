/*
 * Turns the saved level into the time between shots. Saving, prices and purchases are left to
 * UpgradeProgress under this item's own keys; only the value formula lives here.
 */
#include "game/fire_rate_upgrade.h"

#include <algorithm>

namespace GameAssets::Scripts {

bool FireRateUpgrade::IsAvailableToUpgrade() const {
  return UpgradeProgress::IsAvailableToUpgrade(kKeys, currencyList);
}
int FireRateUpgrade::GetLevel() const { return UpgradeProgress::GetLevel(kKeys); }
float FireRateUpgrade::CurrencyRequired() const {
  return UpgradeProgress::CurrencyRequired(kKeys, currencyList);
}
void FireRateUpgrade::IncreaseLevel() {
  UpgradeProgress::IncreaseLevel(kKeys, currencyList, increaseCurrencyPerClick);
}
void FireRateUpgrade::ResetValues() { UpgradeProgress::ResetValues(kKeys, currencyList); }

long long FireRateUpgrade::CountedSteps() const {
  // A negative authored maxLevel counts no steps rather than inverting the clamp.
  const long long top = std::max(0, maxLevel);
  // With the default maxLevel of 8, level 4 counts 3 steps and level 20 counts 8, so the value
  // stops at 12 - 0.2 = 11.8.
  return std::clamp(UpgradeProgress::LevelsGained(GetLevel(), 0), 0LL, top);
}

float FireRateUpgrade::GetValue() const {
  return firstUpgradeValue - decreaseUpgradePerClick * static_cast<float>(CountedSteps());
}

float FireRateUpgrade::GetValueByIndex(int index) const {
  // The index is added after the clamp: at 8 counted steps, index 1 gives 11.775 while GetValue
  // stays at 11.8.
  return firstUpgradeValue - decreaseUpgradePerClick * static_cast<float>(CountedSteps() + index);
}

}  // namespace GameAssets::Scripts
