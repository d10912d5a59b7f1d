/*
 * Turns the source's raw pointers into fingers and tells the handlers about them. Update drops the
 * fingers released last time, shifts current state into previous state, reads the source, settles
 * taps and UI hits, and then delivers. Presses and releases are found by comparing pressed_ with
 * wasPressed_, so these steps depend on their order. Finger objects are recycled through free_
 * while storage_ keeps owning them.
 */
#include "engine/input/input_system.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
// Ten fingers on a phone plus the mouse; more only costs one allocation when first seen.
constexpr std::size_t kExpectedFingers = 16;
}  // namespace

InputSystem::InputSystem() {
  storage_.reserve(kExpectedFingers);
  free_.reserve(kExpectedFingers);
  fingers_.reserve(kExpectedFingers);
  raw_.reserve(kExpectedFingers);
}

InputSystem::~InputSystem() = default;

void InputSystem::Update(float unscaledDeltaTime) {
  if (updating_) return;
  updating_ = true;
  // A NaN let into age_ would stay there for the rest of the touch, so non-finite and negative
  // times count as 0.
  const float dt = std::isfinite(unscaledDeltaTime) ? std::max(0.0f, unscaledDeltaTime) : 0.0f;

  // Must run before wasPressed_ is overwritten below; after that a released finger no longer reads
  // as WentUp and would stay in the list.
  Retire();
  for (Finger* f : fingers_) {
    f->lastScreenPosition_ = f->screenPosition_;
    f->wasPressed_ = f->pressed_;
    f->tapped_ = false;
    f->seen_ = false;
    f->age_ += dt;
  }
  ReadSource();

  // The tap limit in screen pixels: a 1080 by 1920 screen has factor 0.5, so a tap may stray 80
  // pixels.
  const float tapDistance = kTapMaxDistance / ScalingFactor();
  for (Finger* f : fingers_) {
    if (!f->seen_) f->pressed_ = false;
    if (f->WentUp()) {
      const Vector2 swipe = f->SwipeScreenDelta();
      f->tapped_ = f->age_ <= kTapSeconds && glm::dot(swipe, swipe) <= tapDistance * tapDistance;
    }
    // ReadSource has already tested the point of a new finger, so that answer is reused.
    f->overUi_ = f->WentDown() ? f->startedOverUi_ : IsOverUi(f->screenPosition_);
  }

  Deliver();
  updating_ = false;
}

Finger* InputSystem::FindFinger(int index) const {
  for (Finger* f : fingers_)
    if (f->index_ == index) return f;
  return nullptr;
}

void InputSystem::ClearFingerDownAndUpHandlers() {
  down_.Clear();
  up_.Clear();
}

bool InputSystem::IsOverUi(Vector2 screenPosition) const {
  return uiHitTest_ && uiHitTest_(screenPosition);
}

float InputSystem::ScalingFactor() const {
  const float shortSide = std::min(screenSize_.x, screenSize_.y);
  if (!(shortSide > 0) || !std::isfinite(shortSide)) return 1.0f;
  return kReferenceShortSide / shortSide;
}

float InputSystem::WidthScalingFactor() const {
  const float width = screenSize_.x;
  if (!(width > 0) || !std::isfinite(width)) return 1.0f;
  return kReferenceWidth / width;
}

Finger* InputSystem::Acquire() {
  if (free_.empty()) {
    storage_.push_back(std::make_unique<Finger>());
    return storage_.back().get();
  }
  Finger* f = free_.back();
  free_.pop_back();
  return f;
}

void InputSystem::Retire() {
  for (Finger* f : fingers_)
    if (f->WentUp()) free_.push_back(f);
  std::erase_if(fingers_, [](const Finger* f) { return f->WentUp(); });
}

void InputSystem::ReadSource() {
  raw_.clear();
  if (source_) source_->Poll(raw_);
  for (const RawPointer& p : raw_) {
    if (Finger* f = FindFinger(p.id)) {
      f->screenPosition_ = p.position;
      f->pressed_ = p.down;
      f->seen_ = true;
      continue;
    }
    // A release of a pointer we never saw go down carries nothing to report.
    if (!p.down) continue;
    // This may be a recycled finger, hence the full reset before its fields are filled.
    Finger* f = Acquire();
    *f = Finger();
    f->index_ = p.id;
    f->screenPosition_ = f->lastScreenPosition_ = f->startScreenPosition_ = p.position;
    f->pressed_ = true;
    f->seen_ = true;
    f->startedOverUi_ = IsOverUi(p.position);
    fingers_.push_back(f);
  }
}

void InputSystem::Deliver() {
  // Handlers cannot change the finger list (Update does not re-enter), so indices stay valid.
  for (Finger* f : fingers_)
    if (f->WentDown()) down_.Invoke(*f);
  for (Finger* f : fingers_) update_.Invoke(*f);
  for (Finger* f : fingers_)
    if (f->WentUp()) up_.Invoke(*f);
}

}  // namespace Engine
