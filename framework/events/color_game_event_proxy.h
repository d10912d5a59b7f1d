#pragma once
// ColorGameEventProxy: answers a ColorGameEvent with a content-bound callback taking the colour.

#include "engine/data/bound_callback.h"
#include "engine/math/math.h"
#include "framework/events/color_game_event.h"
#include "framework/events/game_event_proxy.h"

namespace Framework::EventSystem {

class ColorGameEventProxy : public GameEventProxy<ColorGameEvent, Engine::Color> {
 public:
  // The callback class of this proxy's responses (the contact raisers reuse it).
  using Event = Engine::BoundCallback1<Engine::Color>;

  static constexpr const char* kTypeName = "ColorGameEventProxy";
  template <class B>
  static void Reflect(B& b) {
    GameEventProxy::Reflect(b);
    b.Field("onGameEventTriggered", &ColorGameEventProxy::onGameEventTriggered);
  }

  // Invoked with the channel's value when the response runs.
  Event onGameEventTriggered;

 protected:
  void RaiseResponse(const Engine::Color& parameter) override {
    onGameEventTriggered.Invoke(parameter);
  }
};

}  // namespace Framework::EventSystem
