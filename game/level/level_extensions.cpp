/*
 * Turns a level number into a scene name, loads that scene over the open ones, and wraps a scene
 * and its root component into a record.
 */
#include "game/level/level_extensions.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "game/level/level_elements.h"
#include "game/level/level_root.h"

namespace GameAssets::Scripts::Level {

std::string LevelExtensions::LevelSceneName(int index) {
  std::string name = "Level";
  name += std::to_string(index);
  return name;
}

LevelElements LevelExtensions::GetNextLevelElements(Engine::World& world, Engine::Scene* scene,
                                                    int index) {
  if (!scene) return LevelElements(index, nullptr, nullptr);
  for (Engine::SceneObject* root : world.RootObjects(*scene))
    if (auto* levelRoot = root->GetComponent<CasualTools::LevelSystem::LevelRoot>())
      return LevelElements(index, scene, levelRoot);
  return LevelElements(index, scene, nullptr);
}

void LevelExtensions::LoadLevelAsync(Engine::World& world, int index,
                                     std::function<void(Engine::Scene*)> callback) {
  std::string name = LevelSceneName(index);
  // The completion runs after this call has returned, so it holds a pointer to the world and its
  // own copy of the name; the world has to outlive the load.
  Engine::World* in = &world;
  world.Scenes().LoadScene(name, Engine::LoadSceneMode::Additive,
                           [in, name, callback = std::move(callback)](Engine::Scene* loaded) {
                             // The loaded pointer only tells success from failure; the scene
                             // passed on comes from the name lookup.
                             Engine::Scene* scene = loaded ? in->Scenes().FindScene(name) : nullptr;
                             if (callback) callback(scene);
                           });
}

}  // namespace GameAssets::Scripts::Level
