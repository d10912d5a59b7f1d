#include "engine/core/component.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace Engine {

Transform& Component::GetTransform() const { return GetSceneObject().GetTransform(); }
World& Component::GetWorld() const { return GetSceneObject().GetWorld(); }

void Component::RefreshActiveAndEnabled() {
  activeAndEnabled_ = enabled_ && !destroyPending_ && owner_ && owner_->ActiveInHierarchy();
  if (owner_) owner_->GetWorld().RefreshUpdateFlag(*this);
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  RefreshActiveAndEnabled();
  if (!owner_ || !owner_->ActiveInHierarchy() || destroyPending_) return;
  if (enabled) {
    if (!enabledNotified_) {
      enabledNotified_ = true;
      OnEnable();
      owner_->GetWorld().QueueStart(*this);
    }
  } else if (enabledNotified_) {
    enabledNotified_ = false;
    OnDisable();
  }
}

}  // namespace Engine
