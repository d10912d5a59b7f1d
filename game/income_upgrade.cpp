/*
 * Binds the income item to its own save keys: level, price and purchases go through the shared
 * UpgradeProgress functions, and the value is worked out from the saved level on each call.
 */
#include "game/income_upgrade.h"

namespace GameAssets::Scripts {

bool IncomeUpgrade::IsAvailableToUpgrade() const {
  return UpgradeProgress::IsAvailableToUpgrade(kKeys, currencyList);
}
int IncomeUpgrade::GetLevel() const { return UpgradeProgress::GetLevel(kKeys); }
float IncomeUpgrade::CurrencyRequired() const {
  return UpgradeProgress::CurrencyRequired(kKeys, currencyList);
}
void IncomeUpgrade::IncreaseLevel() {
  UpgradeProgress::IncreaseLevel(kKeys, currencyList, increaseCurrencyPerClick);
}
void IncomeUpgrade::ResetValues() { UpgradeProgress::ResetValues(kKeys, currencyList); }

float IncomeUpgrade::GetValue() const { return GetValueByIndex(0); }

// With the default 0.1 and 0.1, level 3 at index 0 gives 0.1 + 0.1 * 2 = 0.3.
float IncomeUpgrade::GetValueByIndex(int index) const {
  return firstUpgradeValue +
         increaseUpgradePerClick *
             static_cast<float>(UpgradeProgress::LevelsGained(GetLevel(), index));
}

}  // namespace GameAssets::Scripts
