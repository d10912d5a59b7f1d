#pragma once
// TransformGameEventProxy: answers a TransformGameEvent with a content-bound callback taking
// the transform (nullptr when it was destroyed before the response ran).

#include "engine/core/transform.h"
#include "engine/data/bound_callback.h"
#include "framework/events/game_event_proxy.h"
#include "framework/events/transform_game_event.h"

namespace Framework::EventSystem {

class TransformGameEventProxy : public GameEventProxy<TransformGameEvent, Engine::Transform*> {
 public:
  // The callback class of this proxy's responses (the contact raisers reuse it).
  using Event = Engine::BoundCallback1<Engine::Transform*>;

  static constexpr const char* kTypeName = "TransformGameEventProxy";
  template <class B>
  static void Reflect(B& b) {
    GameEventProxy::Reflect(b);
    b.Field("onGameEventTriggered", &TransformGameEventProxy::onGameEventTriggered);
  }

  // Invoked with the channel's value when the response runs.
  Event onGameEventTriggered;

 protected:
  void RaiseResponse(Engine::Transform* const& parameter) override {
    onGameEventTriggered.Invoke(parameter);
  }
};

}  // namespace Framework::EventSystem
