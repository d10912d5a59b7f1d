#pragma once
// IntGameEventProxy: answers an IntGameEvent with a content-bound callback taking the int.

#include "engine/data/bound_callback.h"
#include "framework/events/game_event_proxy.h"
#include "framework/events/int_game_event.h"

namespace Framework::EventSystem {

class IntGameEventProxy : public GameEventProxy<IntGameEvent, int> {
 public:
  // The callback class of this proxy's responses (the contact raisers reuse it).
  using Event = Engine::BoundCallback1<int>;

  static constexpr const char* kTypeName = "IntGameEventProxy";
  template <class B>
  static void Reflect(B& b) {
    GameEventProxy::Reflect(b);
    b.Field("onGameEventTriggered", &IntGameEventProxy::onGameEventTriggered);
  }

  // Invoked with the channel's value when the response runs.
  Event onGameEventTriggered;

 protected:
  void RaiseResponse(const int& parameter) override { onGameEventTriggered.Invoke(parameter); }
};

}  // namespace Framework::EventSystem
