/*
 * Turns live pointers back into the reference forms the reader accepts. Reference writes assets by
 * name and hands the rest to PathOf, whose empty result becomes null plus a noted problem.
 */
#include "engine/data/field_write_context.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/shared_asset.h"

namespace Engine {

nlohmann::json FieldWriteContext::Reference(const Object* target) {
  if (!target) return nullptr;
  if (const auto* asset = dynamic_cast<const SharedAsset*>(target))
    return nlohmann::json{{"asset", asset->Name()}};
  std::string path = PathOf(*target);
  if (path.empty()) {
    problems_.push_back("a reference to an object outside the written objects was written as null");
    return nullptr;
  }
  return nlohmann::json{{"object", std::move(path)}};
}

std::string FieldWriteContext::PathOf(const Object& target) const {
  const SceneObject* object = nullptr;
  std::string suffix;
  if (const auto* component = dynamic_cast<const Component*>(&target)) {
    object = &component->GetSceneObject();
    suffix = "#" + component->Type().name;
  } else if (const auto* o = dynamic_cast<const SceneObject*>(&target)) {
    object = o;
  } else {
    return "";
  }
  // Climbs from the object to the nearest ancestor listed in roots_, then joins the names in
  // reverse. For a Gun component on Root under the listed root Player, the chain is Root, Player
  // and the result "Player/Root#Gun".
  std::vector<const SceneObject*> chain;
  for (const Transform* t = &object->GetTransform(); t; t = t->Parent()) {
    chain.push_back(&t->GetSceneObject());
    if (std::find(roots_.begin(), roots_.end(), chain.back()) == roots_.end()) continue;
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      if (!path.empty()) path += '/';
      path += (*it)->Name();
    }
    return path + suffix;
  }
  return "";
}

}  // namespace Engine
