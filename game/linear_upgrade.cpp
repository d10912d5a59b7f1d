/*
 * Holds the keys and numbers of one item and passes them to UpgradeProgress for levels, prices and
 * purchases, leaving only the value formula here.
 */
#include "game/linear_upgrade.h"

namespace GameAssets::Scripts {

bool LinearUpgrade::IsAvailableToUpgrade() const {
  return UpgradeProgress::IsAvailableToUpgrade(keys_, currencyList);
}
int LinearUpgrade::GetLevel() const { return UpgradeProgress::GetLevel(keys_); }
float LinearUpgrade::CurrencyRequired() const {
  return UpgradeProgress::CurrencyRequired(keys_, currencyList);
}
void LinearUpgrade::IncreaseLevel() {
  UpgradeProgress::IncreaseLevel(keys_, currencyList, increaseCurrencyPerClick);
}
void LinearUpgrade::ResetValues() { UpgradeProgress::ResetValues(keys_, currencyList); }

float LinearUpgrade::GetValue() const { return GetValueByIndex(0); }

float LinearUpgrade::GetValueByIndex(int index) const {
  // With a first value of 1 and 0.5 per level, level 3 gives 2, and one level ahead gives 2.5.
  return firstUpgradeValue +
         increaseUpgradePerClick *
             static_cast<float>(UpgradeProgress::LevelsGained(GetLevel(), index));
}

}  // namespace GameAssets::Scripts
