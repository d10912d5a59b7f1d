#pragma once
// TimerSystem: the world's timers, run once per frame after the tweens, in scaled game time.
// A timer fires at most once per frame; a repeating timer keeps its phase (a late frame does not
// push later ticks back). Disposing the Subscription stops it at once.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/streams/subscription.h"

namespace Engine {

class TimerSystem {
 public:
  TimerSystem();
  // Fires once after dueSeconds, then every periodSeconds if periodSeconds > 0. The callback
  // receives the count of earlier ticks (0 for the first).
  Subscription Schedule(float dueSeconds, float periodSeconds, std::function<void(int64_t)> tick);
  void Update(float deltaSeconds);
  size_t ActiveCount() const;

 private:
  struct Entry {
    uint64_t id;
    double remaining;
    double period;
    int64_t ticks;
    std::function<void(int64_t)> tick;
    bool alive;
  };
  struct Core final : SubscriptionHost {
    std::vector<Entry> entries;
    std::vector<Entry> added;
    uint64_t nextId = 0;
    bool running = false;
    void Unsubscribe(uint64_t id) override;
  };
  std::shared_ptr<Core> core_;
};

}  // namespace Engine
