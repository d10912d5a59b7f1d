#pragma once
// PreferencesExtra: saved values the PreferencesStore has no kind for. A bool is an int that
// is 1 for true; vectors, colours and rotations are the JSON text of their float fields by
// name, for example {"x":1.5,"y":0.0,"z":-2.0} or {"x":"Infinity","y":2.0,"z":3.0}.

#include <string_view>

#include "engine/math/math.h"
#include "engine/prefs/preferences_store.h"

namespace Framework::Utilities {

class PreferencesExtra {
 public:
  // True exactly when the int under key is 1. An absent key reads as 1 when defaultValue is
  // true and 0 otherwise, so it yields defaultValue; any other saved int (2, -1) reads false.
  static bool GetBool(const Engine::PreferencesStore& store, std::string_view key,
                      bool defaultValue = false);
  // Saves 1 for true and 0 for false.
  static void SetBool(Engine::PreferencesStore& store, std::string_view key, bool value);

  // The compound getters read the JSON text under key. An absent key, or text that is not a
  // JSON object, yields defaultValue; within an object, a field that is missing, or neither a
  // number a float can hold nor one of "NaN", "Infinity" and "-Infinity", keeps the default's
  // value for that field.
  static Engine::Vector2 GetVector2(const Engine::PreferencesStore& store, std::string_view key,
                                    const Engine::Vector2& defaultValue = Engine::Vector2(0.0f));
  static Engine::Vector3 GetVector3(const Engine::PreferencesStore& store, std::string_view key,
                                    const Engine::Vector3& defaultValue = Engine::Vector3(0.0f));
  static Engine::Vector4 GetVector4(const Engine::PreferencesStore& store, std::string_view key,
                                    const Engine::Vector4& defaultValue = Engine::Vector4(0.0f));
  // Fields r, g, b, a; the default colour is four zeros.
  static Engine::Color GetColor(const Engine::PreferencesStore& store, std::string_view key,
                                const Engine::Color& defaultValue = Engine::Color{0, 0, 0, 0});
  // Fields x, y, z, w; the default is the identity rotation.
  static Engine::Quaternion GetQuaternion(
      const Engine::PreferencesStore& store, std::string_view key,
      const Engine::Quaternion& defaultValue = Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));

  // The setters save the JSON text with the shortest digits that read back as the same float.
  // JSON numbers have no NaN or infinity: such a field is saved as the string "NaN",
  // "Infinity" or "-Infinity" and reads back as it was.
  static void SetVector2(Engine::PreferencesStore& store, std::string_view key,
                         const Engine::Vector2& value);
  static void SetVector3(Engine::PreferencesStore& store, std::string_view key,
                         const Engine::Vector3& value);
  static void SetVector4(Engine::PreferencesStore& store, std::string_view key,
                         const Engine::Vector4& value);
  static void SetColor(Engine::PreferencesStore& store, std::string_view key,
                       const Engine::Color& value);
  static void SetQuaternion(Engine::PreferencesStore& store, std::string_view key,
                            const Engine::Quaternion& value);
};

}  // namespace Framework::Utilities
