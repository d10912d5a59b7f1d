/*
 * Writes one zone's stored look into a sky and a ground material, each handled on its own, so a
 * missing one does not keep the other from changing.
 */
#include "game/level/zone_value.h"

#include "engine/core/material.h"

namespace GameAssets::Scripts {

void ZoneValue::SetMaterials(Engine::Material* skyMat, Engine::Material* groundMat) const {
  if (skyMat) {
    skyMat->SetTexture("_Tex", skyTexture);
    skyMat->SetColor("_Tint", skyColor);
    skyMat->SetFloat("_Exposure", exposure);
    skyMat->SetFloat("_Rotation", rotation);
  }
  if (groundMat) {
    groundMat->SetTexture("_Texture", groundTexture);
    groundMat->SetColor("_BaseColor", groundColor);
    groundMat->SetFloat("_Scale", scale);
  }
}

}  // namespace GameAssets::Scripts
