#include "engine/core/camera.h"

#include "engine/core/world.h"

namespace Engine {

// Visits the cameras in place rather than gathering them into a list: the renderer asks for the
// main camera every frame, and a list would go to the heap each time.
Camera* Camera::Main(const World& world) {
  Camera* tagged = nullptr;
  Camera* any = nullptr;
  world.VisitObjectsOfType<Camera>([&](Camera& c) {
    if (c.GetSceneObject().CompareTag("MainCamera")) {
      tagged = &c;
      return false;
    }
    if (!any) any = &c;
    return true;
  });
  return tagged ? tagged : any;
}

}  // namespace Engine
