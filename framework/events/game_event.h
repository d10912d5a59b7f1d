#pragma once
// GameEvent: an event channel. GameEvent<> is the parameterless kind (its stream carries
// Engine::Unit), GameEvent<T> carries one T. One raise reaches two kinds of receivers:
//   listeners    IEventListener objects registered with AddListener (the editor proxies);
//   subscribers  callbacks given to Subscribe (all gameplay code), each bound by its owner to
//                its own SceneObject with Subscription::AddTo, so that it ends with that object.
//
// Delivery order of one Raise: every listener first, in the order they were added, then every
// subscriber in the order they subscribed. The listener loop walks by index and re-reads the
// count at each step, so a listener added during the raise is called in that same raise (after
// the ones already there), and a listener that removes itself makes the one behind it move up
// into its place, which is therefore skipped this time. Subscribers follow Engine::Subject: one
// added during a delivery first hears the next raise, one disposed is never called again.
// A receiver may raise another channel; that raise completes before this one goes on.

#include <algorithm>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/streams/observable.h"
#include "engine/streams/subject.h"
#include "engine/streams/subscription.h"
#include "framework/events/base_game_event.h"
#include "framework/events/i_event.h"

namespace Framework::EventSystem {

template <class T = void>
class GameEvent : public BaseGameEvent, public IEvent<T> {
 public:
  using Callback = std::function<void(const T&)>;

  template <class B>
  static void Reflect(B& b) {
    b.Method("Raise", &GameEvent::Raise);
  }

  void AddListener(IEventListener<T>* listener) override {
    auto& list = Listeners();
    if (!listener || std::find(list.begin(), list.end(), listener) != list.end()) return;
    list.push_back(listener);
  }

  void RemoveListener(IEventListener<T>* listener) override {
    auto& list = Listeners();
    if (auto it = std::find(list.begin(), list.end(), listener); it != list.end()) list.erase(it);
  }

  void Raise(const T& parameter) override {
    for (size_t i = 0; i < Listeners().size(); ++i) Listeners()[i]->OnEventRaised(parameter);
    subject.OnNext(parameter);
  }

  // The observer hears every later raise until the returned Subscription is disposed; earlier
  // raises are not replayed. The channel outlives every scene, so bind the Subscription to the
  // subscribing component's SceneObject (AddTo) to stop it calling a destroyed component.
  Engine::Subscription Subscribe(Callback observer) {
    return subject.Subscribe(std::move(observer));
  }

  // The channel as a stream, for operators such as Where. Valid as long as the channel is.
  Engine::Observable<T> AsObservable() { return Engine::Observable<T>::From(subject); }

 protected:
  // The listener list, made empty on first use and the same list from then on.
  std::vector<IEventListener<T>*>& Listeners() {
    if (!listeners) listeners.emplace();
    return *listeners;
  }

 private:
  std::optional<std::vector<IEventListener<T>*>> listeners;
  Engine::Subject<T> subject;
};

// The parameterless channel. Its two fields are open to derived channels.
template <>
class GameEvent<void> : public BaseGameEvent, public IEvent<void> {
 public:
  using Callback = std::function<void(const Engine::Unit&)>;

  template <class B>
  static void Reflect(B& b) {
    b.Method("Raise", &GameEvent::Raise);
  }

  void AddListener(IEventListener<>* listener) override;
  void RemoveListener(IEventListener<>* listener) override;
  void Raise() override;

  // See GameEvent<T>::Subscribe; the item carries nothing.
  Engine::Subscription Subscribe(Callback observer) {
    return subject.Subscribe(std::move(observer));
  }
  // The same for a callback that takes no argument.
  template <class F>
  requires std::is_invocable_v<F> Engine::Subscription Subscribe(F observer) {
    return subject.Subscribe([f = std::move(observer)](const Engine::Unit&) mutable { f(); });
  }

  // The channel as a stream, for operators such as Where. Valid as long as the channel is.
  Engine::Observable<Engine::Unit> AsObservable() {
    return Engine::Observable<Engine::Unit>::From(subject);
  }

 protected:
  // The listener list, made empty on first use and the same list from then on.
  std::vector<IEventListener<>*>& Listeners();

  std::optional<std::vector<IEventListener<>*>> listeners;
  Engine::Subject<Engine::Unit> subject;
};

}  // namespace Framework::EventSystem
