#pragma once
// TweenSystem: the world's tweens and delayed calls. The World owns one and updates it once per
// frame in step 5, after the components' Update (see world.h); game code reaches it through the
// Engine::Tweens shortcuts (tweens.h) and holds Tween handles.
//
// Timing: a tween advances by the frame's scaled delta, or by the unscaled one when it was set
// to ignore the time scale; delayed calls use the unscaled delta unless asked otherwise. A tween
// made before step 5 (in a component's Update, say) takes its first step in that same frame.
// A tween or delayed call made while the system is running callbacks (inside an OnUpdate,
// OnComplete, value callback or delayed call) joins after the current pass and takes its first
// step on the next update: so a delayed call never runs inside the call that scheduled it, even
// with a delay of 0.
//
// Changes from callbacks are safe: a callback may kill itself or other tweens, start new ones,
// destroy objects or call KillAll. A tween killed by an earlier tween's callback in the same
// pass does not take its step.
//
// A tween on a Transform stops silently (no OnComplete) at its first update after the Transform
// (that is, its SceneObject) was destroyed.
//
// Memory: records live in reused slots with a free list, in tables sized for a few hundred tweens
// from the start, so a steady stream of tweens with small callbacks (up to 64 bytes of captures,
// which TweenCallback keeps inline) allocates nothing.

#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "engine/math/math.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_record.h"

namespace Engine {

class Transform;

class TweenSystem {
 public:
  TweenSystem();
  // Kills what is left without completing it; the callbacks' captures are released here.
  ~TweenSystem();
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // Advances tweens by the scaled delta (or the unscaled one, for tweens set to unscaled time)
  // and delayed calls by the unscaled delta. Called by the World; a nested call from inside a
  // callback is ignored.
  void Update(float deltaTime, float unscaledDeltaTime);
  // Kills every tween and drops every pending delayed call without running it. With complete,
  // tweens first jump to their end values and run OnComplete (delayed calls are still dropped);
  // tweens started by those callbacks are kept.
  void KillAll(bool complete = false);
  // Hands back the memory of finished tweens beyond the tables' starting size: the pooled
  // records and their lists. Meant for a scene change, after KillAll, so that a level's burst of
  // tweens does not stay reserved for the rest of the run. Does nothing while a tween is alive or
  // callbacks are running (a KillAll from inside a tween callback leaves the records to the next
  // change).
  void ClearCachedTweens();
  // Record slots held, alive or pooled for reuse.
  size_t CachedRecordCount() const { return slots_.size(); }
  // Kills every tween and delayed call whose target or link is `target`; returns how many.
  int Kill(const Transform& target, bool complete = false);
  // Tweens and delayed calls that are still active.
  int ActiveCount() const;

  // The easing that new tweens start with: OutQuad, a quick start that settles softly.
  Ease DefaultEase() const { return defaultEase_; }
  void SetDefaultEase(Ease ease) { defaultEase_ = ease; }

  // Tweens of a Transform, from the value it has when the tween starts playing (after its
  // delay) to the given one over `duration` seconds (see Tween::SetSpeedBased for speeds).
  Tween Move(Transform& target, const Vector3& to, float duration);
  Tween LocalMove(Transform& target, const Vector3& to, float duration);
  // One axis of the position (0 x, 1 y, 2 z); the other two keep whatever they are given.
  Tween MoveAxis(Transform& target, int axis, float to, float duration);
  Tween LocalMoveAxis(Transform& target, int axis, float to, float duration);
  Tween MoveX(Transform& target, float to, float duration) {
    return MoveAxis(target, 0, to, duration);
  }
  Tween MoveY(Transform& target, float to, float duration) {
    return MoveAxis(target, 1, to, duration);
  }
  Tween MoveZ(Transform& target, float to, float duration) {
    return MoveAxis(target, 2, to, duration);
  }
  Tween LocalMoveX(Transform& target, float to, float duration) {
    return LocalMoveAxis(target, 0, to, duration);
  }
  Tween LocalMoveY(Transform& target, float to, float duration) {
    return LocalMoveAxis(target, 1, to, duration);
  }
  Tween LocalMoveZ(Transform& target, float to, float duration) {
    return LocalMoveAxis(target, 2, to, duration);
  }
  // World / local rotation by the shortest path to Euler(eulerTo) or to the quaternion.
  Tween Rotate(Transform& target, const Vector3& eulerTo, float duration);
  Tween Rotate(Transform& target, const Quaternion& to, float duration);
  Tween LocalRotate(Transform& target, const Vector3& eulerTo, float duration);
  Tween LocalRotate(Transform& target, const Quaternion& to, float duration);
  // Local scale.
  Tween Scale(Transform& target, const Vector3& to, float duration);
  Tween Scale(Transform& target, float to, float duration);
  // Punches of the local scale, local position and local rotation (Euler degrees, applied in
  // the object's own axes): a kick towards start + punch that swings and settles back exactly
  // on the start (see punch_curve.h for the shape and what vibrato and elasticity mean).
  Tween PunchScale(Transform& target, const Vector3& punch, float duration, int vibrato = 10,
                   float elasticity = 1);
  Tween PunchPosition(Transform& target, const Vector3& punch, float duration, int vibrato = 10,
                      float elasticity = 1);
  Tween PunchRotation(Transform& target, const Vector3& punch, float duration, int vibrato = 10,
                      float elasticity = 1);
  // A tween of a plain value: onValue receives the eased value after every step, and `to`
  // exactly on the last one.
  Tween Float(float from, float to, float duration, TweenCallback<void(float)> onValue);
  // Runs `call` once after `delaySeconds` (unscaled time by default), never inside the caller.
  // Kill() on the handle cancels it.
  Tween DelayedCall(float delaySeconds, TweenCallback<void()> call, bool ignoreTimeScale = true);

 private:
  friend class Tween;

  // The live record behind a handle, or nullptr.
  TweenRecord* Find(const Tween& handle);
  const TweenRecord* Find(const Tween& handle) const;
  void Kill(const Tween& handle, bool complete);
  // Sizes the tables for the tweens a level keeps going at once.
  void Reserve();

  Tween Create(TweenKind kind, Transform* target, float duration);
  // A rotation tween of `kind` (world or local) towards Euler angles or a quaternion.
  Tween CreateRotation(TweenKind kind, Transform& target, const Vector3* eulerTo,
                       const Quaternion& to, float duration);
  Tween CreatePunch(TweenKind kind, Transform& target, const Vector3& punch, float duration,
                    int vibrato, float elasticity);
  // Tweens of a pass whose values wait to be set (see Update): their progress, then their
  // eased value (see Land), with what setting the value needs.
  struct WithinCycleRun {
    // Small, so that the records and transforms of the waiting tweens are still in the nearest
    // cache when they land: 16 landed faster than 64 (and 8 or 32) in measurements.
    static constexpr int kCapacity = 16;
    float progress[kCapacity];
    int flashes[kCapacity];
    Ease ease[kCapacity];
    uint32_t index[kCapacity];
    Transform* target[kCapacity];

    // For a full queue: whether it holds one ease throughout, told eight eases at a time.
    bool FullOfOneEase() const {
      static_assert(sizeof ease == 2 * sizeof(uint64_t), "a full queue's eases in two words");
      uint64_t words[2];
      std::memcpy(words, ease, sizeof words);
      const uint64_t same = 0x0101010101010101u * static_cast<uint8_t>(ease[0]);
      return words[0] == same && words[1] == same;
    }
  };

  // What an update pass carries from one run of tweens to the next (see Update).
  struct Pass {
    double scaled = 0;
    double unscaled = 0;
    size_t count = 0;  // entries of active_ in this pass
    int queued = 0;    // entries of `run` in use
    WithinCycleRun run;
  };
  // The pass over the tweens from active_[i] on that share the ease E (E == kEaseCount: any
  // ease outside the declared ones), with that ease's curve built into the loop; returns where
  // the run ends. Each starts on a cache line, so that a change elsewhere in the pass does not
  // move a loop across a line boundary and change its speed by a few tenths of a nanosecond.
  template <int E>
  [[gnu::aligned(64)]] size_t StepRun(size_t i, Pass& pass);
  template <int... E>
  static constexpr auto MakeRunSteppers(std::integer_sequence<int, E...>);
  // The step of a tween that is not simply inside its cycle, out of the runs' loops.
  void StepOther(TweenRecord& r, uint32_t index, double seconds, Pass& pass);

  // Where a Quiet tween's step leaves its value to the caller.
  struct QuietValue {
    Transform* target = nullptr;
    float progress = 0;
    bool finished = false;  // the caller runs FinishNaturally after setting the value
  };

  // With `quiet`, for a Quiet tween only: instead of setting the value, fills `quiet` and
  // returns true (false: there is no value to set).
  bool Step(TweenRecord& r, uint32_t index, double seconds, QuietValue* quiet = nullptr);
  // A record's ease and quick flag as one number, and the number a pair of them makes (see
  // StepRun).
  static uint16_t EaseAndQuick(const TweenRecord& r) {
    uint16_t pair;
    std::memcpy(&pair, &r.ease, sizeof pair);
    return pair;
  }
  static constexpr uint16_t EaseAndQuick(Ease ease, bool quick) {
    struct Pair {
      Ease ease;
      bool quick;
    };
    return std::bit_cast<uint16_t>(Pair{ease, quick});
  }
  // Step for a quick tween inside a cycle with no callback to run, as far as the target and
  // the progress to set; false, with nothing done, for any other.
  bool StepWithinCycle(TweenRecord& r, double seconds, Transform*& target, float& progress);
  static bool Quiet(const TweenRecord& r);
  // Step for a Quiet tween, its value set or queued; returns the new count of `run`.
  int StepQuietly(TweenRecord& r, uint32_t index, double seconds, WithinCycleRun& run, int queued);
  // Queues a value (the first `queued` entries of `run` are in use); returns the new count,
  // 0 when the queue was full and landed.
  int Queue(const TweenRecord& r, uint32_t index, Ease ease, bool withFlashes, Transform* target,
            float progress, WithinCycleRun& run, int queued);
  // Eases the first `count` queued tweens and sets their values, in the order they were queued.
  void Land(WithinCycleRun& run, int count);
  void Begin(TweenRecord& r, uint32_t index, Transform* target);
  // The Transform to animate when the record's target and link are alive; `ok` says whether they
  // are (a float tween without a link is always ok).
  Transform* Resolve(const TweenRecord& r, uint32_t index, bool& ok) const;
  // Sets the value at eased progress e; for Float tweens returns the value for its callback.
  float Apply(TweenRecord& r, uint32_t index, Transform* target, float e);
  // Apply for a step that runs no callback.
  void SetValue(TweenRecord& r, uint32_t index, Transform* target, float e);
  float EaseAt(const TweenRecord& r, float progress) const;
  void Complete(uint32_t index);
  void FinishNaturally(uint32_t index);
  void CallValue(uint32_t index, float value);
  void CallUpdate(uint32_t index);
  void MarkDead(uint32_t index);
  // Hands a dead record's slot back to the free list.
  void Release(uint32_t index);
  void EnterCallbacks() { ++busy_; }
  // Ends a callback scope; the outermost one lets the newcomers join and, when asked (after an
  // update pass or a KillAll), hands the slots of dead tweens back.
  void LeaveCallbacks(bool compact = false);
  TweenRecord& At(uint32_t index) { return slots_[index]; }
  bool Alive(uint32_t index, uint32_t generation) const;

  std::vector<TweenRecord> slots_;     // over-aligned, so on cache-line boundaries
  std::vector<TweenDetail> details_;   // beside slots_, index for index
  std::vector<TweenCallbacks> calls_;  // beside slots_, index for index
  std::vector<uint32_t> free_;
  std::vector<uint32_t> active_;   // creation order; dead entries are swept after each pass
  std::vector<uint32_t> pending_;  // made during a pass; they join active_ after it
  int aliveCount_ = 0;
  int deadCount_ = 0;  // dead records whose slots are not yet back in the free list
  int busy_ = 0;       // depth of passes and callback runs in progress
  bool updating_ = false;
  bool compactWanted_ = false;
  Ease defaultEase_ = Ease::OutQuad;
};

}  // namespace Engine
