#pragma once
// IncomeUpgrade: the shop item that multiplies the money picked up on the road. Its value is the
// multiplier: firstUpgradeValue at level 1 and increaseUpgradePerClick more for every purchase.

#include <vector>

#include "game/i_upgrade_item.h"
#include "game/i_upgrade_value.h"
#include "game/upgrade_progress.h"

namespace GameAssets::Scripts {

class IncomeUpgrade final : public IUpgradeItem, public IUpgradeValue<float> {
 public:
  template <class B>
  static void Reflect(B& b) {
    b.Field("currencyList", &IncomeUpgrade::currencyList);
    b.Field("increaseCurrencyPerClick", &IncomeUpgrade::increaseCurrencyPerClick);
    b.Field("firstUpgradeValue", &IncomeUpgrade::firstUpgradeValue);
    b.Field("increaseUpgradePerClick", &IncomeUpgrade::increaseUpgradePerClick);
  }

  // Authored in content.
  std::vector<float> currencyList;       // prices by price index
  float increaseCurrencyPerClick = 500;  // price step once the list is used up
  float firstUpgradeValue = 0.1f;        // multiplier at level 1
  float increaseUpgradePerClick = 0.1f;  // multiplier gained per level

  bool IsAvailableToUpgrade() const override;
  int GetLevel() const override;
  float CurrencyRequired() const override;
  void IncreaseLevel() override;
  void ResetValues() override;

  // firstUpgradeValue + increaseUpgradePerClick * (level - 1).
  float GetValue() const override;
  // The same `index` levels ahead.
  float GetValueByIndex(int index) const override;

 private:
  static constexpr const char* SaveKey = "incomeUpgradeLevel";
  static constexpr const char* PriceSaveKey = "incomeUpgradePrice";
  static constexpr const char* PriceIndexSaveKey = "incomeUpgradePriceIndex";
  static constexpr UpgradeProgress::Keys kKeys{SaveKey, PriceSaveKey, PriceIndexSaveKey};
};

}  // namespace GameAssets::Scripts
