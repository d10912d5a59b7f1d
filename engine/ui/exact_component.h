#pragma once
// ExactComponent<T>: an object's first live component of a final type T, found by comparing type
// pointers. A final type's TypeInfo names exactly it, so this answers what GetComponent<T> does
// without its dynamic_cast, which compares type names. The screen UI asks for canvases, rects,
// groups and drawables of every active object whenever it lays itself out or is touched.

#include <type_traits>

#include "engine/core/scene_object.h"
#include "engine/data/type_info.h"

namespace Engine {

template <class T>
T* ExactComponent(const SceneObject& object) {
  static_assert(std::is_final_v<T>, "a derived type would not be found by its base's TypeInfo");
  static const TypeInfo* const kType = &TypeOf<T>();
  for (const auto& c : object.Components())
    if (&c->Type() == kType && !c->IsDestroyed()) return static_cast<T*>(c.get());
  return nullptr;
}

}  // namespace Engine
