/*
 * Turns each call on a handle into a fresh lookup in the current world's system, then reads or
 * writes the slot it names. No pointer is kept between calls, since the system's tables can move
 * when a tween is added. When the lookup fails, setters just return the handle and queries give
 * false or 0.
 */
#include "engine/tween/tween.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tween_record.h"
#include "engine/tween/tween_system.h"

namespace Engine {
namespace {
TweenSystem* CurrentSystem() {
  World* world = World::CurrentOrNull();
  return world ? &world->Tweens() : nullptr;
}
}  // namespace

TweenRecord* Tween::Record() const {
  if (generation_ == 0) return nullptr;
  TweenSystem* system = CurrentSystem();
  return system ? system->Find(*this) : nullptr;
}

// Goes through Find first because a slot's detail stays in place after its tween dies.
TweenDetail* Tween::Detail() const {
  if (generation_ == 0) return nullptr;
  TweenSystem* system = CurrentSystem();
  return system && system->Find(*this) ? &system->details_[index_] : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
  if (TweenRecord* r = Record()) {
    r->ease = ease;
    // Drops a count left by an earlier flash ease.
    r->flashes = 1;
  }
  return *this;
}

Tween& Tween::SetEase(Ease ease, int flashes) {
  if (TweenRecord* r = Record()) {
    r->ease = ease;
    // The Flash curves clamp the count to 0..1000 anyway; clamped here it fits the record.
    r->flashes = static_cast<int16_t>(std::clamp(flashes, 0, 1000));
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // Detail() cannot be null here, as Record() has just found the same slot.
  if (TweenRecord* r = Record(); r && !r->started) Detail()->delayLeft = seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
  if (TweenRecord* r = Record(); r && !r->started) Detail()->speedBased = speedBased;
  return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
  if (TweenRecord* r = Record()) r->ignoreTimeScale = ignoreTimeScale;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (TweenRecord* r = Record(); r && !r->started) Detail()->relative = relative;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType loopType) {
  if (TweenRecord* r = Record(); r && !r->started) {
    // So -5 is stored as -1 and 0 as 1; the system takes a negative count as endless.
    Detail()->loops = loops < 0 ? -1 : std::max(1, loops);
    r->loopType = loopType;
  }
  return *this;
}

Tween& Tween::SetLink(const Transform& link) {
  if (TweenRecord* r = Record()) {
    Detail()->link.SetId(link.Id());
    // Only the full step checks the link; SyncQuick then clears the quick flag, which would let
    // the pass skip that check.
    r->fullStep = true;
    SyncQuick(*r);
  }
  return *this;
}

Tween& Tween::OnComplete(TweenCallback<void()> callback) {
  if (generation_ == 0) return *this;
  TweenSystem* system = CurrentSystem();
  if (system && system->Find(*this)) system->calls_[index_].onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(TweenCallback<void()> callback) {
  if (generation_ == 0) return *this;
  TweenSystem* system = CurrentSystem();
  if (TweenRecord* r = system ? system->Find(*this) : nullptr) {
    // An OnUpdate callback may replace itself while running: the system puts the old one back only
    // if this place is still empty.
    system->calls_[index_].onUpdate = std::move(callback);
    r->fullStep = true;
    SyncQuick(*r);
  }
  return *this;
}

bool Tween::IsActive() const { return Record() != nullptr; }

bool Tween::IsPlaying() const {
  const TweenRecord* r = Record();
  return r && r->started && r->kind != TweenKind::DelayedCall;
}

float Tween::Elapsed() const {
  const TweenRecord* r = Record();
  if (!r || !r->started) return 0;
  // Three finished cycles of 0.5 s plus 0.2 s give 1.7; once started, duration is in seconds even
  // for a speed-based tween.
  return static_cast<float>(static_cast<double>(r->loopsDone) * r->duration + r->elapsed);
}

void Tween::Kill(bool complete) {
  if (generation_ == 0) return;
  if (TweenSystem* system = CurrentSystem()) system->Kill(*this, complete);
}

}  // namespace Engine
