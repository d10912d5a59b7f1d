#pragma once
// BulletUpgrade: the shop item that makes every ammunition block hit harder. Its value is the
// power each block carries (and, from the second chapter on, what the boost values scale with):
// firstUpgradeValue at level 1 and increaseUpgradePerClick more for every purchase.

#include "game/linear_upgrade.h"
#include "game/upgrade_progress.h"

namespace GameAssets::Scripts {

class BulletUpgrade final : public LinearUpgrade {
 public:
  // Block power 0.5 at level 1 and 0.5 more per level, unless content says otherwise.
  BulletUpgrade() : LinearUpgrade(kKeys, 0.5f, 0.5f) {}

 private:
  static constexpr const char* SaveKey = "bulletUpgradeLevel";
  static constexpr const char* PriceSaveKey = "bulletUpgradePrice";
  static constexpr const char* PriceIndexSaveKey = "bulletUpgradePriceIndex";
  static constexpr UpgradeProgress::Keys kKeys{SaveKey, PriceSaveKey, PriceIndexSaveKey};
};

}  // namespace GameAssets::Scripts
