/*
 * Records a loaded level by scene handle, scene name and root reference, and finds the live scene
 * again on request.
 */
#include "game/level/level_elements.h"

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "game/level/level_root.h"

namespace GameAssets::Scripts::Level {

LevelElements::LevelElements(int levelIndex, const Engine::Scene* scene,
                             CasualTools::LevelSystem::LevelRoot* levelRoot)
    : levelIndex(levelIndex),
      sceneHandle(scene ? scene->Handle() : 0),
      sceneName(scene ? scene->Name() : std::string()),
      levelRoot(levelRoot) {}

CasualTools::LevelSystem::LevelRoot* LevelElements::LevelRoot() const { return levelRoot.Get(); }

// Searches the loaded scenes for the stored handle, so an unloaded scene yields nullptr instead of
// a dangling pointer. Handle 0 skips the search.
Engine::Scene* LevelElements::Scene(const Engine::World& world) const {
  if (sceneHandle == 0) return nullptr;
  for (Engine::Scene* scene : const_cast<Engine::World&>(world).Scenes().LoadedScenes())
    if (scene->Handle() == sceneHandle) return scene;
  return nullptr;
}

}  // namespace GameAssets::Scripts::Level
