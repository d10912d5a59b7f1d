#pragma once
// LevelElements: what the level loader knows about one loaded level — its scene, its root and
// the index it was built under. Built once per load and never changed; the loader keeps the
// last one until the next level has loaded, so it may outlive its scene: the scene is held by
// handle and name (never by pointer) and the root by a Ref that reads empty once it is gone.

#include <string>

#include "engine/core/ref.h"

namespace Engine {
class Scene;
class World;
}  // namespace Engine

namespace CasualTools::LevelSystem {
class LevelRoot;
}  // namespace CasualTools::LevelSystem

namespace GameAssets::Scripts::Level {

class LevelElements {
 public:
  // The record of no level (before the first load).
  LevelElements() = default;
  // `scene` may be null (a load that failed); the root may be null (a scene without one).
  LevelElements(int levelIndex, const Engine::Scene* scene,
                CasualTools::LevelSystem::LevelRoot* levelRoot);

  // The level scene while it is loaded in `world`, else nullptr.
  Engine::Scene* Scene(const Engine::World& world) const;
  const std::string& SceneName() const { return sceneName; }
  // The level's root while it exists, else nullptr.
  CasualTools::LevelSystem::LevelRoot* LevelRoot() const;
  // The number the loader built the record under (nothing reads it).
  int LevelIndex() const { return levelIndex; }

 private:
  int levelIndex = 0;
  int sceneHandle = 0;  // 0: no scene
  std::string sceneName;
  Engine::Ref<CasualTools::LevelSystem::LevelRoot> levelRoot;
};

}  // namespace GameAssets::Scripts::Level
