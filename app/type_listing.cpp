/*
 * Lists the registered types as text, reading each default out of a live instance through the
 * field's own write function, so there is no second table of defaults to keep in step. Nothing is
 * kept between types.
 */
#include "app/type_listing.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/data/field_write_context.h"
#include "engine/data/type_info.h"

namespace TracerRun {
namespace {

const char* KindName(Engine::FieldKind kind) {
  using Engine::FieldKind;
  switch (kind) {
    case FieldKind::Bool:
      return "bool";
    case FieldKind::Int:
      return "int";
    case FieldKind::Float:
      return "float";
    case FieldKind::String:
      return "string";
    case FieldKind::Vector2:
      return "Vector2";
    case FieldKind::Vector3:
      return "Vector3";
    case FieldKind::Vector4:
      return "Vector4";
    case FieldKind::Quaternion:
      return "Quaternion";
    case FieldKind::Color:
      return "Color";
    case FieldKind::Gradient:
      return "Gradient";
    case FieldKind::Curve:
      return "Curve";
    case FieldKind::Enum:
      return "enum";
    case FieldKind::List:
      return "list";
    case FieldKind::ObjectRef:
      return "object reference";
    case FieldKind::AssetRef:
      return "asset reference";
    case FieldKind::PrefabRef:
      return "prefab reference";
    case FieldKind::Callback:
      return "callback";
    case FieldKind::Record:
      return "record";
    case FieldKind::Other:
      break;
  }
  // Reached by Other and by a value outside the enumerators. The switch has no default label, so a
  // compiler can warn when a new kind lacks a case.
  return "not loadable";
}

}  // namespace

void ListTypes(const Engine::TypeRegistry& registry, std::ostream& out) {
  std::vector<const Engine::TypeInfo*> types = registry.All();
  // Sorts a local list of pointers; types of equal name keep the registry's order.
  std::stable_sort(
      types.begin(), types.end(),
      [](const Engine::TypeInfo* a, const Engine::TypeInfo* b) { return a->name < b->name; });
  for (const Engine::TypeInfo* type : types) {
    out << type->name << (type->isComponent ? " (component)" : " (asset)") << '\n';
    // A type without a create function gives a null instance: its fields are still listed, but
    // without defaults. The instance lives for this turn of the loop only.
    const std::unique_ptr<Engine::Object> instance = type->create ? type->create() : nullptr;
    if (type->fields.empty()) out << "  (no fields)\n";
    for (const Engine::FieldInfo& field : type->fields) {
      out << "  " << field.name << ": " << KindName(field.kind);
      if (instance && field.write) {
        // Made anew for each field, so nothing written for one shows up in the next.
        nlohmann::json value;
        Engine::FieldWriteContext context;
        field.write(*instance, value, context);
        // The -1 keeps the JSON on one line, and bytes that are not valid UTF-8 are replaced where
        // dump would otherwise throw.
        out << " = " << value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      }
      out << '\n';
    }
  }
}

}  // namespace TracerRun
