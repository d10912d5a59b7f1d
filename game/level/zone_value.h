#pragma once
// ZoneValue: the look of one zone — the sky's cube map, tint, exposure and turn, and the
// ground's texture, colour and tiling — and how it is written into the two shared materials.

#include "engine/math/math.h"

namespace Engine {
class Material;
class Texture;
}  // namespace Engine

namespace GameAssets::Scripts {

class ZoneValue {
 public:
  template <class B>
  static void Reflect(B& b) {
    b.Field("skyTexture", &ZoneValue::skyTexture);
    b.Field("skyColor", &ZoneValue::skyColor);
    b.Field("exposure", &ZoneValue::exposure);
    b.Field("rotation", &ZoneValue::rotation);
    b.Field("groundTexture", &ZoneValue::groundTexture);
    b.Field("groundColor", &ZoneValue::groundColor);
    b.Field("scale", &ZoneValue::scale);
  }

  // Authored in content.
  Engine::Texture* skyTexture = nullptr;  // cube map
  Engine::Color skyColor{1, 1, 1, 1};
  float exposure = 0.5f;
  float rotation = 45;  // degrees
  Engine::Texture* groundTexture = nullptr;
  Engine::Color groundColor{1, 1, 1, 1};
  float scale = 0.25f;

  // Sky: "_Tex", "_Tint", "_Exposure", "_Rotation"; ground: "_Texture", "_BaseColor", "_Scale".
  // A null material is left alone.
  void SetMaterials(Engine::Material* skyMat, Engine::Material* groundMat) const;
};

}  // namespace GameAssets::Scripts
