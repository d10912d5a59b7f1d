#pragma once
// How the zones' materials turn into what the renderer draws: the sky's gradient from the sky
// material ("_Tint", "_Exposure", "_Rotation"; its cube map "_Tex" is not read, the sky is
// painted in the shader) and the ground's tiles from its material ("_Scale"; "_Texture" is
// not read, the tiles are a checker drawn in the shader over "_BaseColor").

#include <glm/glm.hpp>

#include "engine/math/math.h"

namespace Engine {

class Material;

struct SkyLook {
  glm::vec3 zenith{0.0f};   // straight up
  glm::vec3 horizon{0.0f};  // at the horizon and below; the fog fades to it
  float rotation = 0.0f;    // turn of the cloud bands about the vertical, radians in [0, 2π)
};

// The sky's look from its material. Without a material, or without a tint, `fallbackTint`
// (the camera's background colour) is the tint. Exposure 0.5 shows the tint as it is; the
// sky grows brighter with it (up to 1.5 times at 1 and above) and darker below.
SkyLook MakeSkyLook(const Material* sky, const Color& fallbackTint);

// The ground's tile edge in world units: 1 / "_Scale", so 0.25 makes tiles of 4 units. No
// tiles (0) without a material, a scale, or with one that is not positive and finite.
float GroundTileSize(const Material* ground);

}  // namespace Engine
