#pragma once
// FakeInputSource: a PushInputSource for tests and the bot. Besides pressing, moving and
// releasing by hand it plays scripts: a script step happens in a given later poll, so a test can
// queue a whole drag and just step the world.

#include <cstdint>
#include <deque>

#include "engine/input/push_input_source.h"

namespace Engine {

class FakeInputSource : public PushInputSource {
 public:
  // Queues a drag of pointer `id`: pressed at `from` in the first scripted poll, moved in
  // `moveFrames` equal steps to `to` in the polls after it, released there in the next one.
  // moveFrames 0 is a tap. Scripts run one after the other, starting with the next poll.
  void Drag(int id, Vector2 from, Vector2 to, int moveFrames);
  // Queues `frames` polls with nothing scripted (held pointers stay where they are).
  void Wait(int frames);
  // Whether every scripted step has been played.
  bool ScriptDone() const { return script_.empty(); }

  void Poll(std::vector<RawPointer>& out) override;

 private:
  enum class Action { Press, Move, Release };
  struct Step {
    int64_t poll;
    Action action;
    int id;
    Vector2 position;
  };
  int64_t ScriptStart() const { return scriptEnd_ > polls_ ? scriptEnd_ : polls_; }

  std::deque<Step> script_;  // by poll
  int64_t polls_ = 0;        // polls so far
  int64_t scriptEnd_ = 0;    // the first poll after the last scripted step
};

}  // namespace Engine
