#include "engine/core/camera.h"

#include "engine/core/world.h"

namespace Engine {

Camera* Camera::Main(const World& world) {
  Camera* any = nullptr;
  for (Camera* c : world.FindObjectsOfType<Camera>()) {
    if (c->GetSceneObject().CompareTag("MainCamera")) return c;
    if (!any) any = c;
  }
  return any;
}

}  // namespace Engine
