/*
 * Keeps one entry per pointer between polls, changed by the event calls and copied out by Poll. A
 * release that arrives before its press was reported is queued, and an entry is erased only once
 * its release has gone out.
 */
#include "engine/input/push_input_source.h"

#include <algorithm>

namespace Engine {

PushInputSource::PushInputSource() { pointers_.reserve(16); }

void PushInputSource::Press(int id, Vector2 position) {
  if (Pointer* p = Find(id)) {
    // Down again before its release was reported: it simply stays one held pointer.
    p->state.position = position;
    p->state.down = true;
    p->releaseQueued = false;
    return;
  }
  pointers_.push_back(Pointer{RawPointer{id, position, true}});
}

void PushInputSource::Move(int id, Vector2 position) {
  Pointer* p = Find(id);
  if (p && p->state.down) p->state.position = position;
}

void PushInputSource::Release(int id) {
  Pointer* p = Find(id);
  if (!p || !p->state.down) return;
  if (p->reported)
    p->state.down = false;
  else
    p->releaseQueued = true;
}

void PushInputSource::Set(const RawPointer& pointer) {
  if (pointer.down) {
    Press(pointer.id, pointer.position);
    return;
  }
  // Move comes first because Release takes no position and a pointer that is up ignores Move.
  Move(pointer.id, pointer.position);
  Release(pointer.id);
}

void PushInputSource::ReleaseAll() {
  for (Pointer& p : pointers_) Release(p.state.id);
}

void PushInputSource::Poll(std::vector<RawPointer>& out) {
  for (Pointer& p : pointers_) {
    out.push_back(p.state);
    p.reported = true;
    // Taken before a queued release is applied below, so that entry outlives this poll and reports
    // its release in the next.
    p.releaseSent = !p.state.down;
    // Its press has gone out now, so its release can follow in the next poll.
    if (p.releaseQueued) {
      p.state.down = false;
      p.releaseQueued = false;
    }
  }
  std::erase_if(pointers_, [](const Pointer& p) { return p.releaseSent; });
}

PushInputSource::Pointer* PushInputSource::Find(int id) {
  for (Pointer& p : pointers_)
    if (p.state.id == id) return &p;
  return nullptr;
}

}  // namespace Engine
