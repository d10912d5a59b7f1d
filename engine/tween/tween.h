#pragma once
// Tween: a small value handle to one tween or delayed call of the current world's TweenSystem.
// The tween itself belongs to the system; the handle only names it by {slot, generation}, so a
// handle kept after the tween finished, was killed or was dropped with its target reads inactive
// and every call on it does nothing. A default-constructed handle is such an inert handle too.
//
// The setters return the handle so that they chain:
//   punchTween = Tweens::PunchScale(t, punch, 0.15f).SetEase(Ease::Linear).OnComplete(...);
// Settings that shape the motion (delay, speed, relative, loops) count only until the tween
// starts playing; the callbacks and the easing may be changed at any time.

#include <cstdint>
#include <functional>

#include "engine/tween/easing.h"
#include "engine/tween/tween_callback.h"

namespace Engine {

class Transform;
class TweenSystem;
struct TweenRecord;
struct TweenDetail;

// How a looping tween starts its next cycle: Restart jumps back to the start value, Yoyo plays
// the cycle backwards (the easing mirrored in time).
enum class LoopType : uint8_t { Restart, Yoyo };

class Tween {
 public:
  Tween() = default;

  // The easing curve (the system's default until set). The overload picks the number of
  // flashes for the Flash family (see EvaluateFlash); the plain one keeps one flash.
  Tween& SetEase(Ease ease);
  Tween& SetEase(Ease ease, int flashes);
  // Seconds to wait before the tween starts; it reads its start value when the wait is over.
  // Negative counts as 0.
  Tween& SetDelay(float seconds);
  // The duration given at creation becomes a speed, in units per second for positions, scales
  // and floats and in degrees per second for rotations: duration = distance / speed, measured
  // when the tween starts. A zero distance, or a speed of 0 or less, completes on the first
  // update that plays the tween. Punches have no distance and ignore this.
  Tween& SetSpeedBased(bool speedBased = true);
  // With true the tween (delay included) runs on unscaled real time, as the menus and delayed
  // calls do, and keeps going while the game's time scale is 0.
  Tween& SetUpdate(bool ignoreTimeScale);
  // The end value becomes an offset from the start value read when the tween starts (for
  // Euler rotations: the start's Euler angles plus the given ones). Float tweens ignore it.
  Tween& SetRelative(bool relative = true);
  // Plays `loops` cycles in all; -1 (or any negative) loops until killed, 0 counts as 1.
  // OnComplete runs once, after the last cycle.
  Tween& SetLoops(int loops, LoopType loopType = LoopType::Restart);
  // Ties the tween to another object's lifetime as well: it stops silently once `link` is
  // destroyed, and TweenSystem::Kill(link) finds it. Meant for float tweens and delayed calls
  // that step an object through a callback.
  Tween& SetLink(const Transform& link);
  // Runs once when the tween completes (naturally or by Kill(true)); not when it is killed
  // without completing or stopped because its target was destroyed. Replaces an earlier one.
  Tween& OnComplete(TweenCallback<void()> callback);
  // Runs after every step, once the step's value is applied. Replaces an earlier one.
  Tween& OnUpdate(TweenCallback<void()> callback);

  // True until the tween completes, is killed or stops with its target.
  bool IsActive() const;
  // True once the delay is over and while it is active; a delayed call never plays.
  bool IsPlaying() const;
  // Seconds played since the delay ended, over all loops; 0 before that and once inactive.
  float Elapsed() const;
  // Stops the tween. With complete it first jumps to its end value and runs OnComplete (a
  // delayed call runs its call now). Killing an inactive tween does nothing.
  void Kill(bool complete = false);

  friend bool operator==(const Tween&, const Tween&) = default;

 private:
  friend class TweenSystem;
  Tween(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
  // The live record in the current world's system, or nullptr.
  TweenRecord* Record() const;
  // The rest of that record (setup, loops, link), or nullptr.
  TweenDetail* Detail() const;

  uint32_t index_ = 0;
  uint32_t generation_ = 0;  // 0: the empty handle
};

}  // namespace Engine
