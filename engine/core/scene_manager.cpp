#include "engine/core/scene_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace Engine {

SceneManager::SceneManager(World& world) : world_(world) {
  scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", -1, nextHandle_++));
  keepAlive_ = scenes_.back().get();
  keepAlive_->loaded_ = true;
}

SceneManager::~SceneManager() = default;

void SceneManager::SetBuildList(std::vector<std::string> sceneNames) {
  buildList_ = std::move(sceneNames);
}

int SceneManager::BuildIndexOf(std::string_view name) const {
  for (size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i] == name) return static_cast<int>(i);
  return -1;
}

void SceneManager::SetSceneSource(std::function<bool(World&, Scene&)> source) {
  source_ = std::move(source);
}

void SceneManager::RegisterSceneBuilder(std::string name, SceneBuilder builder) {
  for (auto& [n, b] : builders_)
    if (n == name) {
      b = std::move(builder);
      return;
    }
  builders_.emplace_back(std::move(name), std::move(builder));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadScene(std::string_view name, LoadSceneMode mode,
                                                        LoadedCallback onLoaded) {
  auto op = std::make_shared<AsyncOperation>();
  pending_.push_back(Pending{Pending::Kind::Load,
                             std::string(name),
                             BuildIndexOf(name),
                             mode,
                             0,
                             std::move(onLoaded),
                             {},
                             op,
                             world_.GetTime().frameCount});
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadScene(int buildIndex, LoadSceneMode mode,
                                                        LoadedCallback onLoaded) {
  std::string name;
  if (buildIndex >= 0 && buildIndex < SceneCountInBuildSettings())
    name = buildList_[static_cast<size_t>(buildIndex)];
  auto op = LoadScene(name, mode, std::move(onLoaded));
  pending_.back().buildIndex = name.empty() ? buildIndex : pending_.back().buildIndex;
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadScene(Scene& scene,
                                                          std::function<void()> onUnloaded) {
  auto op = std::make_shared<AsyncOperation>();
  pending_.push_back(Pending{Pending::Kind::Unload,
                             scene.Name(),
                             scene.BuildIndex(),
                             LoadSceneMode::Additive,
                             scene.Handle(),
                             {},
                             std::move(onUnloaded),
                             op,
                             world_.GetTime().frameCount});
  return op;
}

Scene& SceneManager::CreateScene(std::string name) {
  scenes_.push_back(std::make_unique<Scene>(std::move(name), -1, nextHandle_++));
  Scene& s = *scenes_.back();
  s.loaded_ = true;
  if (!active_) active_ = &s;
  return s;
}

Scene* SceneManager::FindScene(std::string_view name) const {
  for (const auto& s : scenes_)
    if (s->IsLoaded() && s->Name() == name && s.get() != keepAlive_) return s.get();
  return nullptr;
}

int SceneManager::LoadedSceneCount() const {
  int n = 0;
  for (const auto& s : scenes_) n += (s->IsLoaded() && s.get() != keepAlive_) ? 1 : 0;
  return n;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
  std::vector<Scene*> out;
  for (const auto& s : scenes_)
    if (s->IsLoaded() && s.get() != keepAlive_) out.push_back(s.get());
  return out;
}

void SceneManager::KeepAcrossLoads(SceneObject& object) {
  Transform& root = object.GetTransform().Root();
  root.GetSceneObject().SetSceneRecursive(keepAlive_);
}

void SceneManager::ProcessPending(uint64_t frame) {
  // Operations asked for during this step wait for the next frame.
  std::vector<Pending> due;
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (it->askedInFrame < frame) {
      due.push_back(std::move(*it));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& p : due) {
    if (p.kind == Pending::Kind::Load)
      RunLoad(p);
    else
      RunUnload(p);
  }
}

void SceneManager::RunLoad(Pending& p) {
  SceneBuilder builder;
  for (auto& [n, b] : builders_)
    if (n == p.name) builder = b;
  const bool inBuild = p.buildIndex >= 0;
  if (!builder && (!inBuild || !source_)) {
    Log::Errorf(
        "Scenes: cannot load '{}' (build index {}), it is not in the build list, nothing loaded",
        p.name, p.buildIndex);
    p.op->done_ = true;
    p.op->failed_ = true;
    if (p.onLoaded) p.onLoaded(nullptr);
    return;
  }
  if (p.mode == LoadSceneMode::Single) {
    // A scene change is a moment to make progress durable.
    world_.SavePreferencesNow();
    for (auto& s : scenes_)
      if (s.get() != keepAlive_ && s->IsLoaded()) Unload(*s);
    std::erase_if(scenes_, [this](const std::unique_ptr<Scene>& s) {
      return s.get() != keepAlive_ && !s->IsLoaded();
    });
    active_ = nullptr;
  }
  scenes_.push_back(std::make_unique<Scene>(p.name, p.buildIndex, nextHandle_++));
  Scene* scene = scenes_.back().get();
  scene->loaded_ = true;
  Scene* previousActive = active_;
  active_ = scene;  // objects the builder makes go here
  world_.BeginConstruction();
  const bool ok = builder ? builder(world_, *scene) : source_(world_, *scene);
  if (!ok) {
    Unload(*scene);
    world_.EndConstruction();
    std::erase_if(scenes_, [scene](const std::unique_ptr<Scene>& s) { return s.get() == scene; });
    active_ = previousActive;
    Log::Errorf("Scenes: scene '{}' could not be built, nothing loaded", p.name);
    p.op->done_ = true;
    p.op->failed_ = true;
    if (p.onLoaded) p.onLoaded(nullptr);
    return;
  }
  if (p.mode == LoadSceneMode::Additive && previousActive) active_ = previousActive;
  world_.EndConstruction();
  p.op->done_ = true;
  if (p.onLoaded) p.onLoaded(scene);
}

void SceneManager::RunUnload(Pending& p) {
  for (auto& s : scenes_)
    if (s->Handle() == p.sceneHandle && s->IsLoaded() && s.get() != keepAlive_) {
      Scene* gone = s.get();
      Unload(*gone);
      std::erase_if(scenes_, [gone](const std::unique_ptr<Scene>& x) { return x.get() == gone; });
      break;
    }
  p.op->done_ = true;
  if (p.onUnloaded) p.onUnloaded();
}

void SceneManager::Unload(Scene& scene) {
  for (SceneObject* root : world_.RootObjects(scene)) world_.DestroyNow(*root);
  world_.CompactObjects();
  // Objects parented into this scene from elsewhere are gone with their roots above; objects of
  // this scene left under roots of other scenes move with those roots (their scene is the root's).
  scene.loaded_ = false;
  if (active_ == &scene) {
    active_ = nullptr;
    for (auto& s : scenes_)
      if (s->IsLoaded() && s.get() != keepAlive_) {
        active_ = s.get();
        break;
      }
  }
}

void SceneManager::UnloadAll() {
  for (auto& s : scenes_)
    if (s->IsLoaded()) Unload(*s);
  std::erase_if(scenes_, [this](const std::unique_ptr<Scene>& s) { return s.get() != keepAlive_; });
  keepAlive_->loaded_ = true;
  active_ = nullptr;
}

}  // namespace Engine
