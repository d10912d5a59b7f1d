#pragma once
// PushInputSource: the source the window layer fills from its events (mouse as pointer 0,
// touches by their ids) and the input system polls once per frame.
//
// A press is always seen: a pointer pressed and released between two polls is reported down in
// the first poll and released in the next, so a quick click still gives a finger-down and a
// finger-up.

#include <cstddef>
#include <vector>

#include "engine/input/input_source.h"

namespace Engine {

class PushInputSource : public InputSource {
 public:
  PushInputSource();

  // The pointer went down at `position`. Pressing a pointer that is already down moves it.
  void Press(int id, Vector2 position);
  // The pointer moved; ignored for a pointer that is not down.
  void Move(int id, Vector2 position);
  // The pointer went up where it was last moved to; ignored for a pointer that is not down.
  void Release(int id);
  // State style, for platforms that report a pointer's state rather than events: a down state
  // presses or moves, an up state moves and then releases.
  void Set(const RawPointer& pointer);
  // Releases every pointer (focus loss, window hidden).
  void ReleaseAll();
  // Pointers held or waiting to report their release.
  std::size_t PointerCount() const { return pointers_.size(); }

  void Poll(std::vector<RawPointer>& out) override;

 private:
  struct Pointer {
    RawPointer state;
    bool reported = false;       // the input system has seen it down at least once
    bool releaseQueued = false;  // released before it was ever reported down
    bool releaseSent = false;    // its release went out in this poll; the entry is done
  };
  Pointer* Find(int id);

  std::vector<Pointer> pointers_;
};

}  // namespace Engine
