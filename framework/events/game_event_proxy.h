#pragma once
// GameEventProxy<TGameEventType, TGameEventParameterType>: the base of the scene components that
// let content react to a typed channel without code. While enabled the proxy is a listener of
// `gameEvent`; each raise stores the value in `param` and schedules the response as a delayed
// call of `delay` seconds of unscaled time, so the response never runs inside the raise, even
// with delay 0. The response reads `param` when it runs: two raises within one delay give two
// responses, both with the second value.
//
// A scheduled response does not depend on the proxy staying enabled; killing all tweens (as the
// level loader does before every scene change) drops it, and so does destroying the proxy.
// With raiseOnce the proxy stops listening after its first raise, until it is enabled again.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "framework/events/held_param.h"
#include "framework/events/i_event_listener.h"

namespace Framework::EventSystem {

template <class TGameEventType, class TGameEventParameterType>
class GameEventProxy : public Engine::Component, public IEventListener<TGameEventParameterType> {
  using Held = HeldParam<TGameEventParameterType>;

 public:
  template <class B>
  static void Reflect(B& b) {
    b.Field("delay", &GameEventProxy::delay);
    b.Field("raiseOnce", &GameEventProxy::raiseOnce);
    b.Field("gameEvent", &GameEventProxy::gameEvent);
  }

  void OnEnable() override {
    if (gameEvent) gameEvent->AddListener(this);
  }
  void OnDisable() override {
    if (gameEvent) gameEvent->RemoveListener(this);
  }

  // Called by the channel: keeps the value and schedules the response.
  void OnEventRaised(const TGameEventParameterType& parameter) override {
    param = Held::Hold(parameter);
    const Engine::Ref<GameEventProxy> self(this);
    GetSceneObject().GetWorld().Tweens().DelayedCall(delay, [self] {
      if (GameEventProxy* proxy = self.Get()) proxy->RaiseEvent();
    });
    if (raiseOnce && gameEvent) gameEvent->RemoveListener(this);
  }

  // Seconds of unscaled time between a raise and its response.
  float delay = 0;
  // Stop listening after the first raise (until enabled again).
  bool raiseOnce = false;
  // The channel listened to; an asset, not owned.
  TGameEventType* gameEvent = nullptr;
  // The value of the latest raise, kept until the response runs.
  typename Held::Type param{};

 protected:
  // Hands the value to the proxy's callback.
  virtual void RaiseResponse(const TGameEventParameterType& parameter) = 0;

 private:
  void RaiseEvent() { RaiseResponse(Held::Release(param)); }
};

}  // namespace Framework::EventSystem
