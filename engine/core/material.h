#pragma once
// Material: the shader settings of everything drawn with it, as textures, colours and floats
// addressed by property name ("_BaseColor", "_Tex", "_Exposure", ...). A material is a shared
// asset, so a change reaches every renderer that uses it at once; changes live as long as the
// run and are never saved.
//
// A property that was never set reads the caller's fallback, so a renderer keeps its own colour
// until content or code gives the material one.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/shared_asset.h"
#include "engine/math/math.h"

namespace Engine {

class Texture;

class Material : public SharedAsset {
 public:
  static constexpr const char* kTypeName = "Material";

  struct TextureProperty {
    template <class B>
    static void Reflect(B& b) {
      b.Field("name", &TextureProperty::name);
      b.Field("value", &TextureProperty::value);
    }
    std::string name;
    Texture* value = nullptr;
  };
  struct ColorProperty {
    template <class B>
    static void Reflect(B& b) {
      b.Field("name", &ColorProperty::name);
      b.Field("value", &ColorProperty::value);
    }
    std::string name;
    Color value{1, 1, 1, 1};
  };
  struct FloatProperty {
    template <class B>
    static void Reflect(B& b) {
      b.Field("name", &FloatProperty::name);
      b.Field("value", &FloatProperty::value);
    }
    std::string name;
    float value = 0;
  };

  template <class B>
  static void Reflect(B& b) {
    b.Field("textures", &Material::textures);
    b.Field("colors", &Material::colors);
    b.Field("floats", &Material::floats);
  }

  // Authored starting values; the setters below change them in place. With a name listed twice
  // the first entry counts.
  std::vector<TextureProperty> textures;
  std::vector<ColorProperty> colors;
  std::vector<FloatProperty> floats;

  // Set the property, adding it when the material has none of that name. A null texture clears
  // the slot (the property then reads null).
  void SetTexture(std::string_view name, Texture* value);
  void SetColor(std::string_view name, const Color& value);
  void SetFloat(std::string_view name, float value);

  Texture* GetTexture(std::string_view name) const;
  Color GetColor(std::string_view name, const Color& fallback) const;
  float GetFloat(std::string_view name, float fallback) const;
  bool HasColor(std::string_view name) const;
  bool HasFloat(std::string_view name) const;
};

}  // namespace Engine
