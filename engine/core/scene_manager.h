#pragma once
// SceneManager: the build list and scene loading.
//
// Every operation takes effect in the scene-operations step of the next frame (step 2 of the
// frame order in world.h), never inside the call that asked for it: a load asked for in frame F
// is complete when frame F+1 reaches its Start step. A single (replacing) load first unloads every
// loaded scene except the keep-alive one; loading the main scene again therefore unloads all
// level scenes.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene.h"

namespace Engine {

class World;
class SceneObject;

enum class LoadSceneMode { Single, Additive };

// The state of one scene operation. `Done()` turns true in the frame the operation ran;
// `Failed()` tells that the scene could not be found or built.
class AsyncOperation {
 public:
  bool Done() const { return done_; }
  bool Failed() const { return failed_; }
  float Progress() const { return done_ ? 1.0f : 0.0f; }

 private:
  friend class SceneManager;
  bool done_ = false;
  bool failed_ = false;
};

class SceneManager {
 public:
  // Fills a new scene with its objects. Returns false when the scene cannot be built; whatever
  // it created so far is removed again.
  using SceneBuilder = std::function<bool(World& world, Scene& scene)>;
  // Completion callback: the loaded scene, or nullptr when the load failed.
  using LoadedCallback = std::function<void(Scene*)>;

  explicit SceneManager(World& world);
  ~SceneManager();

  void SetBuildList(std::vector<std::string> sceneNames);
  const std::vector<std::string>& BuildList() const { return buildList_; }
  int SceneCountInBuildSettings() const { return static_cast<int>(buildList_.size()); }
  int BuildIndexOf(std::string_view name) const;  // -1 when not in the build list

  // How scenes of the build list are built (the content loader). A builder registered for one
  // name takes precedence (scenes made in code, for tests and tools).
  void SetSceneSource(std::function<bool(World&, Scene&)> source);
  void RegisterSceneBuilder(std::string name, SceneBuilder builder);

  std::shared_ptr<AsyncOperation> LoadScene(std::string_view name,
                                            LoadSceneMode mode = LoadSceneMode::Single,
                                            LoadedCallback onLoaded = {});
  std::shared_ptr<AsyncOperation> LoadScene(int buildIndex,
                                            LoadSceneMode mode = LoadSceneMode::Single,
                                            LoadedCallback onLoaded = {});
  std::shared_ptr<AsyncOperation> UnloadScene(Scene& scene, std::function<void()> onUnloaded = {});

  // A scene made in code, loaded at once (tests, tools, the keep-alive scene).
  Scene& CreateScene(std::string name);

  // The scene new objects go to: the first scene of the latest single load, or a scene made with
  // CreateScene when nothing else is loaded.
  Scene* ActiveScene() const { return active_; }
  void SetActiveScene(Scene& scene) { active_ = &scene; }
  Scene* FindScene(std::string_view name) const;
  int LoadedSceneCount() const;
  std::vector<Scene*> LoadedScenes() const;
  // The scene of objects that survive loads.
  Scene& KeepAliveScene() { return *keepAlive_; }
  // Moves the object's whole tree (from its root) to the keep-alive scene.
  void KeepAcrossLoads(SceneObject& object);
  bool HasPendingOperations() const { return !pending_.empty(); }

  // Step 2 of the frame: runs the operations asked for before this frame.
  void ProcessPending(uint64_t frame);
  // Unloads every scene now, the keep-alive one included (world shutdown).
  void UnloadAll();

 private:
  struct Pending {
    enum class Kind { Load, Unload } kind;
    std::string name;
    int buildIndex;
    LoadSceneMode mode;
    int sceneHandle;
    LoadedCallback onLoaded;
    std::function<void()> onUnloaded;
    std::shared_ptr<AsyncOperation> op;
    uint64_t askedInFrame;
  };
  void RunLoad(Pending& p);
  void RunUnload(Pending& p);
  void Unload(Scene& scene);

  World& world_;
  std::vector<std::string> buildList_;
  std::function<bool(World&, Scene&)> source_;
  std::vector<std::pair<std::string, SceneBuilder>> builders_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::vector<Pending> pending_;
  Scene* active_ = nullptr;
  Scene* keepAlive_ = nullptr;
  int nextHandle_ = 1;
};

}  // namespace Engine
