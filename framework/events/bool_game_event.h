#pragma once
// BoolGameEvent: a channel asset that carries a bool.

#include "framework/events/game_event.h"

namespace Framework::EventSystem {

class BoolGameEvent : public GameEvent<bool> {
 public:
  static constexpr const char* kTypeName = "BoolGameEvent";
};

}  // namespace Framework::EventSystem
