/*
 * Turns the chapter index and the bullet item's value into six signed shifts in the preferences,
 * which the getters add in pairs. Load overwrites the old shifts, so repeating it does not
 * accumulate them.
 */
#include "game/upgrade_configs.h"

#include "engine/core/world.h"
#include "framework/utilities/level_system.h"

namespace GameAssets::Scripts {

void UpgradeConfigs::Load() {
  Engine::PreferencesStore& prefs = Engine::World::Current().Prefs();
  const int chapter = Framework::Utilities::LevelSystem::ChapterIndex();
  const float cf = static_cast<float>(chapter);
  // Crate and wall shifts are stored negative, pipe shifts positive, so readers simply add them:
  // at the default 25, chapter index 2 stores -50, 50 and -50.
  prefs.SetFloat(ChapterBulletSaveKey, -(decreaseBulletValuePerChapter * cf));
  prefs.SetFloat(ChapterPipeSaveKey, increasePipeValuePerChapter * cf);
  prefs.SetFloat(ChapterWallSaveKey, -(decreaseWallValuePerChapter * cf));

  // The boost part only switches on with the second chapter; it does not grow with the chapter.
  const float k = chapter <= 0 ? 0.0f : 1.0f;
  // At chapter index 0 this is zero, which also clears boost parts stored by an earlier Load.
  const float s = k * bullet.GetValue();
  prefs.SetFloat(ExtraBulletSaveKey, -(decreaseBulletValuePerBoost * s));
  prefs.SetFloat(ExtraPipeSaveKey, increasePipeValuePerBoost * s);
  prefs.SetFloat(ExtraWallSaveKey, -(s * decreaseWallValuePerBoost));
}

float UpgradeConfigs::ExtraBulletValue() const {
  return Engine::World::Current().Prefs().GetFloat(ExtraBulletSaveKey, 0) +
         Engine::World::Current().Prefs().GetFloat(ChapterBulletSaveKey, 0);
}

float UpgradeConfigs::ExtraPipeValue() const {
  return Engine::World::Current().Prefs().GetFloat(ExtraPipeSaveKey, 0) +
         Engine::World::Current().Prefs().GetFloat(ChapterPipeSaveKey, 0);
}

float UpgradeConfigs::ExtraWallValue() const {
  return Engine::World::Current().Prefs().GetFloat(ExtraWallSaveKey, 0) +
         Engine::World::Current().Prefs().GetFloat(ChapterWallSaveKey, 0);
}

// The stored shifts are not rewritten here; the next Load recomputes them.
void UpgradeConfigs::ResetSaves() {
  fireRate.ResetValues();
  income.ResetValues();
  evolve.ResetValues();
  bullet.ResetValues();
}

}  // namespace GameAssets::Scripts
