#pragma once
// CollisionGameEvent: a channel asset that carries the contact record of a solid collision, by
// value. The colliders it points at are valid during the raise (see Engine::Collision).

#include "engine/physics/collision.h"
#include "framework/events/game_event.h"

namespace Framework::EventSystem {

class CollisionGameEvent : public GameEvent<Engine::Collision> {
 public:
  static constexpr const char* kTypeName = "CollisionGameEvent";
};

}  // namespace Framework::EventSystem
