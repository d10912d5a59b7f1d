#pragma once
// InputSource: where the input system gets its pointers from. The window layer feeds a
// PushInputSource; tests and the bot drive a FakeInputSource.

#include <vector>

#include "engine/input/raw_pointer.h"

namespace Engine {

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Called once per frame in the input step. Appends this frame's pointers to `out`, which the
  // caller has emptied and keeps between frames (so appending within its capacity allocates
  // nothing). A pointer that was down and is no longer listed counts as released where it was
  // last seen.
  virtual void Poll(std::vector<RawPointer>& out) = 0;
};

}  // namespace Engine
