#pragma once
// TriggerGameEvent: a channel asset that carries the collider that touched a trigger. The
// pointer is valid during the raise; a receiver that keeps it for later holds an Engine::Ref.

#include "engine/physics/collider.h"
#include "framework/events/game_event.h"

namespace Framework::EventSystem {

class TriggerGameEvent : public GameEvent<Engine::Collider*> {
 public:
  static constexpr const char* kTypeName = "TriggerGameEvent";
};

}  // namespace Framework::EventSystem
