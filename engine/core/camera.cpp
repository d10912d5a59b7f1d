#include "engine/core/camera.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace Engine {

// Walks the objects in place rather than gathering the cameras into a list: the renderer asks
// for the main camera every frame, and a list would go to the heap each time.
Camera* Camera::Main(const World& world) {
  Camera* any = nullptr;
  for (const auto& o : world.Objects()) {
    if (!o || o->IsDestroyed() || !o->ActiveInHierarchy()) continue;
    for (const auto& c : o->Components()) {
      auto* camera = dynamic_cast<Camera*>(c.get());
      if (!camera || camera->IsDestroyed() || !camera->Enabled()) continue;
      if (o->CompareTag("MainCamera")) return camera;
      if (!any) any = camera;
    }
  }
  return any;
}

}  // namespace Engine
