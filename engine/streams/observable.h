#pragma once
// Observable<T>: something that can be subscribed to — a subject, a per-frame stream, a timer —
// with the few operators the game uses. Operators wrap the callback; they add no stage of their
// own, so disposing the returned Subscription ends the whole chain.

#include <functional>
#include <utility>

#include "engine/streams/subject.h"
#include "engine/streams/subscription.h"

namespace Engine {

template <class T>
class Observable {
 public:
  using Callback = std::function<void(const T&)>;
  using SubscribeFn = std::function<Subscription(Callback)>;

  explicit Observable(SubscribeFn subscribe) : subscribe_(std::move(subscribe)) {}
  // A subject seen as an observable. The subject must outlive the observable's use.
  static Observable From(Subject<T>& subject) {
    return Observable([&subject](Callback cb) { return subject.Subscribe(std::move(cb)); });
  }

  Subscription Subscribe(Callback onNext) const { return subscribe_(std::move(onNext)); }
  // Convenience for streams whose items carry nothing worth reading.
  template <class F>
  requires std::is_invocable_v<F> Subscription Subscribe(F onNext)
  const {
    return subscribe_([f = std::move(onNext)](const T&) mutable { f(); });
  }

  // Passes on only the items for which the predicate holds. The predicate may take the item or
  // nothing.
  template <class Pred>
  Observable Where(Pred pred) const {
    SubscribeFn inner = subscribe_;
    return Observable([inner, pred](Callback cb) {
      return inner([pred, cb = std::move(cb)](const T& v) {
        if constexpr (std::is_invocable_v<Pred, const T&>) {
          if (pred(v)) cb(v);
        } else {
          if (pred()) cb(v);
        }
      });
    });
  }

 private:
  SubscribeFn subscribe_;
};

}  // namespace Engine
