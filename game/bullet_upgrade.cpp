/*
 * Passes level, price and purchases on to UpgradeProgress under this item's save keys, and works
 * the value out afresh from the current level at every request, so no stored copy can go stale.
 */
#include "game/bullet_upgrade.h"

namespace GameAssets::Scripts {

bool BulletUpgrade::IsAvailableToUpgrade() const {
  return UpgradeProgress::IsAvailableToUpgrade(kKeys, currencyList);
}
int BulletUpgrade::GetLevel() const { return UpgradeProgress::GetLevel(kKeys); }
float BulletUpgrade::CurrencyRequired() const {
  return UpgradeProgress::CurrencyRequired(kKeys, currencyList);
}
void BulletUpgrade::IncreaseLevel() {
  UpgradeProgress::IncreaseLevel(kKeys, currencyList, increaseCurrencyPerClick);
}
void BulletUpgrade::ResetValues() { UpgradeProgress::ResetValues(kKeys, currencyList); }

float BulletUpgrade::GetValue() const { return GetValueByIndex(0); }

// With the default 0.5 and 0.5, level 3 has gained two levels at index 0, which gives 0.5 + 0.5 *
// 2 = 1.5.
float BulletUpgrade::GetValueByIndex(int index) const {
  return firstUpgradeValue +
         increaseUpgradePerClick *
             static_cast<float>(UpgradeProgress::LevelsGained(GetLevel(), index));
}

}  // namespace GameAssets::Scripts
