#pragma once
// TransformGameEvent: a channel asset that carries a scene object's transform. The pointer is
// valid during the raise; a receiver that keeps it for later holds an Engine::Ref instead.

#include "engine/core/transform.h"
#include "framework/events/game_event.h"

namespace Framework::EventSystem {

class TransformGameEvent : public GameEvent<Engine::Transform*> {
 public:
  static constexpr const char* kTypeName = "TransformGameEvent";
};

}  // namespace Framework::EventSystem
