/*
 * Narrows the input system's fingers to those a component wants, rebuilding the filter's own
 * buffer on each call.
 */
#include "engine/input/finger_filter.h"

#include "engine/input/input_system.h"

namespace Engine {

FingerFilter::FingerFilter(const FingerFilter& other)
    : ignoreStartedOverUi(other.ignoreStartedOverUi),
      requiredFingerCount(other.requiredFingerCount) {}

FingerFilter& FingerFilter::operator=(const FingerFilter& other) {
  ignoreStartedOverUi = other.ignoreStartedOverUi;
  requiredFingerCount = other.requiredFingerCount;
  return *this;
}

const std::vector<Finger*>& FingerFilter::GetFingers(const InputSystem& input) {
  buffer_.clear();
  for (Finger* f : input.Fingers()) {
    if (ignoreStartedOverUi && f->StartedOverUi()) continue;
    buffer_.push_back(f);
  }
  // Counted after the UI check: with a required count of 1, one finger begun on a button and one
  // beside it still give one.
  if (requiredFingerCount > 0 && buffer_.size() != static_cast<std::size_t>(requiredFingerCount))
    buffer_.clear();
  return buffer_;
}

}  // namespace Engine
