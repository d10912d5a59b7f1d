/*
 * Keeps a material's textures, colours and floats in separate lists searched by name. Setters
 * replace a value or append a new entry; getters return the caller's fallback, or nullptr for a
 * texture, when the name is absent. One name can therefore exist as both a colour and a float.
 */
#include "engine/core/material.h"

#include <algorithm>

namespace Engine {
namespace {

template <class P>
P* FindProperty(std::vector<P>& list, std::string_view name) {
  // The search is linear and stops at the first match, so if a list holds a name twice, reads and
  // writes both use the earlier entry. The pointer is good only until the list grows.
  auto it = std::ranges::find_if(list, [name](const P& p) { return p.name == name; });
  return it == list.end() ? nullptr : &*it;
}
template <class P>
const P* FindProperty(const std::vector<P>& list, std::string_view name) {
  auto it = std::ranges::find_if(list, [name](const P& p) { return p.name == name; });
  return it == list.end() ? nullptr : &*it;
}
template <class P, class V>
void SetProperty(std::vector<P>& list, std::string_view name, const V& value) {
  if (P* p = FindProperty(list, name)) {
    p->value = value;
    return;
  }
  P& added = list.emplace_back();
  added.name = std::string(name);
  added.value = value;
}

}  // namespace

void Material::SetTexture(std::string_view name, Texture* value) {
  SetProperty(textures, name, value);
}
void Material::SetColor(std::string_view name, const Color& value) {
  SetProperty(colors, name, value);
}
void Material::SetFloat(std::string_view name, float value) { SetProperty(floats, name, value); }

Texture* Material::GetTexture(std::string_view name) const {
  const TextureProperty* p = FindProperty(textures, name);
  // A stored null texture and a missing name look the same to the caller.
  return p ? p->value : nullptr;
}
Color Material::GetColor(std::string_view name, const Color& fallback) const {
  const ColorProperty* p = FindProperty(colors, name);
  return p ? p->value : fallback;
}
float Material::GetFloat(std::string_view name, float fallback) const {
  const FloatProperty* p = FindProperty(floats, name);
  return p ? p->value : fallback;
}
// Tells a stored colour from a fallback that happens to equal it.
bool Material::HasColor(std::string_view name) const {
  return FindProperty(colors, name) != nullptr;
}
bool Material::HasFloat(std::string_view name) const {
  return FindProperty(floats, name) != nullptr;
}

}  // namespace Engine
