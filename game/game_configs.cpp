#include "game/game_configs.h"

#include <cstddef>

namespace GameAssets::Scripts {

const GameConfigs& GameConfigs::Defaults() {
  static const GameConfigs defaults;
  return defaults;
}

int GameConfigs::GetBulletTier(float value) const {
  // Content may list fewer colours than tiers (or none): the result stays a usable index so that
  // blocks, bullets and crates never read past the colour list.
  const int topTier = bulletMaterials.empty() ? 0 : static_cast<int>(bulletMaterials.size()) - 1;
  for (std::size_t i = 0; i < bulletTierValues.size(); ++i) {
    if (value < bulletTierValues[i]) {
      const int tier = static_cast<int>(i);
      return tier < topTier ? tier : topTier;
    }
  }
  return topTier;
}

}  // namespace GameAssets::Scripts
