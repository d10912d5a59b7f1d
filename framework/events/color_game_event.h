#pragma once
// ColorGameEvent: a channel asset that carries an RGBA colour.

#include "engine/math/math.h"
#include "framework/events/game_event.h"

namespace Framework::EventSystem {

class ColorGameEvent : public GameEvent<Engine::Color> {
 public:
  static constexpr const char* kTypeName = "ColorGameEvent";
};

}  // namespace Framework::EventSystem
