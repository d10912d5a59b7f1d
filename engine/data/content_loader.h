#pragma once
// ContentLoader: loads the content folder into a World.
//
//   content/build.json         {"scenes": ["Game", "Level1", ...]}: the build list, "Game" first,
//                              and "ignoredLayerPairs": [[8, 8]], layers whose colliders never meet
//   content/assets/**/*.json   one SharedAsset per file: {"type", "name", "fields"}
//   content/prefabs/**/*.json  one object tree per file; the prefab is named after the file
//   content/scenes/<Name>.json {"objects": [...]}: built when the SceneManager loads <Name>
// (docs/content.md describes the formats for content authors.)
//
// At start-up, after every type is registered:
//   Engine::ContentLoader loader(world, contentDir);
//   loader.LoadAll();                      // assets, prefabs, build list, scene source
//   world.Scenes().LoadScene(0);           // the main scene, complete in the next frame
// Bad content never stops loading: each problem becomes a ContentDiagnostic (and a log line),
// the value keeps its default, and the rest goes on. Scenes are built later, one per load; their
// problems are added to the same Diagnostics(). Types that check their own content
// (CheckContent, engine/data/content_check.h) are checked once their file is read and linked:
// prefabs once every asset's fields are read too, each scene as it is built.
//
// The loader shares its state with the scene source it installs, so it may go out of scope after
// LoadAll; it must not be used after its World is gone.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/content_diagnostics.h"

namespace Engine {

class World;
class Scene;
class SceneObject;
class Transform;

class ContentLoader {
 public:
  ContentLoader(World& world, std::filesystem::path contentDir);
  ~ContentLoader();
  ContentLoader(const ContentLoader&) = delete;
  ContentLoader& operator=(const ContentLoader&) = delete;

  // Everything, linked before any asset hears OnLoaded: creates every asset, builds every prefab,
  // reads the assets' fields, calls OnLoaded on each, reads the build list and installs the scene
  // source. False when the build list could not be read, so that no scene can be loaded.
  bool LoadAll();

  // The steps one by one (tools, tests). LoadAssets creates, reads and notifies at once, so a
  // prefab field of an asset is linked only when LoadPrefabs runs later (the slot fills then).
  void LoadAssets();
  void LoadPrefabs();
  bool LoadBuildList();
  // Makes the World's SceneManager build scenes of the build list from scenes/<Name>.json.
  void InstallSceneSource();

  // Builds scenes/<sceneName>.json into `scene`, under `parent` when one is given (an inactive
  // holder validates a scene without waking anything). False when the file is missing or is not
  // a scene file; then nothing was made.
  bool BuildScene(std::string_view sceneName, Scene& scene, Transform* parent = nullptr);
  // The same from text, as if read from `fileName`.
  bool BuildSceneText(std::string_view fileName, std::string_view text, Scene& scene,
                      Transform* parent = nullptr);

  // The template of a loaded prefab (never active; World::Instantiate copies it), or nullptr.
  SceneObject* FindPrefab(std::string_view name) const;
  // Every problem found so far, scene loads included.
  ContentDiagnostics& Diagnostics();
  const ContentDiagnostics& Diagnostics() const;
  const std::filesystem::path& ContentDir() const;

 private:
  class State;
  std::shared_ptr<State> state_;
};

}  // namespace Engine
