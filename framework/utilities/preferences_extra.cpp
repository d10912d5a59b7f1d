#include "framework/utilities/preferences_extra.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "engine/math/math.h"

namespace Framework::Utilities {
namespace {

using Json = nlohmann::ordered_json;
using Field = std::pair<const char*, float*>;

// nlohmann writes a double with the digits of the double, so 0.1f would be saved as
// 0.10000000149011612. Going through the float's own shortest text first saves "0.1", which
// still reads back as exactly 0.1f.
Json FloatToJson(float value) {
  if (!std::isfinite(value)) return Json(nullptr);
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  double widened = value;
  if (ec == std::errc()) std::from_chars(buffer, end, widened);
  return Json(widened);
}

void Save(Engine::PreferencesStore& store, std::string_view key,
          std::initializer_list<std::pair<const char*, float>> fields) {
  Json object = Json::object();
  for (const auto& [name, value] : fields) object[name] = FloatToJson(value);
  store.SetString(key, object.dump());
}

// Lays the saved fields over the ones already in place (the default's). Returns false when
// there is nothing usable to lay over: no key, or text that is not a JSON object.
bool Load(const Engine::PreferencesStore& store, std::string_view key,
          std::initializer_list<Field> fields) {
  if (!store.HasKey(key)) return false;
  const Json object = Json::parse(store.GetString(key), nullptr, /*allow_exceptions=*/false);
  if (!object.is_object()) return false;
  for (const auto& [name, target] : fields) {
    const auto it = object.find(name);
    if (it == object.end() || !it->is_number()) continue;
    if (const std::optional<float> value = Engine::NarrowToFloat(it->get<double>())) *target = *value;
  }
  return true;
}

}  // namespace

bool PreferencesExtra::GetBool(const Engine::PreferencesStore& store, std::string_view key,
                               bool defaultValue) {
  return store.GetInt(key, defaultValue ? 1 : 0) == 1;
}

void PreferencesExtra::SetBool(Engine::PreferencesStore& store, std::string_view key, bool value) {
  store.SetInt(key, value ? 1 : 0);
}

Engine::Vector2 PreferencesExtra::GetVector2(const Engine::PreferencesStore& store,
                                             std::string_view key,
                                             const Engine::Vector2& defaultValue) {
  Engine::Vector2 v = defaultValue;
  if (!Load(store, key, {{"x", &v.x}, {"y", &v.y}})) return defaultValue;
  return v;
}

Engine::Vector3 PreferencesExtra::GetVector3(const Engine::PreferencesStore& store,
                                             std::string_view key,
                                             const Engine::Vector3& defaultValue) {
  Engine::Vector3 v = defaultValue;
  if (!Load(store, key, {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}})) return defaultValue;
  return v;
}

Engine::Vector4 PreferencesExtra::GetVector4(const Engine::PreferencesStore& store,
                                             std::string_view key,
                                             const Engine::Vector4& defaultValue) {
  Engine::Vector4 v = defaultValue;
  if (!Load(store, key, {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}, {"w", &v.w}})) return defaultValue;
  return v;
}

Engine::Color PreferencesExtra::GetColor(const Engine::PreferencesStore& store,
                                         std::string_view key, const Engine::Color& defaultValue) {
  Engine::Color c = defaultValue;
  if (!Load(store, key, {{"r", &c.r}, {"g", &c.g}, {"b", &c.b}, {"a", &c.a}})) return defaultValue;
  return c;
}

Engine::Quaternion PreferencesExtra::GetQuaternion(const Engine::PreferencesStore& store,
                                                   std::string_view key,
                                                   const Engine::Quaternion& defaultValue) {
  Engine::Quaternion q = defaultValue;
  if (!Load(store, key, {{"x", &q.x}, {"y", &q.y}, {"z", &q.z}, {"w", &q.w}})) return defaultValue;
  return q;
}

void PreferencesExtra::SetVector2(Engine::PreferencesStore& store, std::string_view key,
                                  const Engine::Vector2& value) {
  Save(store, key, {{"x", value.x}, {"y", value.y}});
}

void PreferencesExtra::SetVector3(Engine::PreferencesStore& store, std::string_view key,
                                  const Engine::Vector3& value) {
  Save(store, key, {{"x", value.x}, {"y", value.y}, {"z", value.z}});
}

void PreferencesExtra::SetVector4(Engine::PreferencesStore& store, std::string_view key,
                                  const Engine::Vector4& value) {
  Save(store, key, {{"x", value.x}, {"y", value.y}, {"z", value.z}, {"w", value.w}});
}

void PreferencesExtra::SetColor(Engine::PreferencesStore& store, std::string_view key,
                                const Engine::Color& value) {
  Save(store, key, {{"r", value.r}, {"g", value.g}, {"b", value.b}, {"a", value.a}});
}

void PreferencesExtra::SetQuaternion(Engine::PreferencesStore& store, std::string_view key,
                                     const Engine::Quaternion& value) {
  Save(store, key, {{"x", value.x}, {"y", value.y}, {"z", value.z}, {"w", value.w}});
}

}  // namespace Framework::Utilities
