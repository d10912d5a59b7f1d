/*
 * Plays a queue of timed steps through the inherited press, move and release calls, applying those
 * that are due before the base class reports the pointers.
 */
#include "engine/input/fake_input_source.h"

#include <algorithm>

namespace Engine {

// With moveFrames 2 and a start at poll 5, it presses at 5, moves halfway at 6, reaches `to` at 7
// and releases at 8, so scriptEnd_ becomes 9.
void FakeInputSource::Drag(int id, Vector2 from, Vector2 to, int moveFrames) {
  const int moves = std::max(0, moveFrames);
  int64_t poll = ScriptStart();
  script_.push_back(Step{poll++, Action::Press, id, from});
  for (int i = 1; i <= moves; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(moves);
    script_.push_back(Step{poll++, Action::Move, id, from + (to - from) * t});
  }
  script_.push_back(Step{poll++, Action::Release, id, to});
  scriptEnd_ = poll;
}

void FakeInputSource::Wait(int frames) { scriptEnd_ = ScriptStart() + std::max(0, frames); }

void FakeInputSource::Poll(std::vector<RawPointer>& out) {
  while (!script_.empty() && script_.front().poll <= polls_) {
    const Step s = script_.front();
    script_.pop_front();
    switch (s.action) {
      case Action::Press:
        Press(s.id, s.position);
        break;
      case Action::Move:
        Move(s.id, s.position);
        break;
      case Action::Release:
        // Release takes no position, so the pointer is first brought to the step's point.
        Move(s.id, s.position);
        Release(s.id);
        break;
    }
  }
  ++polls_;
  PushInputSource::Poll(out);
}

}  // namespace Engine
