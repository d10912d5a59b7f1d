#pragma once
// FloatGameEventProxy: answers a FloatGameEvent with a content-bound callback taking the float.

#include "engine/data/bound_callback.h"
#include "framework/events/float_game_event.h"
#include "framework/events/game_event_proxy.h"

namespace Framework::EventSystem {

class FloatGameEventProxy : public GameEventProxy<FloatGameEvent, float> {
 public:
  // The callback class of this proxy's responses (the contact raisers reuse it).
  using Event = Engine::BoundCallback1<float>;

  static constexpr const char* kTypeName = "FloatGameEventProxy";
  template <class B>
  static void Reflect(B& b) {
    GameEventProxy::Reflect(b);
    b.Field("onGameEventTriggered", &FloatGameEventProxy::onGameEventTriggered);
  }

  // Invoked with the channel's value when the response runs.
  Event onGameEventTriggered;

 protected:
  void RaiseResponse(const float& parameter) override { onGameEventTriggered.Invoke(parameter); }
};

}  // namespace Framework::EventSystem
