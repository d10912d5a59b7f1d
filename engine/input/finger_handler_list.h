#pragma once
// FingerHandlerList: the handlers of one finger event (down, update or up), called in the order
// they subscribed. Each handler is held by the Subscription it returned.
//
// Changes during a delivery: a handler disposed during a delivery is not called again, not even
// later in that same delivery; a handler added during a delivery first hears the next finger;
// Clear during a delivery stops it at once. A handler may cause a nested delivery; it runs to
// completion first. Delivery allocates nothing.
//
// A thin front of a Subject of fingers: the game's flow controller drops every finger handler
// when the main scene reloads, whoever registered them (Clear).

#include <cstddef>
#include <functional>

#include "engine/streams/subject.h"

namespace Engine {

class Finger;

class FingerHandlerList {
 public:
  using Handler = std::function<void(Finger&)>;

  FingerHandlerList() = default;
  FingerHandlerList(const FingerHandlerList&) = delete;
  FingerHandlerList& operator=(const FingerHandlerList&) = delete;

  // Adds a handler; disposing the returned Subscription removes it. An empty handler is not
  // added and gives an empty Subscription.
  Subscription Subscribe(Handler handler);
  // Calls every current handler with the finger.
  void Invoke(Finger& finger);
  // Removes every handler; their Subscriptions become harmless to dispose.
  void Clear() { subject_.Clear(); }
  // Handlers that would hear the next finger.
  std::size_t Count() const { return subject_.SubscriberCount(); }

 private:
  Subject<Finger*> subject_;
};

}  // namespace Engine
