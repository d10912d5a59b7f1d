#pragma once
// UpgradeConfigs: the asset that holds the four shop items and computes the boost values. From
// the second chapter on (the whole level list finished at least once) crates and stat walls start
// lower and pipes higher; the shift grows with the chapter and with the bullet upgrade's power.
// Load stores the shifts once per main-scene load; track elements read them when they
// initialise, so a purchase changes them from the next level load on.

#include "engine/core/shared_asset.h"
#include "game/bullet_upgrade.h"
#include "game/evolve_upgrade.h"
#include "game/fire_rate_upgrade.h"
#include "game/income_upgrade.h"

namespace GameAssets::Scripts {

class UpgradeConfigs : public Engine::SharedAsset {
 public:
  static constexpr const char* kTypeName = "UpgradeConfigs";
  template <class B>
  static void Reflect(B& b) {
    b.Field("fireRate", &UpgradeConfigs::fireRate);
    b.Field("income", &UpgradeConfigs::income);
    b.Field("evolve", &UpgradeConfigs::evolve);
    b.Field("bullet", &UpgradeConfigs::bullet);
    b.Field("decreaseBulletValuePerBoost", &UpgradeConfigs::decreaseBulletValuePerBoost);
    b.Field("increasePipeValuePerBoost", &UpgradeConfigs::increasePipeValuePerBoost);
    b.Field("decreaseWallValuePerBoost", &UpgradeConfigs::decreaseWallValuePerBoost);
    b.Field("decreaseBulletValuePerChapter", &UpgradeConfigs::decreaseBulletValuePerChapter);
    b.Field("increasePipeValuePerChapter", &UpgradeConfigs::increasePipeValuePerChapter);
    b.Field("decreaseWallValuePerChapter", &UpgradeConfigs::decreaseWallValuePerChapter);
    b.Method("Load", &UpgradeConfigs::Load);
    b.Method("ResetSaves", &UpgradeConfigs::ResetSaves);
  }

  // Authored in content.
  FireRateUpgrade fireRate;
  IncomeUpgrade income;
  EvolveUpgrade evolve;
  BulletUpgrade bullet;
  float decreaseBulletValuePerBoost = 25;
  float increasePipeValuePerBoost = 25;
  float decreaseWallValuePerBoost = 25;
  float decreaseBulletValuePerChapter = 25;
  float increasePipeValuePerChapter = 25;
  float decreaseWallValuePerChapter = 25;

  // The four items; they live as long as this asset.
  FireRateUpgrade& FireRate() { return fireRate; }
  IncomeUpgrade& Income() { return income; }
  EvolveUpgrade& Evolve() { return evolve; }
  BulletUpgrade& Bullet() { return bullet; }

  // Computes the six boost parts from the chapter and the bullet item's value and stores them.
  // The upgrade shop calls it when it is created, once per main-scene load.
  void Load();
  // What a bullet crate adds to its value: the saved boost part plus the saved chapter part (0
  // before the first Load). Read from the preferences on every access.
  float ExtraBulletValue() const;
  // What a pipe adds to its value, likewise.
  float ExtraPipeValue() const;
  // What damage, fire-rate and fire-range walls add to their value, likewise.
  float ExtraWallValue() const;
  // Puts the four items back to level 1 at their first price (fire rate, income, evolve,
  // bullet).
  void ResetSaves();

 private:
  static constexpr const char* ExtraBulletSaveKey = "extraBulletValue";
  static constexpr const char* ExtraPipeSaveKey = "extraPipeValue";
  static constexpr const char* ExtraWallSaveKey = "extraWallValue";
  static constexpr const char* ChapterBulletSaveKey = "chapterBulletValue";
  static constexpr const char* ChapterPipeSaveKey = "chapterPipeValue";
  static constexpr const char* ChapterWallSaveKey = "chapterWallValue";
};

}  // namespace GameAssets::Scripts
