#pragma once
// IntGameEvent: a channel asset that carries a 32-bit int (level passed: the new level index).

#include "framework/events/game_event.h"

namespace Framework::EventSystem {

class IntGameEvent : public GameEvent<int> {
 public:
  static constexpr const char* kTypeName = "IntGameEvent";
};

}  // namespace Framework::EventSystem
