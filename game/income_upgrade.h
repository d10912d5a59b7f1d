#pragma once
// IncomeUpgrade: the shop item that multiplies the money picked up on the road. Its value is the
// multiplier: firstUpgradeValue at level 1 and increaseUpgradePerClick more for every purchase.

#include "game/linear_upgrade.h"
#include "game/upgrade_progress.h"

namespace GameAssets::Scripts {

class IncomeUpgrade final : public LinearUpgrade {
 public:
  // A multiplier of 0.1 at level 1 and 0.1 more per level, unless content says otherwise.
  IncomeUpgrade() : LinearUpgrade(kKeys, 0.1f, 0.1f) {}

 private:
  static constexpr const char* SaveKey = "incomeUpgradeLevel";
  static constexpr const char* PriceSaveKey = "incomeUpgradePrice";
  static constexpr const char* PriceIndexSaveKey = "incomeUpgradePriceIndex";
  static constexpr UpgradeProgress::Keys kKeys{SaveKey, PriceSaveKey, PriceIndexSaveKey};
};

}  // namespace GameAssets::Scripts
