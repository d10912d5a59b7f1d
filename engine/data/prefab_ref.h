#pragma once
// PrefabRef: a field that names a prefab ({"prefab": "Bullet"}) and gives its template object,
// which World::Instantiate copies. Templates are built once by the content loader and kept
// inactive (so they never wake) under a hidden root of the keep-alive scene.
//
// The reference goes through a slot the prefab library shares with every copy of the field, so a
// field read before its prefab was built (an asset naming a prefab, two prefabs naming each other)
// sees the template as soon as it exists.

#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/data/field_codec_fwd.h"

namespace Engine {

class SceneObject;

// One prefab's place in the library: its name and, once built, its template.
struct PrefabSlot {
  std::string name;
  Ref<SceneObject> root;
};

class PrefabRef {
 public:
  PrefabRef() = default;
  explicit PrefabRef(std::shared_ptr<const PrefabSlot> slot) : slot_(std::move(slot)) {}

  // The template's root object; nullptr when empty, not built or gone with its World.
  SceneObject* Get() const;
  explicit operator bool() const { return Get() != nullptr; }
  // The prefab's name ("" when the field names none).
  const std::string& Name() const;
  friend bool operator==(const PrefabRef& a, const PrefabRef& b) { return a.slot_ == b.slot_; }

 private:
  std::shared_ptr<const PrefabSlot> slot_;
};

// {"prefab": "Name"}; null is empty.
template <>
struct FieldCodec<PrefabRef> {
  static constexpr FieldKind kKind = FieldKind::PrefabRef;
  static void Read(PrefabRef& field, const nlohmann::json& value, FieldReadContext& ctx);
  static void Write(const PrefabRef& field, nlohmann::json& out, FieldWriteContext& ctx);
  static bool TryDecode(PrefabRef& field, const nlohmann::json& value);
};

}  // namespace Engine
