#pragma once
// FireRateUpgrade: the shop item that shortens the time between the gun's shots. Its value is
// that time: firstUpgradeValue at level 1, decreaseUpgradePerClick less for each of the first
// maxLevel purchases and unchanged after them.

#include <vector>

#include "game/i_upgrade_item.h"
#include "game/i_upgrade_value.h"
#include "game/upgrade_progress.h"

namespace GameAssets::Scripts {

class FireRateUpgrade final : public IUpgradeItem, public IUpgradeValue<float> {
 public:
  template <class B>
  static void Reflect(B& b) {
    b.Field("currencyList", &FireRateUpgrade::currencyList);
    b.Field("increaseCurrencyPerClick", &FireRateUpgrade::increaseCurrencyPerClick);
    b.Field("firstUpgradeValue", &FireRateUpgrade::firstUpgradeValue);
    b.Field("decreaseUpgradePerClick", &FireRateUpgrade::decreaseUpgradePerClick);
    b.Field("maxLevel", &FireRateUpgrade::maxLevel);
  }

  // Authored in content.
  std::vector<float> currencyList;         // prices by price index
  float increaseCurrencyPerClick = 500;    // price step once the list is used up
  float firstUpgradeValue = 12;            // seconds between shots at level 1
  float decreaseUpgradePerClick = 0.025f;  // seconds taken off per level
  int maxLevel = 8;                        // level steps that still change the value

  bool IsAvailableToUpgrade() const override;
  int GetLevel() const override;
  float CurrencyRequired() const override;
  void IncreaseLevel() override;
  void ResetValues() override;

  // firstUpgradeValue - decreaseUpgradePerClick * clamp(level - 1, 0, maxLevel).
  float GetValue() const override;
  // The same with `index` more steps; only the current level is held at maxLevel.
  float GetValueByIndex(int index) const override;

 private:
  static constexpr const char* SaveKey = "fireRateUpgradeLevel";
  static constexpr const char* PriceSaveKey = "fireRateUpgradePrice";
  static constexpr const char* PriceIndexSaveKey = "fireRateUpgradePriceIndex";
  static constexpr UpgradeProgress::Keys kKeys{SaveKey, PriceSaveKey, PriceIndexSaveKey};

  // The level steps that count towards the value.
  long long CountedSteps() const;
};

}  // namespace GameAssets::Scripts
