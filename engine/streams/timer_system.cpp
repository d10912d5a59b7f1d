/*
 * Counts timers down by each frame's delta and calls those that are due. Schedule stores an entry
 * and returns a Subscription, which reaches Core::Unsubscribe by id when disposed. While Update
 * walks the entries, the running flag sends new timers to a side list and turns removal into a
 * cleared alive flag, so no entry moves under its own callback.
 */
#include "engine/streams/timer_system.h"

#include <algorithm>

namespace Engine {

TimerSystem::TimerSystem() : core_(std::make_shared<Core>()) {}

Subscription TimerSystem::Schedule(float dueSeconds, float periodSeconds,
                                   std::function<void(int64_t)> tick) {
  Core& c = *core_;
  const uint64_t id = ++c.nextId;
  Entry e{id,
          std::max(0.0, static_cast<double>(dueSeconds)),
          std::max(0.0, static_cast<double>(periodSeconds)),
          0,
          std::move(tick),
          true};
  (c.running ? c.added : c.entries).push_back(std::move(e));
  return Subscription(core_, id);
}

void TimerSystem::Core::Unsubscribe(uint64_t id) {
  for (auto* list : {&entries, &added})
    for (auto& e : *list)
      if (e.id == id) {
        e.alive = false;
        if (!running) std::erase_if(*list, [](const Entry& x) { return !x.alive; });
        return;
      }
}

void TimerSystem::Update(float deltaSeconds) {
  // Keeps the core alive if a callback destroys the TimerSystem.
  std::shared_ptr<Core> keep = core_;
  Core& c = *keep;
  c.running = true;
  const double dt = std::max(0.0f, deltaSeconds);
  for (size_t i = 0; i < c.entries.size(); ++i) {
    Entry& e = c.entries[i];
    if (!e.alive) continue;
    e.remaining -= dt;
    if (e.remaining > 1e-9) continue;
    const int64_t n = e.ticks++;
    if (e.period > 0) {
      // Adding to the leftover keeps the phase: 0.05 s late with a period of 1 leaves 0.95.
      e.remaining += e.period;
      if (e.remaining < -e.period) e.remaining = 0;  // after a long stall, do not fire a burst
    } else {
      e.alive = false;
    }
    // The callback may dispose this timer or schedule new ones; neither moves this entry.
    auto& tick = c.entries[i].tick;
    tick(n);
  }
  c.running = false;
  std::erase_if(c.entries, [](const Entry& x) { return !x.alive; });
  // Entries disposed while waiting here move over dead; the next Update skips and erases them.
  for (auto& e : c.added) c.entries.push_back(std::move(e));
  c.added.clear();
}

size_t TimerSystem::ActiveCount() const {
  size_t n = 0;
  for (const auto& e : core_->entries) n += e.alive ? 1 : 0;
  for (const auto& e : core_->added) n += e.alive ? 1 : 0;
  return n;
}

}  // namespace Engine
