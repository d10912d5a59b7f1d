#pragma once
// LevelExtensions: the two scene operations the level loader builds on — loading a level scene
// on top of the loaded ones, and finding the level root among a scene's root objects.

#include <functional>
#include <string>

namespace Engine {
class Scene;
class World;
}  // namespace Engine

namespace GameAssets::Scripts::Level {

class LevelElements;

class LevelExtensions {
 public:
  // The scene name of level number `index`: "Level{index}".
  static std::string LevelSceneName(int index);
  // The record of `scene`: the first of its root objects (in order) that carries a LevelRoot
  // gives the root; none when no root object has one or the scene is null.
  static LevelElements GetNextLevelElements(Engine::World& world, Engine::Scene* scene, int index);
  // Starts loading "Level{index}" additively; when the load is done (a later frame) the scene
  // is looked up by that name and handed to `callback` (nullptr when it could not be loaded).
  static void LoadLevelAsync(Engine::World& world, int index,
                             std::function<void(Engine::Scene*)> callback);
};

}  // namespace GameAssets::Scripts::Level
