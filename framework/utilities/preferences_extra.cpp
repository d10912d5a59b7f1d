#include "framework/utilities/preferences_extra.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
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

// JSON numbers cannot be NaN or infinite; such a field is saved as one of these words so that
// it reads back as it was.
constexpr const char* kNaN = "NaN";
constexpr const char* kInfinity = "Infinity";
constexpr const char* kNegativeInfinity = "-Infinity";

// nlohmann writes a double with the digits of the double, so 0.1f would be saved as
// 0.10000000149011612. Going through the float's own shortest text first saves "0.1", which
// still reads back as exactly 0.1f. Should the double nearest those digits round to another
// float, the float's exact value is saved instead, which always reads back.
Json FloatToJson(float value) {
  if (std::isnan(value)) return Json(kNaN);
  if (std::isinf(value)) return Json(value > 0 ? kInfinity : kNegativeInfinity);
  char buffer[32];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  double widened = value;
  if (ec == std::errc() && std::from_chars(buffer, end, widened).ec == std::errc() &&
      std::bit_cast<uint32_t>(static_cast<float>(widened)) == std::bit_cast<uint32_t>(value))
    return Json(widened);
  return Json(static_cast<double>(value));
}

// A saved field as a float: a number a float can hold or one of the words for the non-finite
// values. Anything else (null, which older saves hold for those values, other text, a number
// beyond the float range) is nothing.
std::optional<float> FloatFromJson(const Json& field) {
  if (field.is_number()) return Engine::NarrowToFloat(field.get<double>());
  if (!field.is_string()) return std::nullopt;
  const std::string& text = field.get_ref<const std::string&>();
  if (text == kNaN) return std::numeric_limits<float>::quiet_NaN();
  if (text == kInfinity) return std::numeric_limits<float>::infinity();
  if (text == kNegativeInfinity) return -std::numeric_limits<float>::infinity();
  return std::nullopt;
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
    if (it == object.end()) continue;
    if (const std::optional<float> value = FloatFromJson(*it)) *target = *value;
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
