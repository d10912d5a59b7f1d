#pragma once
// SingletonSharedAsset<T>: the base of an asset type of which the run should hold exactly one,
// found among the loaded assets by type. T is the concrete asset, declared as
// `class Screenshot : public SingletonSharedAsset<Screenshot>`.

#include <string>

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/shared_asset.h"
#include "engine/core/world.h"
#include "framework/variables/full_type_name.h"

namespace Framework::Utilities {

template <class T>
class SingletonSharedAsset : public Engine::SharedAsset {
 public:
  // The stored asset, else the first asset of type T (logging an error when there is more than
  // one, or none). nullptr when none exists; the next call searches again.
  static T* Instance() {
    if (T* live = _instance.Get()) return live;
    Engine::World* world = Engine::World::CurrentOrNull();
    if (!world) return nullptr;
    const std::vector<T*> found = world->Assets().template FindAll<T>();
    if (!found.empty() && found.front()) _instance = found.front();
    if (found.size() > 1) {
      Engine::Log::Error("You have more than 1 object of type - " + FullTypeName<T>() +
                         ". Choosing first.");
    } else if (found.empty()) {
      Engine::Log::Error("Something is wrong. Can't find the object - " + FullTypeName<T>() +
                         ". Make sure it's on the Resources folder.");
    }
    return _instance.Get();
  }

 private:
  // A Ref, so that an asset of a world that is gone reads empty.
  static inline Engine::Ref<T> _instance;
};

}  // namespace Framework::Utilities
