/*
 * Brings up a level and announces it, or reloads the main scene to change level. LoadFirstLevel
 * reaches RaiseNextLevelLoaded by one of three paths: no level scene wanted, scene already
 * present, or an asynchronous load whose completion stores the record first. The three level
 * changes share one sequence: refuse while a reload is pending, kill the tweens, then call Load,
 * which keeps the operation that the pending check reads. None of them loads a level scene itself;
 * that waits for the next LoadFirstLevel.
 */
#include "game/level/level_loader.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/data/content_check.h"
#include "engine/fx/fx_registry.h"
#include "engine/tween/tween_system.h"
#include "framework/utilities/level_system.h"
#include "game/level/level_extensions.h"
#include "game/level/level_root.h"

namespace Framework::Utilities {

using GameAssets::Scripts::Level::LevelElements;
using GameAssets::Scripts::Level::LevelExtensions;

void LevelLoader::CheckContent(Engine::ContentCheck& check) const {
  if (!levelSystem)
    check.Warning("levelSystem", "no levelSystem",
                  "progression is not read: level 1 is loaded every time");
  if (!onNextLevelLoaded)
    check.Warning("onNextLevelLoaded", "no onNextLevelLoaded",
                  "a loaded level is never announced, so no run can start");
}

void LevelLoader::LoadFirstLevel() {
  if (!loadLevelScene) {
    RaiseNextLevelLoaded();
    return;
  }
  Engine::World& world = GetWorld();
  // Without progression the first level is the only one we can name.
  const int n = levelSystem ? levelSystem->GetSceneIndex() : 1;
  if (Engine::Scene* loaded = world.Scenes().FindScene(LevelExtensions::LevelSceneName(n))) {
    currentLevelElements = LevelExtensions::GetNextLevelElements(world, loaded, n - 1);
    RaiseNextLevelLoaded();
    return;
  }
  // The completion writes into this object, so the loader must still exist when the load finishes.
  LoadLevelAsync(n, [this](LevelElements elements) {
    currentLevelElements = std::move(elements);
    RaiseNextLevelLoaded();
  });
}

void LevelLoader::LoadNextLevel() {
  if (MainSceneLoadPending()) return;
  KillTweens();
  Load();
}

void LevelLoader::RestartLevel() {
  if (MainSceneLoadPending()) return;
  KillTweens();
  Load();
}

void LevelLoader::LoadPreviousLevel() {
  if (MainSceneLoadPending()) return;
  KillTweens();
  // The step back has to come before Load(), which writes the preferences and asks for the reload.
  if (levelSystem) levelSystem->ProceedToPreviousLevel();
  Load();
}

// No operation is held before the first reload, which counts as not pending.
bool LevelLoader::MainSceneLoadPending() const { return mainSceneLoad && !mainSceneLoad->Done(); }

void LevelLoader::Load() {
  Engine::World& world = GetWorld();
  // Written now rather than with the load next frame: the player may leave in between.
  world.SavePreferencesNow();
  const std::string main = levelSystem ? levelSystem->MainLevel() : std::string();
  mainSceneLoad = main.empty() ? world.Scenes().LoadScene(0) : world.Scenes().LoadScene(main);
}

void LevelLoader::KillTweens() {
  Engine::TweenSystem& tweens = GetWorld().Tweens();
  tweens.KillAll();
  tweens.ClearCachedTweens();
}

// Level n is expected at build position n, which takes n + 1 scenes: with 6 scenes, level 5 loads
// as asked, while level 6 becomes level 1 and its record carries index 1.
void LevelLoader::LoadLevelAsync(int index, std::function<void(LevelElements)> callback) {
  Engine::World& world = GetWorld();
  // No scene at that build position: the first level stands in.
  if (world.Scenes().SceneCountInBuildSettings() < index + 1) index = 1;
  const std::string name = LevelExtensions::LevelSceneName(index);
  // The completion finds the scene by name, so an older copy under that name has to go before the
  // new load starts.
  if (Engine::Scene* stale = world.Scenes().FindScene(name)) world.Scenes().UnloadScene(*stale);
  Engine::World* in = &world;
  LevelExtensions::LoadLevelAsync(
      world, index, [in, index, name, callback = std::move(callback)](Engine::Scene* scene) {
        // On failure the callback is not called, so LoadFirstLevel's record keeps its old value.
        if (!scene) {
          Engine::Log::Errorf(
              "LevelLoader: level scene '{}' could not be loaded, the level is not announced",
              name);
          return;
        }
        callback(LevelExtensions::GetNextLevelElements(*in, scene, index));
      });
}

void LevelLoader::RaiseNextLevelLoaded() {
  onLoaded.Invoke();
  // The main scene and the level are all there now: their effects get their particles before
  // the run, not when a brick or the gun first breaks.
  Engine::FxRegistry::Prepare(GetWorld());
  if (loadLevelScene) {
    if (CasualTools::LevelSystem::LevelRoot* root = currentLevelElements.LevelRoot()) {
      root->Load();
    } else {
      Engine::Log::Warningf(
          "LevelLoader: level scene '{}' has no root object with a LevelRoot, its track "
          "elements are not set up",
          currentLevelElements.SceneName());
    }
  }
  // Raised last, so that listeners find the track elements already set up by the root.
  if (onNextLevelLoaded) onNextLevelLoaded->Raise();
}

void LevelLoader::UnloadLevel(const LevelElements& elements) {
  Engine::World& world = GetWorld();
  if (Engine::Scene* scene = elements.Scene(world)) world.Scenes().UnloadScene(*scene);
}

}  // namespace Framework::Utilities
