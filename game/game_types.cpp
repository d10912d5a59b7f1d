#include "game/game_types.h"

#include "engine/data/type_builder.h"

namespace GameAssets::Scripts {

void RegisterGameTypes() {}

}  // namespace GameAssets::Scripts
