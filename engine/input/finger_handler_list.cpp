/*
 * Adapts handlers taking a Finger reference to a subject of Finger pointers, refusing empty ones,
 * whose wrapper would throw when called.
 */
#include "engine/input/finger_handler_list.h"

namespace Engine {

Subscription FingerHandlerList::Subscribe(Handler handler) {
  if (!handler) return Subscription();
  return subject_.Subscribe(
      [handler = std::move(handler)](Finger* const& finger) { handler(*finger); });
}

void FingerHandlerList::Invoke(Finger& finger) { subject_.OnNext(&finger); }

}  // namespace Engine
