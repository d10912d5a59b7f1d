#pragma once
// For sessions that build their road and raise next level loaded themselves: the content's level
// loader then loads and announces nothing.

#include "engine/core/world.h"
#include "game/level/level_loader.h"

namespace GameAssets::Scripts::Testing {

inline void SilenceLevelLoader(Engine::World& world) {
  if (auto* loader = world.Assets().Find<Framework::Utilities::LevelLoader>("LevelLoader")) {
    loader->loadLevelScene = false;
    loader->onNextLevelLoaded = nullptr;
  }
}

}  // namespace GameAssets::Scripts::Testing
