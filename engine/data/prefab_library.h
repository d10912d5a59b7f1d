#pragma once
// PrefabLibrary: the prefabs of a run by name. The content loader adds each template when it is
// built; fields that name a prefab get its slot, filled now or later. Once every prefab is in
// (Seal), requests still waiting are reported as missing prefabs, and later requests for an
// unknown name are reported at once.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/content_diagnostics.h"
#include "engine/data/prefab_ref.h"

namespace Engine {

class FieldReadContext;
class SceneObject;

class PrefabLibrary {
 public:
  // The slot of `name`; null (reported through ctx) when the library is sealed without it.
  std::shared_ptr<const PrefabSlot> Request(std::string_view name, FieldReadContext& ctx);
  // Makes `root` the template of `name` (the loader has refused duplicate names before).
  void Add(std::string_view name, SceneObject& root);
  // The template of `name`, or nullptr.
  SceneObject* Find(std::string_view name) const;
  std::vector<std::string> Names() const;

  // Every prefab is built: waiting requests for names that never came are reported.
  void Seal(ContentDiagnostics& diagnostics);
  bool Sealed() const { return sealed_; }

 private:
  struct Waiting {
    std::shared_ptr<PrefabSlot> slot;
    std::string file;
    std::string path;
  };
  std::shared_ptr<PrefabSlot> SlotFor(std::string_view name);

  std::vector<std::shared_ptr<PrefabSlot>> slots_;
  std::vector<Waiting> waiting_;
  bool sealed_ = false;
};

}  // namespace Engine
