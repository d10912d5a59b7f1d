#include "engine/ui/ui_projection.h"

#include "engine/core/camera_projection.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace Engine {

Vector2 UiScreenPointOf(const World& world, const Camera* camera, const Vector3& worldPoint) {
  const Vector2 screen = UiSystem::ScreenOf(world).size;
  if (!camera) return screen * 0.5f;
  const Vector3 point = WorldToScreenPoint(*camera, worldPoint, screen);
  return {point.x, point.y};
}

Vector3 UiWorldPointAt(const World& world, const Camera& camera, const Vector3& screenPoint) {
  return ScreenToWorldPoint(camera, screenPoint, UiSystem::ScreenOf(world).size);
}

void PlaceOnScreen(SceneObject& object, Vector2 pixel) {
  if (RectTransform* rect = RectTransform::On(object)) rect->SetScreenPosition(pixel);
}

}  // namespace Engine
