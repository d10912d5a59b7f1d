#include "engine/input/finger_handler_list.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Engine {

struct FingerHandlerList::Core final : SubscriptionHost {
  struct Entry {
    uint64_t id;
    Handler handler;
    bool alive;
  };
  std::vector<Entry> entries;  // by id, so by subscription order
  std::vector<Entry> added;    // subscribed during a delivery; joins entries after it
  uint64_t nextId = 0;
  int depth = 0;
  std::size_t deadCount = 0;

  void Unsubscribe(uint64_t id) override {
    if (!Kill(entries, id)) Kill(added, id);
  }

  bool Kill(std::vector<Entry>& list, uint64_t id) {
    auto it = std::lower_bound(list.begin(), list.end(), id,
                               [](const Entry& e, uint64_t v) { return e.id < v; });
    if (it == list.end() || it->id != id) return false;
    if (!it->alive) return true;
    if (depth > 0) {
      // Erased after the delivery, so the entry being called never moves under it.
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
    for (auto& e : added) entries.push_back(std::move(e));
    added.clear();
  }
};

FingerHandlerList::FingerHandlerList() : core_(std::make_shared<Core>()) {}

FingerHandlerList::~FingerHandlerList() = default;

Subscription FingerHandlerList::Subscribe(Handler handler) {
  if (!handler) return Subscription();
  Core& c = *core_;
  const uint64_t id = ++c.nextId;
  (c.depth > 0 ? c.added : c.entries).push_back(Core::Entry{id, std::move(handler), true});
  return Subscription(std::weak_ptr<SubscriptionHost>(core_), id);
}

void FingerHandlerList::Invoke(Finger& finger) {
  // The core outlives this list if a handler destroys the list's owner mid-delivery.
  std::shared_ptr<Core> keep = core_;
  Core& c = *keep;
  ++c.depth;
  const std::size_t count = c.entries.size();
  for (std::size_t i = 0; i < count; ++i)
    if (c.entries[i].alive) c.entries[i].handler(finger);
  if (--c.depth == 0) c.Settle();
}

void FingerHandlerList::Clear() { core_->KillAll(); }

std::size_t FingerHandlerList::Count() const {
  return core_->entries.size() + core_->added.size() - core_->deadCount;
}

}  // namespace Engine
