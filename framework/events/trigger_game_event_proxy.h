#pragma once
// TriggerGameEventProxy: answers a TriggerGameEvent with a content-bound callback taking the
// collider (nullptr when it was destroyed before the response ran).

#include "engine/data/bound_callback.h"
#include "engine/physics/collider.h"
#include "framework/events/game_event_proxy.h"
#include "framework/events/trigger_game_event.h"

namespace Framework::EventSystem {

class TriggerGameEventProxy : public GameEventProxy<TriggerGameEvent, Engine::Collider*> {
 public:
  // The callback class of this proxy's responses (the contact raisers reuse it).
  using Event = Engine::BoundCallback1<Engine::Collider*>;

  static constexpr const char* kTypeName = "TriggerGameEventProxy";
  template <class B>
  static void Reflect(B& b) {
    GameEventProxy::Reflect(b);
    b.Field("onGameEventTriggered", &TriggerGameEventProxy::onGameEventTriggered);
  }

  // Invoked with the channel's value when the response runs.
  Event onGameEventTriggered;

 protected:
  void RaiseResponse(Engine::Collider* const& parameter) override {
    onGameEventTriggered.Invoke(parameter);
  }
};

}  // namespace Framework::EventSystem
