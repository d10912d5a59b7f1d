#pragma once
// FieldWriteContext: what a field codec knows while it writes content JSON back — the object
// trees being written, so that references to objects inside them can be written as paths.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class Object;
class SceneObject;

class FieldWriteContext {
 public:
  // References to scene objects are written as null (asset files, constant arguments).
  FieldWriteContext() = default;
  // Objects under these roots are written as paths from them (root name first).
  explicit FieldWriteContext(std::vector<const SceneObject*> roots) : roots_(std::move(roots)) {}

  // {"asset": name}, {"object": "Root/Child#Type"} or null (nothing, or a scene object outside
  // the written trees, which is noted in Problems()).
  nlohmann::json Reference(const Object* target);
  // The path of a scene object or component inside the written trees; "" when outside.
  std::string PathOf(const Object& target) const;
  // References that could not be written, in words.
  const std::vector<std::string>& Problems() const { return problems_; }

 private:
  std::vector<const SceneObject*> roots_;
  std::vector<std::string> problems_;
};

}  // namespace Engine
