#pragma once
// IEvent: the listener side of a channel. IEvent<> is a parameterless channel, IEvent<T> one that
// carries a T.

#include "framework/events/i_event_listener.h"

namespace Framework::EventSystem {

template <class T = void>
class IEvent {
 public:
  virtual ~IEvent() = default;
  // Appends the listener unless this very listener is already registered. Not owned.
  virtual void AddListener(IEventListener<T>* listener) = 0;
  // Removes the listener if it is registered; the ones behind it move up by one.
  virtual void RemoveListener(IEventListener<T>* listener) = 0;
  // Calls every listener, then every subscriber, and returns when all of them have run.
  virtual void Raise(const T& parameter) = 0;
};

template <>
class IEvent<void> {
 public:
  virtual ~IEvent() = default;
  // Appends the listener unless this very listener is already registered. Not owned.
  virtual void AddListener(IEventListener<>* listener) = 0;
  // Removes the listener if it is registered; the ones behind it move up by one.
  virtual void RemoveListener(IEventListener<>* listener) = 0;
  // Calls every listener, then every subscriber, and returns when all of them have run.
  virtual void Raise() = 0;
};

}  // namespace Framework::EventSystem
