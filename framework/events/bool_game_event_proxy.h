#pragma once
// BoolGameEventProxy: answers a BoolGameEvent with a content-bound callback taking the bool.

#include "engine/data/bound_callback.h"
#include "framework/events/bool_game_event.h"
#include "framework/events/game_event_proxy.h"

namespace Framework::EventSystem {

class BoolGameEventProxy : public GameEventProxy<BoolGameEvent, bool> {
 public:
  // The callback class of this proxy's responses (the contact raisers reuse it).
  using Event = Engine::BoundCallback1<bool>;

  static constexpr const char* kTypeName = "BoolGameEventProxy";
  template <class B>
  static void Reflect(B& b) {
    GameEventProxy::Reflect(b);
    b.Field("onGameEventTriggered", &BoolGameEventProxy::onGameEventTriggered);
  }

  // Invoked with the channel's value when the response runs.
  Event onGameEventTriggered;

 protected:
  void RaiseResponse(const bool& parameter) override { onGameEventTriggered.Invoke(parameter); }
};

}  // namespace Framework::EventSystem
