/*
 * Reads and writes prefab references as {"prefab": name} and looks up the template through the
 * shared slot on every Get, so a reference read early needs no later update.
 */
#include "engine/data/prefab_ref.h"

#include "engine/core/scene_object.h"
#include "engine/data/field_codec.h"

namespace Engine {

SceneObject* PrefabRef::Get() const { return slot_ ? slot_->root.Get() : nullptr; }

const std::string& PrefabRef::Name() const {
  // A reference is returned, so the empty name needs storage that outlives the call.
  static const std::string none;
  return slot_ ? slot_->name : none;
}

void FieldCodec<PrefabRef>::Read(PrefabRef& field, const nlohmann::json& value,
                                 FieldReadContext& ctx) {
  // Null clears the field, while the error paths below leave it as it was.
  if (value.is_null()) {
    field = PrefabRef();
    return;
  }
  if (!ctx.Expect(value, JsonKind::Object)) return;
  const nlohmann::json* name = nullptr;
  // All keys are visited, so unknown ones are reported even when "prefab" is missing.
  for (const auto& item : value.items()) {
    if (item.key() == "prefab") {
      name = &item.value();
    } else {
      FieldReadContext::Scope at(ctx, item.key());
      ctx.Report(
          ContentProblem::UnknownKey,
          "unknown key '" + item.key() + "' in a prefab reference, expected {\"prefab\": name}",
          "ignored");
    }
  }
  if (!name) {
    ctx.Report(ContentProblem::BadValue, "a prefab reference must be {\"prefab\": name}",
               "the reference stays empty");
    return;
  }
  {
    FieldReadContext::Scope at(ctx, "prefab");
    if (!ctx.Expect(*name, JsonKind::String)) return;
  }
  if (auto slot = ctx.RequestPrefab(name->get_ref<const std::string&>()))
    field = PrefabRef(std::move(slot));
}

bool FieldCodec<PrefabRef>::TryDecode(PrefabRef& field, const nlohmann::json& value) {
  return DecodeConstant(field, value);
}

void FieldCodec<PrefabRef>::Write(const PrefabRef& field, nlohmann::json& out, FieldWriteContext&) {
  // The name decides, not the template: a reference to a prefab that is not built yet is still
  // written by name.
  if (field.Name().empty()) {
    out = nullptr;
  } else {
    out = nlohmann::json{{"prefab", field.Name()}};
  }
}

}  // namespace Engine
