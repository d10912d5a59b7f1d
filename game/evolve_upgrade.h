#pragma once
// EvolveUpgrade: the shop item that earns stronger gun models. Every evolveCount purchases climb
// one rung of the evolve ladder (evolveUpCounts); the purchases in between climb the rung's span
// in equal parts. The gun model reached is the highest rung whose threshold lies below that
// evolve level, saved under "evolveIndex" after every purchase.

#include <string>
#include <vector>

#include "engine/data/field_range.h"
#include "game/i_upgrade_item.h"
#include "game/i_upgrade_value.h"
#include "game/upgrade_progress.h"

namespace GameAssets::Scripts {

class EvolveUpgrade final : public IUpgradeItem, public IUpgradeValue<int> {
 public:
  // Purchases per rung beyond this would never reach the next gun in a lifetime of play.
  static constexpr int kMaxEvolveCount = 1000;
  template <class B>
  static void Reflect(B& b) {
    b.Field("currencyList", &EvolveUpgrade::currencyList);
    b.Field("increaseCurrencyPerClick", &EvolveUpgrade::increaseCurrencyPerClick);
    b.Field("firstUpgradeValue", &EvolveUpgrade::firstUpgradeValue);
    b.Field("increaseUpgradePerClick", &EvolveUpgrade::increaseUpgradePerClick);
    b.Field("evolveCount", &EvolveUpgrade::evolveCount, Engine::FieldRange{.max = kMaxEvolveCount});
    b.Field("evolveUpCounts", &EvolveUpgrade::evolveUpCounts);
    b.Field("damageList", &EvolveUpgrade::damageList);
    b.Field("evolveIcons", &EvolveUpgrade::evolveIcons);
    b.Field("evolveIndex", &EvolveUpgrade::evolveIndex);
  }

  // Authored in content.
  std::vector<float> currencyList;       // prices by price index
  float increaseCurrencyPerClick = 500;  // price step once the list is used up
  int firstUpgradeValue = 1;
  int increaseUpgradePerClick = 1;
  int evolveCount = 5;                   // purchases per rung of the ladder
  std::vector<int> evolveUpCounts;       // the ladder: one evolve-level threshold per gun model
  std::vector<float> damageList;         // extra bullet damage of each gun model
  std::vector<std::string> evolveIcons;  // icon name of each gun model
  // Working state: the result of the last CheckEvolveIndex.
  int evolveIndex = 0;

  bool IsAvailableToUpgrade() const override;
  int GetLevel() const override;
  float CurrencyRequired() const override;
  // Also saves the gun model that the new evolve level has reached.
  void IncreaseLevel() override;
  // Leaves the saved gun model alone: it changes with the next purchase.
  void ResetValues() override;

  // firstUpgradeValue + increaseUpgradePerClick * (level - 1), in whole numbers (held at the
  // ends of the int range).
  int GetValue() const override;
  int GetValueByIndex(int index) const override;

  // The evolve level the purchased levels are worth: the rung reached by level / evolveCount
  // plus the share of the way to the next rung. Beyond the last rung it stays at the last
  // entry. With evolveCount not positive the ladder cannot be climbed and the first rung is
  // returned.
  float GetEvolveLevel() const;
  // The highest ladder position whose threshold is strictly below `level` (0 when none is);
  // also kept in evolveIndex.
  int CheckEvolveIndex(int level);
  // The gun model earned by purchases, saved under "evolveIndex" (0 when absent).
  int GetEvolveIndex() const;
  // The ladder entry at index, held at the last entry (and at the first for a negative index);
  // 0 for an empty ladder.
  int GetEvolveCount(int index) const;
  // The ladder entry at index without holding it at the last one; 0 outside the ladder.
  int GetEvolveUpCount(int index) const;
  // The icon of gun model index, held like GetEvolveCount; empty when there are no icons.
  const std::string& GetEvolveIcon(int index) const;
  // The extra damage of gun model index, held like GetEvolveCount; 0 for an empty list.
  float GetDamageByIndex(int index) const;

 private:
  static constexpr const char* SaveKey = "evolveUpgradeLevel";
  static constexpr const char* PriceSaveKey = "evolveUpgradePrice";
  static constexpr const char* PriceIndexSaveKey = "evolveUpgradePriceIndex";
  static constexpr const char* EvolveIndexSaveKey = "evolveIndex";
  static constexpr UpgradeProgress::Keys kKeys{SaveKey, PriceSaveKey, PriceIndexSaveKey};
};

}  // namespace GameAssets::Scripts
