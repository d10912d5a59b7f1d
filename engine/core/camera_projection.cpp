#include "engine/core/camera_projection.h"

#include <cmath>

#include "engine/core/camera.h"
#include "engine/core/transform.h"

namespace Engine {
namespace {

// Nearer than this to the camera's plane a point is pushed out to it, so the divide below stays
// finite.
constexpr float kMinDepth = 1e-5f;

// The field of view is held as the renderer holds it, so both agree on odd content.
float TanHalfFieldOfView(const Camera& camera) {
  const float fov =
      std::isfinite(camera.fieldOfView) ? Clamp(camera.fieldOfView, 1.0f, 179.0f) : 60.0f;
  return std::tan(fov * 0.5f * kDeg2Rad);
}

}  // namespace

ScreenView ScreenViewOf(const Camera& camera, Vector2 screenSize) {
  const Transform& transform = camera.GetTransform();
  ScreenView view;
  view.toCamera = glm::inverse(transform.Rotation());
  view.eye = transform.Position();
  view.width = screenSize.x >= 1 ? screenSize.x : 1.0f;
  view.height = screenSize.y >= 1 ? screenSize.y : 1.0f;
  view.tanHalf = TanHalfFieldOfView(camera);
  view.aspect = view.width / view.height;
  return view;
}

Vector3 ScreenView::Project(const Vector3& world) const {
  const Vector3 local = Rotate(toCamera, world - eye);
  float depth = local.z;
  if (std::abs(depth) < kMinDepth) depth = kMinDepth;
  const float ndcX = local.x / (depth * tanHalf * aspect);
  const float ndcY = local.y / (depth * tanHalf);
  return Vector3((ndcX + 1) * 0.5f * width, (ndcY + 1) * 0.5f * height, local.z);
}

Vector3 WorldToScreenPoint(const Camera& camera, const Vector3& world, Vector2 screenSize) {
  return ScreenViewOf(camera, screenSize).Project(world);
}

Vector3 ScreenToWorldPoint(const Camera& camera, const Vector3& screenPoint, Vector2 screenSize) {
  const float width = screenSize.x >= 1 ? screenSize.x : 1.0f;
  const float height = screenSize.y >= 1 ? screenSize.y : 1.0f;
  const float tanHalf = TanHalfFieldOfView(camera);
  const float ndcX = 2 * screenPoint.x / width - 1;
  const float ndcY = 2 * screenPoint.y / height - 1;
  const float depth = screenPoint.z;
  const Vector3 local(ndcX * tanHalf * (width / height) * depth, ndcY * tanHalf * depth, depth);
  const Transform& transform = camera.GetTransform();
  return transform.Position() + Rotate(transform.Rotation(), local);
}

}  // namespace Engine
