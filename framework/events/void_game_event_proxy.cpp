/*
 * A raise passes from the channel to OnEventRaised, which queues RaiseResponse as a delayed tween
 * call, and that call finally invokes the content callback.
 */
#include "framework/events/void_game_event_proxy.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"

namespace Framework::EventSystem {

void VoidGameEventProxy::OnEnable() {
  if (gameEvent) gameEvent->AddListener(this);
}

void VoidGameEventProxy::OnDisable() {
  if (gameEvent) gameEvent->RemoveListener(this);
}

void VoidGameEventProxy::OnEventRaised() {
  const Engine::Ref<VoidGameEventProxy> self(this);
  GetSceneObject().GetWorld().Tweens().DelayedCall(delay, [self] {
    if (VoidGameEventProxy* proxy = self.Get()) proxy->RaiseResponse();
  });
  // Unsubscribing happens at the raise, not at the response, so a second raise during the delay
  // schedules nothing.
  if (raiseOnce && gameEvent) gameEvent->RemoveListener(this);
}

void VoidGameEventProxy::RaiseResponse() { onGameEventTriggered.Invoke(); }

}  // namespace Framework::EventSystem
