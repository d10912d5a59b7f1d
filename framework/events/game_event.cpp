#include "framework/events/game_event.h"

namespace Framework::EventSystem {

void GameEvent<void>::AddListener(IEventListener<>* listener) {
  auto& list = Listeners();
  if (!listener || std::find(list.begin(), list.end(), listener) != list.end()) return;
  list.push_back(listener);
}

void GameEvent<void>::RemoveListener(IEventListener<>* listener) {
  auto& list = Listeners();
  if (auto it = std::find(list.begin(), list.end(), listener); it != list.end()) list.erase(it);
}

void GameEvent<void>::Raise() {
  // Index and count are read afresh each step: see the delivery order in the header.
  for (size_t i = 0; i < Listeners().size(); ++i) Listeners()[i]->OnEventRaised();
  subject.OnNext(Engine::Unit{});
}

std::vector<IEventListener<>*>& GameEvent<void>::Listeners() {
  if (!listeners) listeners.emplace();
  return *listeners;
}

}  // namespace Framework::EventSystem
