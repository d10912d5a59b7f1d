#pragma once
// FloatGameEvent: a channel asset that carries a float (currency changed: the new balance).

#include "framework/events/game_event.h"

namespace Framework::EventSystem {

class FloatGameEvent : public GameEvent<float> {
 public:
  static constexpr const char* kTypeName = "FloatGameEvent";
};

}  // namespace Framework::EventSystem
