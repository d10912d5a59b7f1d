#pragma once
// LevelLoader: puts the current level on top of the main scene and moves on to another level.
// At boot the flow controller calls LoadFirstLevel(): the level scene "Level{N}" that
// progression names is loaded additively (or taken as it is when already loaded), its root sets
// up the track elements, and next level loaded is announced. Moving on, restarting or stepping
// back loads the main scene afresh, which replaces every loaded scene and starts that sequence
// again; before it, every tween is killed so that none touches an object of the scenes being
// replaced, and the preferences are written so that a player who leaves now keeps the progress.
//
// Its type belongs to the framework's utilities, but it lives with the level code of the game
// because it reaches the level root, which is a game component.
//
// A level change asked for while a main-scene load is still pending is ignored: two presses of
// the next-level button in one frame load the next level once, and two of previous level step
// progression back once.

#include <functional>
#include <memory>

#include "engine/core/shared_asset.h"
#include "engine/data/bound_callback.h"
#include "framework/events/void_game_event.h"
#include "game/level/level_elements.h"

namespace Engine {
class AsyncOperation;
class ContentCheck;
}  // namespace Engine

namespace GameAssets::Scripts {
class Zoning;
}  // namespace GameAssets::Scripts

namespace Framework::Utilities {

class LevelSystem;

class LevelLoader : public Engine::SharedAsset {
 public:
  static constexpr const char* kTypeName = "LevelLoader";
  template <class B>
  static void Reflect(B& b) {
    b.Field("loadLevelScene", &LevelLoader::loadLevelScene);
    b.Field("levelSystem", &LevelLoader::levelSystem);
    b.Field("zoning", &LevelLoader::zoning);
    b.Field("onNextLevelLoaded", &LevelLoader::onNextLevelLoaded);
    b.Field("onLoaded", &LevelLoader::onLoaded);
    b.Method("LoadFirstLevel", &LevelLoader::LoadFirstLevel);
    b.Method("LoadNextLevel", &LevelLoader::LoadNextLevel);
    b.Method("RestartLevel", &LevelLoader::RestartLevel);
    b.Method("LoadPreviousLevel", &LevelLoader::LoadPreviousLevel);
  }

  // Authored in content.
  bool loadLevelScene = true;  // false: no level scene; the level is announced at once
  LevelSystem* levelSystem = nullptr;
  GameAssets::Scripts::Zoning* zoning = nullptr;  // kept for content; the loader does not use it
  EventSystem::VoidGameEvent* onNextLevelLoaded = nullptr;
  Engine::BoundCallback onLoaded;  // invoked first each time a level has loaded

  // Loads the current level and announces it: at once when there is nothing to load or the
  // level scene is already loaded, otherwise in the frame its load completes.
  void LoadFirstLevel();
  // After a win (progression has already moved on): kill the tweens, reload the main scene.
  void LoadNextLevel();
  // The same level again: kill the tweens, reload the main scene.
  void RestartLevel();
  // Kill the tweens, step progression back one level, reload the main scene.
  void LoadPreviousLevel();

  // The level loaded last; it stays until the next level has loaded.
  const GameAssets::Scripts::Level::LevelElements& CurrentLevelElements() const {
    return currentLevelElements;
  }
  // Loads level scene `index` additively (level 1 when the build has no scene at that position;
  // a copy already loaded is unloaded first) and hands its record to `callback` when the load is
  // done. Public for tools; the game goes through LoadFirstLevel.
  void LoadLevelAsync(int index,
                      std::function<void(GameAssets::Scripts::Level::LevelElements)> callback);
  // True from a main-scene load being asked for until it has run.
  bool MainSceneLoadPending() const;

  void CheckContent(Engine::ContentCheck& check) const;

 private:
  void Load();
  void KillTweens();
  void RaiseNextLevelLoaded();
  // Starts unloading the level's scene if it is still loaded. Nothing in the game calls it.
  void UnloadLevel(const GameAssets::Scripts::Level::LevelElements& elements);

  GameAssets::Scripts::Level::LevelElements currentLevelElements;
  std::shared_ptr<Engine::AsyncOperation> mainSceneLoad;
};

}  // namespace Framework::Utilities
