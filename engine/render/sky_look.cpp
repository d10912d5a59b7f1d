#include "engine/render/sky_look.h"

#include <algorithm>
#include <cmath>

#include "engine/core/material.h"

namespace Engine {

SkyLook MakeSkyLook(const Material* sky, const Color& fallbackTint) {
  const Color tint = sky ? sky->GetColor("_Tint", fallbackTint) : fallbackTint;
  float exposure = sky ? sky->GetFloat("_Exposure", 0.5f) : 0.5f;
  if (!std::isfinite(exposure)) exposure = 0.5f;
  const float brightness = std::clamp(exposure, 0.0f, 1.0f) + 0.5f;
  const glm::vec3 base = glm::clamp(glm::vec3(tint.r, tint.g, tint.b), 0.0f, 1.0f);
  SkyLook look;
  // A deeper colour overhead and a paler one at the horizon, the way a clear day looks.
  look.zenith = glm::clamp(base * base * brightness, 0.0f, 1.0f);
  look.horizon = glm::clamp(glm::mix(base, glm::vec3(1.0f), 0.45f) * brightness, 0.0f, 1.0f);
  float degrees = sky ? sky->GetFloat("_Rotation", 0.0f) : 0.0f;
  if (!std::isfinite(degrees)) degrees = 0.0f;
  degrees = std::fmod(degrees, 360.0f);
  if (degrees < 0.0f) degrees += 360.0f;
  if (degrees >= 360.0f) degrees = 0.0f;  // a tiny negative turn rounds up to a whole one
  look.rotation = glm::radians(degrees);
  return look;
}

float GroundTileSize(const Material* ground) {
  if (!ground || !ground->HasFloat("_Scale")) return 0.0f;
  const float scale = ground->GetFloat("_Scale", 0.0f);
  return scale > 0.0f && std::isfinite(scale) ? 1.0f / scale : 0.0f;
}

}  // namespace Engine
