#include "engine/render/camera_matrices.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace Engine {

glm::mat4 MakeViewMatrix(glm::vec3 position, glm::quat rotation) {
  const float length = glm::length(rotation);
  const glm::quat q = length > 1e-6f ? rotation / length : glm::quat(1, 0, 0, 0);
  // The inverse of a rotation then a move: undo the move, then turn back.
  const glm::mat3 toCamera = glm::transpose(glm::mat3_cast(q));
  glm::mat4 view(toCamera);
  view[3] = glm::vec4(-(toCamera * position), 1.0f);
  return view;
}

glm::mat4 MakePerspective(float verticalFovDegrees, float aspect, float nearClip, float farClip) {
  const float fov =
      std::isfinite(verticalFovDegrees) ? std::clamp(verticalFovDegrees, 1.0f, 179.0f) : 60.0f;
  if (!(aspect > 0.0f) || !std::isfinite(aspect)) aspect = 1.0f;
  if (!(nearClip >= 0.001f) || !std::isfinite(nearClip)) nearClip = 0.001f;
  if (!(farClip > nearClip * 1.001f) || !std::isfinite(farClip)) farClip = nearClip * 1000.0f;
  // Named explicitly so the result does not hang on GLM_FORCE_LEFT_HANDED being defined.
  return glm::perspectiveLH_NO(glm::radians(fov), aspect, nearClip, farClip);
}

}  // namespace Engine
