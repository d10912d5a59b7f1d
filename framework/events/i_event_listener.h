#pragma once
// IEventListener: something a channel calls back when it is raised. Channels hold listeners by
// plain pointer and never own them; a listener removes itself before it goes away (the proxies
// do it when they are disabled, which always happens before they are destroyed).
//
// IEventListener<> (T = void) hears a parameterless channel, IEventListener<T> a channel that
// carries a T.

namespace Framework::EventSystem {

template <class T = void>
class IEventListener {
 public:
  virtual ~IEventListener() = default;
  // Called by the channel, synchronously, inside its Raise.
  virtual void OnEventRaised(const T& parameter) = 0;
};

template <>
class IEventListener<void> {
 public:
  virtual ~IEventListener() = default;
  // Called by the channel, synchronously, inside its Raise.
  virtual void OnEventRaised() = 0;
};

}  // namespace Framework::EventSystem
