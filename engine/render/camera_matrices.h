#pragma once
// Camera matrices in the game's left-handed axes: the camera looks along its own +Z with +Y up
// and +X to the right of the screen, so a camera with no rotation at the origin sees the road
// ahead (+Z) with +X on the right.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

// World to camera for a camera at `position` turned by `rotation`. A zero-length rotation is
// taken as no rotation.
glm::mat4 MakeViewMatrix(glm::vec3 position, glm::quat rotation);

// Camera to clip space with depth -1 at nearClip and +1 at farClip, the OpenGL / WebGL range.
// Out-of-range arguments are made usable: the field of view is kept within 1..179 degrees, a
// non-positive aspect becomes 1, nearClip at least 0.001 and farClip beyond nearClip.
glm::mat4 MakePerspective(float verticalFovDegrees, float aspect, float nearClip, float farClip);

}  // namespace Engine
