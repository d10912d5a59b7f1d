#pragma once
// StringGameEventProxy: answers a StringGameEvent with a content-bound callback taking the
// string.

#include <string>

#include "engine/data/bound_callback.h"
#include "framework/events/game_event_proxy.h"
#include "framework/events/string_game_event.h"

namespace Framework::EventSystem::Proxies {

class StringGameEventProxy
    : public EventSystem::GameEventProxy<EventSystem::StringGameEvent, std::string> {
 public:
  // The callback class of this proxy's responses (the contact raisers reuse it).
  using Event = Engine::BoundCallback1<std::string>;

  static constexpr const char* kTypeName = "StringGameEventProxy";
  template <class B>
  static void Reflect(B& b) {
    GameEventProxy::Reflect(b);
    b.Field("onGameEventTriggered", &StringGameEventProxy::onGameEventTriggered);
  }

  // Invoked with the channel's value when the response runs.
  Event onGameEventTriggered;

 protected:
  void RaiseResponse(const std::string& parameter) override {
    onGameEventTriggered.Invoke(parameter);
  }
};

}  // namespace Framework::EventSystem::Proxies
