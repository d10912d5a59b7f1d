#include "engine/ui/ui_projection.h"

#include "engine/core/camera.h"
#include "engine/core/camera_projection.h"
#include "engine/core/transform.h"
#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace Engine {
namespace {

// The last camera view projected through. Floating labels and coins each ask for their pixel
// every frame, nearly always through the main camera on one screen, and the camera's world
// rotation is a walk up its parents. The view is kept while the same camera (by id, which no
// later object reuses) on an unchanged transform has the same field of view and screen; the
// transform's change count is read after its matrix, so any later move shows in the count.
struct LastScreenView {
  bool valid = false;
  ObjectId camera;
  ObjectId transform;
  uint32_t changes = 0;
  float fieldOfView = 0;
  Vector2 screen{0, 0};
  ScreenView view;
};
thread_local LastScreenView lastView;

const ScreenView& ViewOf(const Camera& camera, Vector2 screen) {
  const Transform& transform = camera.GetTransform();
  transform.LocalToWorldMatrix();
  const uint32_t changes = transform.ChangeCount();
  if (!lastView.valid || lastView.camera != camera.Id() || lastView.transform != transform.Id() ||
      lastView.changes != changes || !(lastView.fieldOfView == camera.fieldOfView) ||
      !(lastView.screen == screen)) {
    lastView.view = ScreenViewOf(camera, screen);
    lastView.camera = camera.Id();
    lastView.transform = transform.Id();
    lastView.changes = changes;
    lastView.fieldOfView = camera.fieldOfView;
    lastView.screen = screen;
    lastView.valid = true;
  }
  return lastView.view;
}

}  // namespace

Vector2 UiScreenPointOf(const World& world, const Camera* camera, const Vector3& worldPoint) {
  const Vector2 screen = UiSystem::ScreenOf(world).size;
  if (!camera) return screen * 0.5f;
  const Vector3 point = ViewOf(*camera, screen).Project(worldPoint);
  return {point.x, point.y};
}

Vector3 UiWorldPointAt(const World& world, const Camera& camera, const Vector3& screenPoint) {
  return ScreenToWorldPoint(camera, screenPoint, UiSystem::ScreenOf(world).size);
}

void PlaceOnScreen(SceneObject& object, Vector2 pixel) {
  if (RectTransform* rect = object.GetComponent<RectTransform>()) rect->SetScreenPosition(pixel);
}

}  // namespace Engine
