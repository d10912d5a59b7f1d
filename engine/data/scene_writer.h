#pragma once
// SceneWriter: writes scenes, object trees and assets back to the content format, through each
// field's codec. Loading what it writes gives the same objects and field values again (prefab
// instances come back expanded, as plain objects). References to objects outside the written
// trees cannot be expressed and are written as null (listed in `problems` when asked for).

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {

class World;
class Scene;
class SceneObject;
class SharedAsset;

class SceneWriter {
 public:
  // {"objects": [...]} with the scene's root objects in creation order.
  static nlohmann::json WriteScene(const World& world, const Scene& scene,
                                   std::vector<std::string>* problems = nullptr);
  // One object tree in the prefab format; references are paths from `root`.
  static nlohmann::json WriteTree(const SceneObject& root,
                                  std::vector<std::string>* problems = nullptr);
  // {"type", "name", "fields"}.
  static nlohmann::json WriteAsset(const SharedAsset& asset,
                                   std::vector<std::string>* problems = nullptr);
  // The text of a content file: two-space indent and a final newline.
  static std::string ToText(const nlohmann::json& document);
};

}  // namespace Engine
