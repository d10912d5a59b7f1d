#include "game/game_types.h"

#include "engine/data/type_builder.h"
#include "game/game_configs.h"
#include "game/sfx_player.h"
#include "game/upgrade_configs.h"

namespace GameAssets::Scripts {

void RegisterGameTypes() {
  Engine::RegisterType<UpgradeConfigs>();
  Engine::RegisterType<SFXPlayer>();
  Engine::RegisterType<GameConfigs>();
}

}  // namespace GameAssets::Scripts
