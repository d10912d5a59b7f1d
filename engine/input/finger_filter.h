#pragma once
// FingerFilter: which of this frame's fingers a component listens to. A component keeps one as
// a field (content may configure it) and asks it once per frame; the player's steering uses the
// default, every finger except those that went down on the UI.

#include <vector>

#include "engine/input/finger.h"

namespace Engine {

class InputSystem;

class FingerFilter {
 public:
  static constexpr const char* kTypeName = "FingerFilter";
  template <class B>
  static void Reflect(B& b) {
    b.Field("ignoreStartedOverUi", &FingerFilter::ignoreStartedOverUi);
    b.Field("requiredFingerCount", &FingerFilter::requiredFingerCount);
  }

  FingerFilter() = default;
  explicit FingerFilter(bool ignoreStartedOverUi) : ignoreStartedOverUi(ignoreStartedOverUi) {}
  // Copies the settings only; each copy fills its own buffer.
  FingerFilter(const FingerFilter& other);
  FingerFilter& operator=(const FingerFilter& other);

  // This frame's qualifying fingers (released ones included, in their release frame), in the
  // order they went down. When requiredFingerCount is positive and that many fingers do not
  // qualify, none are returned. The list is this filter's own buffer, valid until the next call
  // or the next input update.
  const std::vector<Finger*>& GetFingers(const InputSystem& input);

  // Drops fingers whose touch began over the UI, even once dragged off it.
  bool ignoreStartedOverUi = true;
  // 0: any number of fingers; n > 0: exactly n qualifying fingers or none.
  int requiredFingerCount = 0;

 private:
  std::vector<Finger*> buffer_;
};

}  // namespace Engine
