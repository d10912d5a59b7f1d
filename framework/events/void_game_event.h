#pragma once
// VoidGameEvent: the parameterless channel asset (game started, game won, finished, ...).

#include "framework/events/game_event.h"

namespace Framework::EventSystem {

class VoidGameEvent : public GameEvent<> {
 public:
  static constexpr const char* kTypeName = "VoidGameEvent";
};

}  // namespace Framework::EventSystem
