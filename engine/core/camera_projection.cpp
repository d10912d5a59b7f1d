#include "engine/core/camera_projection.h"

#include <cmath>

#include "engine/core/camera.h"
#include "engine/core/transform.h"

namespace Engine {
namespace {

// Nearer than this to the camera's plane a point is pushed out to it, so the divide below stays
// finite.
constexpr float kMinDepth = 1e-5f;

}  // namespace

Vector3 WorldToScreenPoint(const Camera& camera, const Vector3& world, Vector2 screenSize) {
  const Transform& transform = camera.GetTransform();
  const Vector3 local = Rotate(glm::inverse(transform.Rotation()), world - transform.Position());
  const float width = screenSize.x >= 1 ? screenSize.x : 1.0f;
  const float height = screenSize.y >= 1 ? screenSize.y : 1.0f;
  // The field of view is held as the renderer holds it, so both agree on odd content.
  const float fov = std::isfinite(camera.fieldOfView) ? Clamp(camera.fieldOfView, 1.0f, 179.0f) : 60.0f;
  const float tanHalf = std::tan(fov * 0.5f * kDeg2Rad);
  const float aspect = width / height;

  float depth = local.z;
  if (std::abs(depth) < kMinDepth) depth = kMinDepth;
  const float ndcX = local.x / (depth * tanHalf * aspect);
  const float ndcY = local.y / (depth * tanHalf);
  return Vector3((ndcX + 1) * 0.5f * width, (ndcY + 1) * 0.5f * height, local.z);
}

}  // namespace Engine
