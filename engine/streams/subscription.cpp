#include "engine/streams/subscription.h"

#include "engine/core/scene_object.h"

namespace Engine {

void Subscription::AddTo(SceneObject& owner) {
  if (owner.IsDestroyed()) {
    // The object goes at the end of this frame; it would never hear anything useful.
    Dispose();
    return;
  }
  owner.AddSubscription(std::move(*this));
}

}  // namespace Engine
