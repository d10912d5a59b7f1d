#pragma once
// BulletUpgrade: the shop item that makes every ammunition block hit harder. Its value is the
// power each block carries (and, from the second chapter on, what the boost values scale with):
// firstUpgradeValue at level 1 and increaseUpgradePerClick more for every purchase.

#include <vector>

#include "game/i_upgrade_item.h"
#include "game/i_upgrade_value.h"
#include "game/upgrade_progress.h"

namespace GameAssets::Scripts {

class BulletUpgrade final : public IUpgradeItem, public IUpgradeValue<float> {
 public:
  template <class B>
  static void Reflect(B& b) {
    b.Field("currencyList", &BulletUpgrade::currencyList);
    b.Field("increaseCurrencyPerClick", &BulletUpgrade::increaseCurrencyPerClick);
    b.Field("firstUpgradeValue", &BulletUpgrade::firstUpgradeValue);
    b.Field("increaseUpgradePerClick", &BulletUpgrade::increaseUpgradePerClick);
  }

  // Authored in content.
  std::vector<float> currencyList;       // prices by price index
  float increaseCurrencyPerClick = 500;  // price step once the list is used up
  float firstUpgradeValue = 0.5f;        // block power at level 1
  float increaseUpgradePerClick = 0.5f;  // block power gained per level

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
  static constexpr const char* SaveKey = "bulletUpgradeLevel";
  static constexpr const char* PriceSaveKey = "bulletUpgradePrice";
  static constexpr const char* PriceIndexSaveKey = "bulletUpgradePriceIndex";
  static constexpr UpgradeProgress::Keys kKeys{SaveKey, PriceSaveKey, PriceIndexSaveKey};
};

}  // namespace GameAssets::Scripts
