/*
 * Converts between screen pixels and world points with a perspective view. Pixels map to -1..1 on
 * each axis, are scaled by the view's half extents and the depth, and the camera's rotation and
 * position then carry the result into the world; the other direction undoes these steps in
 * reverse.
 */
#include "engine/core/screen_projection.h"

#include <algorithm>
#include <cmath>

#include "engine/core/camera.h"
#include "engine/core/transform.h"

namespace Engine {
namespace {

constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

// The view's half extents at distance 1: tan of half the field of view, times the aspect for X.
Vector2 HalfExtents(const Camera& camera, const Vector2& screenSize) {
  const float width = std::max(screenSize.x, 1.0f);
  const float height = std::max(screenSize.y, 1.0f);
  // At 180 degrees the tangent has no finite value, and at 0 the half extents would be zero, which
  // WorldToScreenPoint divides by.
  const float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f);
  const float tanHalf = std::tan(fov * 0.5f * kDegreesToRadians);
  // A field of view of 90 degrees on a 1920 x 1080 screen gives about (1.78, 1).
  return {tanHalf * width / height, tanHalf};
}

Vector2 Size(const Vector2& screenSize) {
  return {std::max(screenSize.x, 1.0f), std::max(screenSize.y, 1.0f)};
}

}  // namespace

Vector3 ScreenToWorldPoint(const Camera& camera, const Vector3& screenPoint, const Vector2& screenSize) {
  const Vector2 size = Size(screenSize);
  const Vector2 half = HalfExtents(camera, screenSize);
  const float ndcX = 2 * screenPoint.x / size.x - 1;
  const float ndcY = 2 * screenPoint.y / size.y - 1;
  // With those extents, pixel (1920, 540) at depth 10 has ndc (1, 0) and becomes about (17.8, 0,
  // 10).
  const Vector3 local(ndcX * half.x * screenPoint.z, ndcY * half.y * screenPoint.z, screenPoint.z);
  const Transform& t = camera.GetTransform();
  return t.Position() + Rotate(t.Rotation(), local);
}

Vector3 WorldToScreenPoint(const Camera& camera, const Vector3& worldPoint, const Vector2& screenSize) {
  const Vector2 size = Size(screenSize);
  const Vector2 half = HalfExtents(camera, screenSize);
  const Transform& t = camera.GetTransform();
  const Vector3 local = Rotate(glm::inverse(t.Rotation()), worldPoint - t.Position());
  if (std::fabs(local.z) < 1e-6f) return {size.x * 0.5f, size.y * 0.5f, local.z};
  const float ndcX = local.x / (local.z * half.x);
  const float ndcY = local.y / (local.z * half.y);
  return {(ndcX + 1) * 0.5f * size.x, (ndcY + 1) * 0.5f * size.y, local.z};
}

}  // namespace Engine
