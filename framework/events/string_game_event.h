#pragma once
// StringGameEvent: a channel asset that carries a string.

#include <string>

#include "framework/events/game_event.h"

namespace Framework::EventSystem {

class StringGameEvent : public GameEvent<std::string> {
 public:
  static constexpr const char* kTypeName = "StringGameEvent";
};

}  // namespace Framework::EventSystem
