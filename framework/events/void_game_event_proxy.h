#pragma once
// VoidGameEventProxy: answers a parameterless channel with a content-bound callback. Listens
// while enabled; each raise schedules the response as a delayed call of `delay` seconds of
// unscaled time (never inside the raise, even with delay 0). A scheduled response runs even if
// the proxy was disabled meanwhile; killing all tweens or destroying the proxy drops it. With
// raiseOnce the proxy stops listening after its first raise, until it is enabled again.

#include "engine/core/component.h"
#include "engine/data/bound_callback.h"
#include "framework/events/i_event_listener.h"
#include "framework/events/void_game_event.h"

namespace Framework::EventSystem {

class VoidGameEventProxy : public Engine::Component, public IEventListener<> {
 public:
  static constexpr const char* kTypeName = "VoidGameEventProxy";
  template <class B>
  static void Reflect(B& b) {
    b.Field("delay", &VoidGameEventProxy::delay);
    b.Field("raiseOnce", &VoidGameEventProxy::raiseOnce);
    b.Field("gameEvent", &VoidGameEventProxy::gameEvent);
    b.Field("onGameEventTriggered", &VoidGameEventProxy::onGameEventTriggered);
  }

  void OnEnable() override;
  void OnDisable() override;
  // Called by the channel: schedules the response.
  void OnEventRaised() override;

  // Seconds of unscaled time between a raise and its response.
  float delay = 0;
  // Stop listening after the first raise (until enabled again).
  bool raiseOnce = false;
  // The channel listened to; an asset, not owned.
  VoidGameEvent* gameEvent = nullptr;
  // Invoked when the response runs.
  Engine::BoundCallback onGameEventTriggered;

 protected:
  virtual void RaiseResponse();
};

}  // namespace Framework::EventSystem
