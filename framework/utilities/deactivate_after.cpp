#include "framework/utilities/deactivate_after.h"

#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"

namespace Framework::Utilities {

void DeactivateAfter::OnEnable() {
  pending.Kill();
  Engine::SceneObject* self = &GetSceneObject();
  const Engine::Ref<Engine::SceneObject> target(self);
  pending = Engine::Tweens::DelayedCall(seconds > 0 ? seconds : 0.0f, [target] {
              if (Engine::SceneObject* o = target.Get()) o->SetActive(false);
            }).SetLink(GetTransform());
}

void DeactivateAfter::OnDisable() {
  // Switched off early (given back to the pool, its parent hidden): the next activation counts
  // its time afresh.
  pending.Kill();
}

}  // namespace Framework::Utilities
