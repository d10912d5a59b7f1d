#pragma once
// Subject<T>: a broadcast stream. OnNext delivers to every current subscriber in the order in
// which they subscribed.
//
// Changes during a delivery: a subscriber disposed during a delivery is not called again, not
// even later in that same delivery; a subscriber added during a delivery first hears the next
// item. A subscriber may push to the same subject again; that nested delivery runs to completion
// first. Delivery allocates nothing.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/streams/subscription.h"

namespace Engine {

struct Unit {};

template <class T>
class Subject {
 public:
  using Callback = std::function<void(const T&)>;

  Subject() : core_(std::make_shared<Core>()) {}
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;

  Subscription Subscribe(Callback callback) {
    Core& c = *core_;
    const uint64_t id = ++c.nextId;
    // During a delivery new entries wait aside, so the entry being called never moves.
    (c.depth > 0 ? c.added : c.entries).push_back(Entry{id, std::move(callback), true});
    return Subscription(core_, id);
  }

  void OnNext(const T& value) {
    // Keep the core alive even if the owner of this subject goes away during the delivery.
    std::shared_ptr<Core> keep = core_;
    Core& c = *keep;
    ++c.depth;
    const size_t count = c.entries.size();
    for (size_t i = 0; i < count; ++i)
      if (c.entries[i].alive) c.entries[i].callback(value);
    if (--c.depth == 0) c.Settle();
  }

  // Drops every subscriber. During a delivery the rest of it is skipped at once; the dropped
  // subscriptions stay harmless to dispose.
  void Clear() { core_->KillAll(); }

  size_t SubscriberCount() const {
    return core_->entries.size() + core_->added.size() - core_->deadCount;
  }
  bool HasSubscribers() const { return SubscriberCount() > 0; }

 private:
  struct Entry {
    uint64_t id;
    Callback callback;
    bool alive;
  };
  struct Core final : SubscriptionHost {
    std::vector<Entry> entries;  // ordered by id, so by subscription order
    std::vector<Entry> added;    // subscribed during a delivery; joins entries after it
    uint64_t nextId = 0;
    int depth = 0;
    size_t deadCount = 0;

    void Unsubscribe(uint64_t id) override {
      if (Kill(entries, id)) return;
      Kill(added, id);
    }
    // Ids only grow, so each list is sorted by id.
    bool Kill(std::vector<Entry>& list, uint64_t id) {
      auto it = std::lower_bound(list.begin(), list.end(), id,
                                 [](const Entry& e, uint64_t v) { return e.id < v; });
      if (it == list.end() || it->id != id) return false;
      if (!it->alive) return true;
      if (depth > 0) {
        // Released after the delivery, so a callback may dispose its own subscription.
        it->alive = false;
        ++deadCount;
      } else {
        list.erase(it);
      }
      return true;
    }
    void KillAll() {
      if (depth == 0) {
        entries.clear();
        added.clear();
        return;
      }
      for (auto* list : {&entries, &added})
        for (auto& e : *list)
          if (e.alive) {
            e.alive = false;
            ++deadCount;
          }
    }
    void Settle() {
      if (deadCount > 0) {
        std::erase_if(entries, [](const Entry& e) { return !e.alive; });
        std::erase_if(added, [](const Entry& e) { return !e.alive; });
        deadCount = 0;
      }
      if (!added.empty()) {
        for (auto& e : added) entries.push_back(std::move(e));
        added.clear();
      }
    }
  };
  std::shared_ptr<Core> core_;
};

}  // namespace Engine
