/*
 * Finds fields, methods and registered types by exact name with linear scans that give null on no
 * match.
 */
#include "engine/data/type_info.h"

namespace Engine {

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  for (const auto& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
  for (const auto& m : methods)
    if (m.name == methodName) return &m;
  return nullptr;
}

TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry registry;
  return registry;
}

// Stores the address, so the TypeInfo must outlive the registry. The first type to take a name
// keeps it.
void TypeRegistry::Add(const TypeInfo& info) {
  for (const TypeInfo* t : all_)
    if (t == &info || t->name == info.name) return;
  all_.push_back(&info);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  for (const TypeInfo* t : all_)
    if (t->name == name) return t;
  return nullptr;
}

}  // namespace Engine
