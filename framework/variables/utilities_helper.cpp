/*
 * Finds the registry asset by name in the current world and flattens its service pointers into one
 * list.
 */
#include "framework/variables/utilities_helper.h"

#include "engine/core/world.h"
#include "framework/utilities/currency.h"
#include "framework/utilities/game_manager.h"
#include "framework/utilities/level_system.h"

namespace Framework::Utilities {

UtilitiesHelper* UtilitiesHelper::Load() {
  Engine::World* world = Engine::World::CurrentOrNull();
  return world ? world->Assets().Find<UtilitiesHelper>(kAssetName) : nullptr;
}

std::vector<Engine::SharedAsset*> UtilitiesHelper::GetSharedAssets() const {
  // Empty services keep their slots as nullptr, so utilities[0] is always at index 5; callers must
  // check entries before use.
  std::vector<Engine::SharedAsset*> all{levelSystem, levelLoader, gameManager, currency,
                                        screenshot};
  all.insert(all.end(), utilities.begin(), utilities.end());
  return all;
}

}  // namespace Framework::Utilities
