/*
 * Keeps one list per effect type, shared by all worlds, and grows storage ahead of play. Add
 * records an item's index in its slot, and Remove uses that index to fill the gap with the last
 * entry, so list and slots must change together. Prepare counts the effects it finds, has each
 * emitter reserve its pool, then sizes both lists.
 */
#include "engine/fx/fx_registry.h"

#include <algorithm>

#include "engine/core/assert.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/fx/particle_emitter.h"
#include "engine/fx/trail_renderer.h"

namespace Engine {

template <class T>
std::vector<T*>& FxRegistry::List() {
  static std::vector<T*> list;
  return list;
}

template <class T>
void FxRegistry::Add(T* item, std::size_t& slot) {
  TRACER_ASSERT(slot == kNoSlot, "FxRegistry: an effect was listed twice");
  std::vector<T*>& list = List<T>();
  slot = list.size();
  list.push_back(item);
}

template <class T>
void FxRegistry::Reserve(std::size_t count) {
  std::vector<T*>& list = List<T>();
  // At least doubling keeps a run of small requests from reallocating each time: with capacity 8,
  // a request for 9 reserves 16.
  if (list.capacity() < count) list.reserve(std::max(count, 2 * list.capacity()));
}

namespace {

struct EffectCount {
  std::size_t emitters = 0;
  std::size_t trails = 0;
};

void PrepareEffectsOf(const SceneObject& object, EffectCount& count) {
  if (object.IsDestroyed()) return;
  for (const auto& component : object.Components()) {
    if (auto* emitter = dynamic_cast<ParticleEmitter*>(component.get())) {
      emitter->Reserve();
      ++count.emitters;
    } else if (dynamic_cast<TrailRenderer*>(component.get())) {
      ++count.trails;
    }
  }
}

}  // namespace

void FxRegistry::Prepare(const World& world) {
  EffectCount count;
  for (const auto& object : world.Objects())
    if (object) PrepareEffectsOf(*object, count);
  // Effects already listed may be counted twice: 3 listed among 5 found asks for room for 8.
  Reserve<ParticleEmitter>(List<ParticleEmitter>().size() + count.emitters);
  Reserve<TrailRenderer>(List<TrailRenderer>().size() + count.trails);
}

void FxRegistry::Prepare(const SceneObject& root) {
  EffectCount count;
  std::vector<const SceneObject*> pending{&root};
  while (!pending.empty()) {
    const SceneObject* object = pending.back();
    pending.pop_back();
    // A destroyed object adds nothing, but its children are still visited.
    PrepareEffectsOf(*object, count);
    const Transform& transform = object->GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i)
      pending.push_back(&transform.GetChild(i)->GetSceneObject());
  }
  Reserve<ParticleEmitter>(List<ParticleEmitter>().size() + count.emitters);
  Reserve<TrailRenderer>(List<TrailRenderer>().size() + count.trails);
}

template <class T>
void FxRegistry::Remove(T* item, std::size_t& slot) {
  if (slot == kNoSlot) return;
  std::vector<T*>& list = List<T>();
  TRACER_ASSERT(slot < list.size() && list[slot] == item, "FxRegistry: an effect's slot is stale");
  // Removing A from A, B, C moves C to index 0, so C's own slot must follow. The item's slot is
  // cleared last, so it also ends up unlisted when it was itself the last entry.
  T* last = list.back();
  list[slot] = last;
  last->registrySlot_ = slot;
  list.pop_back();
  slot = kNoSlot;
}

// The template bodies are in this file, so they are instantiated here for both types; List serves
// the header's inline Items.
template void FxRegistry::Add<ParticleEmitter>(ParticleEmitter*, std::size_t&);
template void FxRegistry::Remove<ParticleEmitter>(ParticleEmitter*, std::size_t&);
template void FxRegistry::Add<TrailRenderer>(TrailRenderer*, std::size_t&);
template void FxRegistry::Remove<TrailRenderer>(TrailRenderer*, std::size_t&);
template std::vector<ParticleEmitter*>& FxRegistry::List<ParticleEmitter>();
template std::vector<TrailRenderer*>& FxRegistry::List<TrailRenderer>();

}  // namespace Engine
