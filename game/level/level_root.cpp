#include "game/level/level_root.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/bullet_choice.h"
#include "game/bullet_collector.h"
#include "game/finish.h"
#include "game/pipe.h"
#include "game/wall.h"

namespace CasualTools::LevelSystem {

using GameAssets::Scripts::BulletChoice;
using GameAssets::Scripts::BulletCollector;
using GameAssets::Scripts::Finish;
using GameAssets::Scripts::Pipe;
using GameAssets::Scripts::Wall;

namespace {

// Active components of type T under (and on) the root, in road order. The sort is stable, so
// elements level with each other keep their order in the scene.
template <class T>
std::vector<T*> InRoadOrder(const Engine::SceneObject& root) {
  std::vector<T*> found;
  root.GetComponentsInChildren(found);
  std::erase_if(found, [](const T* component) { return !component->Enabled(); });
  std::stable_sort(found.begin(), found.end(), [](const T* a, const T* b) {
    return a->GetTransform().Position().z < b->GetTransform().Position().z;
  });
  return found;
}

template <class T>
std::vector<Engine::Ref<T>> RefsOf(const std::vector<T*>& components) {
  return {components.begin(), components.end()};
}

template <class T>
void HideAll(const std::vector<Engine::Ref<T>>& elements) {
  for (const auto& ref : elements)
    if (T* element = ref.Get()) element->GetSceneObject().SetActive(false);
}

}  // namespace

void LevelRoot::Load() {
  Engine::World& world = GetWorld();

  const std::vector<Pipe*> foundPipes = world.FindObjectsOfType<Pipe>();
  pipes = RefsOf(foundPipes);
  for (Pipe* pipe : foundPipes) pipe->Init();

  const std::vector<Wall*> foundWalls = world.FindObjectsOfType<Wall>();
  walls = RefsOf(foundWalls);
  for (Wall* wall : foundWalls) wall->Init();

  std::vector<BulletChoice*> waiting = InRoadOrder<BulletChoice>(GetSceneObject());
  const std::vector<BulletCollector*> stations = InRoadOrder<BulletCollector>(GetSceneObject());
  collectors = RefsOf(stations);

  // Each crate goes to the first collector strictly beyond it; a crate level with or past the
  // last collector stays without one.
  for (std::size_t k = 0; k < stations.size(); ++k) {
    BulletCollector* collector = stations[k];
    BulletCollector* next = k + 1 < stations.size() ? stations[k + 1] : nullptr;
    collector->Init(k == 0, next);
    const float collectorZ = collector->GetTransform().Position().z;
    std::erase_if(waiting, [&](BulletChoice* crate) {
      if (!(collectorZ > crate->GetTransform().Position().z)) return false;
      crate->Init(collector);
      return true;
    });
  }
  // The last collector, once done, arms the finish line of the level. The finish is looked up
  // then rather than now, so that a finish replaced or shown later is the one armed.
  if (!stations.empty()) {
    stations.back()->SetFinishLine([&world] {
      if (Finish* finish = world.FindObjectOfType<Finish>()) finish->CheckPlayer();
    });
  }

  choices = RefsOf(world.FindObjectsOfType<BulletChoice>());
  onLoaded.Invoke();
}

void LevelRoot::OnFinished() {
  HideAll(pipes);
  HideAll(walls);
  HideAll(choices);
  HideAll(collectors);
}

}  // namespace CasualTools::LevelSystem
