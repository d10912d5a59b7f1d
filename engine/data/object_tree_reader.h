#pragma once
// ObjectTreeReader: builds scene objects from the object format shared by scenes and prefabs.
//
//   {"name": "Player", "tag": "Player", "layer": 0, "active": true,
//    "transform": {"position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//    "components": [{"type": "BoxCollider", "enabled": true, "fields": {...}}],
//    "children": [ ...objects... ]}
// or a prefab instance:
//   {"prefab": "Bullet", "name": "Bullet (1)", "tag", "layer", "active", "transform": {...},
//    "overrides": [{"type": "Bullet", "child": "Trail", "fields": {...}}],
//    "children": [ ...objects added under the instance... ]}
//
// Every key is optional except "type" of a component and "prefab" of an instance. Problems are
// reported through the context; the object, component or field they concern is left out or keeps
// its default, and reading goes on. The caller opens a construction scope around the reading and
// resolves the context's object references once the whole file is read; then the components
// whose types check their content (TypeInfo::checkContent) are checked, see TakeChecks.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ref.h"
#include "engine/data/content_diagnostic.h"

namespace Engine {

class World;
class Component;
class ContentDiagnostics;
class Scene;
class SceneObject;
class Transform;
class Object;
class FieldReadContext;
struct TypeInfo;

class ObjectTreeReader {
 public:
  // The template to copy for {"prefab": name}; nullptr after reporting why (missing, a cycle).
  using TemplateSource = std::function<SceneObject*(std::string_view name, FieldReadContext& ctx)>;

  ObjectTreeReader(World& world, FieldReadContext& ctx, TemplateSource templates);

  // One object tree (or prefab instance) under `parent`, or at the root of `scene` when parent
  // is null. nullptr when nothing could be made (reported).
  SceneObject* Read(const nlohmann::json& value, Transform* parent, Scene* scene,
                    std::string_view defaultName);

  // Sets the fields of `target` from a "fields" object. With `seen`, a field set a second time
  // through the same list is refused, so a reference waiting for its target is never overwritten.
  static void ReadFields(Object& target, const TypeInfo& type, const nlohmann::json& fields,
                         FieldReadContext& ctx,
                         std::vector<std::pair<const Object*, std::string>>* seen);

  // A component read from content whose type checks it, and the JSON path it was authored at
  // (its entry under "components", or the override that set its fields). For an override,
  // `original` is the prefab's own component: what was reported of it is not repeated.
  struct PendingCheck {
    Ref<Component> component;
    std::string path;
    Ref<Component> original;
  };
  // The checks gathered so far, handed over; they are run once the file's references are linked
  // (and, for prefabs, once the assets' fields are read).
  std::vector<PendingCheck> TakeChecks();
  // One complaint of a type's check.
  struct Complaint {
    DiagnosticSeverity severity;
    std::string field;
    std::string message;
    std::string fallback;
    bool operator==(const Complaint& o) const {
      return severity == o.severity && field == o.field && message == o.message;
    }
  };
  // Runs the check of `type` (if it has one) on `target`, a component or asset of that type, and
  // adds each complaint as a diagnostic at `path` + "/fields/<field>" of `file`, except those in
  // `known` (already reported where the prefab was checked). Returns every complaint it found.
  static std::vector<Complaint> RunCheck(const Object& target, const TypeInfo& type,
                                         const std::vector<Complaint>& known,
                                         const std::string& file, const std::string& path,
                                         ContentDiagnostics& diagnostics);

  // Objects nest at most this deep; deeper ones are reported and left out.
  static constexpr int kMaxDepth = 64;

 private:
  SceneObject* ReadObject(const nlohmann::json& value, Transform* parent, Scene* scene,
                          std::string_view defaultName, int depth);
  SceneObject* ReadInstance(const nlohmann::json& value, Transform* parent, int depth);
  void ReadCommon(SceneObject& object, const nlohmann::json& value);
  void ReadTransform(Transform& transform, const nlohmann::json& value);
  void ReadComponents(SceneObject& object, const nlohmann::json& value);
  void ReadComponent(SceneObject& object, const nlohmann::json& value);
  void ReadOverrides(SceneObject& root, const SceneObject& prefab, const nlohmann::json& value);
  void AddCheck(Component& component, Component* original);
  void ReadChildren(SceneObject& object, const nlohmann::json& value, int depth);
  void ReportUnknownKeys(const nlohmann::json& value, const std::vector<std::string>& known,
                         const char* what);

  World& world_;
  FieldReadContext& ctx_;
  TemplateSource templates_;
  std::vector<std::pair<const Object*, std::string>> seen_;
  std::vector<PendingCheck> checks_;
};

}  // namespace Engine
