#pragma once
// CallbackListeners<F>: the code listeners of a BoundCallback, called in the order they were
// added. A listener may add or remove listeners (itself included) while it is being called: a
// removed one is never called again, one added during a call waits for the next Invoke.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>

namespace Engine {

// Returned by AddListener; 0 is never handed out.
using CallbackListenerId = uint64_t;

template <class F>
class CallbackListeners {
 public:
  CallbackListenerId Add(F listener) {
    const CallbackListenerId id = nextId_++;
    entries_.push_back(Entry{id, std::move(listener)});
    return id;
  }
  void Remove(CallbackListenerId id) {
    for (Entry& e : entries_)
      if (e.id == id && id != 0) {
        e.id = 0;  // freed after the outermost call, so a listener can remove itself
        holes_ = true;
      }
    Compact();
  }
  void Clear() {
    for (Entry& e : entries_) e.id = 0;
    holes_ = !entries_.empty();
    Compact();
  }
  int Count() const {
    int n = 0;
    for (const Entry& e : entries_) n += e.id != 0 ? 1 : 0;
    return n;
  }

  template <class... Args>
  void Call(const Args&... args) {
    ++depth_;
    // A deque keeps elements in place when one is added during the call.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i)
      if (entries_[i].id != 0 && entries_[i].listener) entries_[i].listener(args...);
    --depth_;
    Compact();
  }

 private:
  struct Entry {
    CallbackListenerId id;
    F listener;
  };
  void Compact() {
    if (depth_ > 0 || !holes_) return;
    std::erase_if(entries_, [](const Entry& e) { return e.id == 0; });
    holes_ = false;
  }

  std::deque<Entry> entries_;
  CallbackListenerId nextId_ = 1;
  int depth_ = 0;
  bool holes_ = false;
};

}  // namespace Engine
