#pragma once
// LinearUpgrade: a shop item whose value grows by the same step with every purchase:
// firstUpgradeValue at level 1 and increaseUpgradePerClick more for each level after it. The
// bullet and the income items are this item under their own names, defaults and preference
// keys; each names its keys and defaults, and everything else is written once here.

#include <vector>

#include "game/i_upgrade_item.h"
#include "game/i_upgrade_value.h"
#include "game/upgrade_progress.h"

namespace GameAssets::Scripts {

class LinearUpgrade : public IUpgradeItem, public IUpgradeValue<float> {
 public:
  template <class B>
  static void Reflect(B& b) {
    b.Field("currencyList", &LinearUpgrade::currencyList);
    b.Field("increaseCurrencyPerClick", &LinearUpgrade::increaseCurrencyPerClick);
    b.Field("firstUpgradeValue", &LinearUpgrade::firstUpgradeValue);
    b.Field("increaseUpgradePerClick", &LinearUpgrade::increaseUpgradePerClick);
  }

  // Authored in content.
  std::vector<float> currencyList;       // prices by price index
  float increaseCurrencyPerClick = 500;  // price step once the list is used up
  float firstUpgradeValue;               // the value at level 1
  float increaseUpgradePerClick;         // the value gained per level

  bool IsAvailableToUpgrade() const override;
  int GetLevel() const override;
  float CurrencyRequired() const override;
  void IncreaseLevel() override;
  void ResetValues() override;

  // firstUpgradeValue + increaseUpgradePerClick * (level - 1).
  float GetValue() const override;
  // The same `index` levels ahead.
  float GetValueByIndex(int index) const override;

 protected:
  // keys: the item's three preference keys, which must outlive the item (string literals).
  LinearUpgrade(UpgradeProgress::Keys keys, float firstValue, float valuePerLevel)
      : firstUpgradeValue(firstValue), increaseUpgradePerClick(valuePerLevel), keys_(keys) {}

 private:
  UpgradeProgress::Keys keys_;
};

}  // namespace GameAssets::Scripts
