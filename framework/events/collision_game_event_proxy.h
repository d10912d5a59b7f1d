#pragma once
// CollisionGameEventProxy: answers a CollisionGameEvent with a content-bound callback taking
// the contact record (its pointers nullptr for things destroyed before the response ran).

#include "engine/data/bound_callback.h"
#include "engine/physics/collision.h"
#include "framework/events/collision_game_event.h"
#include "framework/events/game_event_proxy.h"

namespace Framework::EventSystem {

class CollisionGameEventProxy : public GameEventProxy<CollisionGameEvent, Engine::Collision> {
 public:
  // The callback class of this proxy's responses (the contact raisers reuse it).
  using Event = Engine::BoundCallback1<Engine::Collision>;

  static constexpr const char* kTypeName = "CollisionGameEventProxy";
  template <class B>
  static void Reflect(B& b) {
    GameEventProxy::Reflect(b);
    b.Field("onGameEventTriggered", &CollisionGameEventProxy::onGameEventTriggered);
  }

  // Invoked with the channel's value when the response runs.
  Event onGameEventTriggered;

 protected:
  void RaiseResponse(const Engine::Collision& parameter) override {
    onGameEventTriggered.Invoke(parameter);
  }
};

}  // namespace Framework::EventSystem
