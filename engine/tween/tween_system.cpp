#include "engine/tween/tween_system.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/tween/punch_curve.h"

namespace Engine {
namespace {

// Float sums of frame times land a hair short of a round duration (ten steps of 0.1 s), so a
// cycle counts as done this close to its end.
constexpr double kEpsilon = 1e-6;
// Tweens the tables hold without growing, from the start and after each clear: a run in full
// swing keeps a few hundred going (a tween per bullet in flight, coin flights, texts), and a
// table that grows in play costs that frame a copy of every record.
constexpr size_t kReservedTweens = 512;

// Bounds the loop count reached in one step by a tiny duration and a long frame.
constexpr double kMaxCyclesPerStep = 1e6;

// Generations come from one counter for all systems, so a handle kept from another world (a
// previous test, a previous run of the simulator) never matches a record of this one.
uint32_t NextGeneration() {
  static uint32_t counter = 0;
  if (++counter == 0) ++counter;
  return counter;
}

float NonNegative(float v) { return v > 0 ? v : 0; }

// Exact at both ends so that a finished tween sits on its target bit for bit; unclamped in
// between, as Back and Elastic eases overshoot.
float Mix(float a, float b, float e) {
  if (e == 1) return b;
  if (e == 0) return a;
  return a + (b - a) * e;
}
Vector3 Mix(const Vector3& a, const Vector3& b, float e) {
  if (e == 1) return b;
  if (e == 0) return a;
  return a + (b - a) * e;
}
// glm's slerp takes the shorter way round and extrapolates past 0..1 for overshooting eases.
Quaternion MixRotation(const Quaternion& a, const Quaternion& b, float e) {
  if (e == 1) return b;
  if (e == 0) return a;
  return glm::normalize(glm::slerp(a, b, e));
}
// The angle of the shortest turn between two rotations, in degrees.
float AngleBetween(const Quaternion& a, const Quaternion& b) {
  const float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
  return 2.0f * std::acos(std::min(1.0f, d)) * kRad2Deg;
}

bool IsPunch(TweenKind kind) {
  return kind == TweenKind::PunchPosition || kind == TweenKind::PunchRotation ||
         kind == TweenKind::PunchScale;
}
bool HasTarget(TweenKind kind) {
  return kind != TweenKind::Float && kind != TweenKind::DelayedCall;
}

// Where the last cycle ends: a yoyo with an even number of cycles comes back to the start.
float FinalProgress(const TweenRecord& r, const TweenDetail& d) {
  if (r.loopType == LoopType::Yoyo && d.loops > 1 && (d.loops - 1) % 2 == 1) return 0;
  return 1;
}

// Curves of many operations in a chain (the swing and decay of Elastic) hold up the pass when
// worked out one tween at a time; a run of them costs less per tween (see Land). The others
// cost less than queueing them.
constexpr bool LongCurve(Ease ease) {
  return ease == Ease::InElastic || ease == Ease::OutElastic || ease == Ease::InOutElastic;
}

}  // namespace

TweenSystem::TweenSystem() { Reserve(); }

void TweenSystem::Reserve() {
  slots_.reserve(kReservedTweens);
  details_.reserve(kReservedTweens);
  calls_.reserve(kReservedTweens);
  free_.reserve(kReservedTweens);
  active_.reserve(kReservedTweens);
  pending_.reserve(kReservedTweens);
}

TweenSystem::~TweenSystem() {
  // Releases the callbacks' captures while the system is still whole, in case one of them
  // reaches back into it.
  KillAll();
}

// ---- creation ------------------------------------------------------------------------------

Tween TweenSystem::Create(TweenKind kind, Transform* target, float duration) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
    details_.emplace_back();
    calls_.emplace_back();
  }
  TweenRecord& r = slots_[index];
  r = TweenRecord{};
  TweenDetail& d = details_[index];
  d = TweenDetail{};
  d.generation = NextGeneration();
  r.state = TweenState::Alive;
  r.kind = kind;
  r.ease = defaultEase_;
  r.duration = NonNegative(duration);
  if (target) r.target = target;
  // During a pass the lists are being walked: newcomers wait in pending_ until it ends.
  (busy_ > 0 ? pending_ : active_).push_back(index);
  ++aliveCount_;
  return Tween(index, d.generation);
}

Tween TweenSystem::Move(Transform& target, const Vector3& to, float duration) {
  Tween t = Create(TweenKind::Move, &target, duration);
  At(t.index_).to = to;
  return t;
}

Tween TweenSystem::LocalMove(Transform& target, const Vector3& to, float duration) {
  Tween t = Create(TweenKind::LocalMove, &target, duration);
  At(t.index_).to = to;
  return t;
}

Tween TweenSystem::MoveAxis(Transform& target, int axis, float to, float duration) {
  Tween t = Create(TweenKind::MoveAxis, &target, duration);
  At(t.index_).axis = static_cast<uint8_t>(Clamp(axis, 0, 2));
  At(t.index_).to.x = to;
  return t;
}

Tween TweenSystem::LocalMoveAxis(Transform& target, int axis, float to, float duration) {
  Tween t = Create(TweenKind::LocalMoveAxis, &target, duration);
  At(t.index_).axis = static_cast<uint8_t>(Clamp(axis, 0, 2));
  At(t.index_).to.x = to;
  return t;
}

Tween TweenSystem::CreateRotation(TweenKind kind, Transform& target, const Vector3* eulerTo,
                                  const Quaternion& to, float duration) {
  Tween t = Create(kind, &target, duration);
  TweenDetail& d = details_[t.index_];
  if (eulerTo) {
    d.eulerTarget = true;
    At(t.index_).to = *eulerTo;
  }
  d.toRotation = glm::normalize(to);
  return t;
}

Tween TweenSystem::Rotate(Transform& target, const Vector3& eulerTo, float duration) {
  return CreateRotation(TweenKind::Rotate, target, &eulerTo, Euler(eulerTo), duration);
}

Tween TweenSystem::Rotate(Transform& target, const Quaternion& to, float duration) {
  return CreateRotation(TweenKind::Rotate, target, nullptr, to, duration);
}

Tween TweenSystem::LocalRotate(Transform& target, const Vector3& eulerTo, float duration) {
  return CreateRotation(TweenKind::LocalRotate, target, &eulerTo, Euler(eulerTo), duration);
}

Tween TweenSystem::LocalRotate(Transform& target, const Quaternion& to, float duration) {
  return CreateRotation(TweenKind::LocalRotate, target, nullptr, to, duration);
}

Tween TweenSystem::Scale(Transform& target, const Vector3& to, float duration) {
  Tween t = Create(TweenKind::Scale, &target, duration);
  At(t.index_).to = to;
  return t;
}

Tween TweenSystem::Scale(Transform& target, float to, float duration) {
  return Scale(target, Vector3(to), duration);
}

Tween TweenSystem::CreatePunch(TweenKind kind, Transform& target, const Vector3& punch,
                               float duration, int vibrato, float elasticity) {
  Tween t = Create(kind, &target, duration);
  At(t.index_).to = punch;
  TweenDetail& d = details_[t.index_];
  d.vibrato = vibrato;
  d.elasticity = Clamp01(elasticity);
  return t;
}

Tween TweenSystem::PunchScale(Transform& target, const Vector3& punch, float duration, int vibrato,
                              float elasticity) {
  return CreatePunch(TweenKind::PunchScale, target, punch, duration, vibrato, elasticity);
}

Tween TweenSystem::PunchPosition(Transform& target, const Vector3& punch, float duration,
                                 int vibrato, float elasticity) {
  return CreatePunch(TweenKind::PunchPosition, target, punch, duration, vibrato, elasticity);
}

Tween TweenSystem::PunchRotation(Transform& target, const Vector3& punch, float duration,
                                 int vibrato, float elasticity) {
  return CreatePunch(TweenKind::PunchRotation, target, punch, duration, vibrato, elasticity);
}

Tween TweenSystem::Float(float from, float to, float duration, TweenCallback<void(float)> onValue) {
  Tween t = Create(TweenKind::Float, nullptr, duration);
  TweenRecord& r = At(t.index_);
  r.from.x = from;
  r.to.x = to;
  calls_[t.index_].onValue = std::move(onValue);
  return t;
}

Tween TweenSystem::DelayedCall(float delaySeconds, TweenCallback<void()> call,
                               bool ignoreTimeScale) {
  Tween t = Create(TweenKind::DelayedCall, nullptr, 0);
  details_[t.index_].delayLeft = NonNegative(delaySeconds);
  At(t.index_).ignoreTimeScale = ignoreTimeScale;
  calls_[t.index_].onComplete = std::move(call);
  return t;
}

// ---- lookup --------------------------------------------------------------------------------

TweenRecord* TweenSystem::Find(const Tween& handle) {
  if (handle.generation_ == 0 || handle.index_ >= slots_.size()) return nullptr;
  TweenRecord& r = slots_[handle.index_];
  return details_[handle.index_].generation == handle.generation_ && r.state == TweenState::Alive
             ? &r
             : nullptr;
}

const TweenRecord* TweenSystem::Find(const Tween& handle) const {
  return const_cast<TweenSystem*>(this)->Find(handle);
}

bool TweenSystem::Alive(uint32_t index, uint32_t generation) const {
  return index < slots_.size() && details_[index].generation == generation &&
         slots_[index].state == TweenState::Alive;
}

[[gnu::always_inline]] inline Transform* TweenSystem::Resolve(const TweenRecord& r, uint32_t index,
                                                              bool& ok) const {
  ok = true;
  // Only a tween with a link or an OnUpdate reads its detail here.
  if (r.fullStep && !details_[index].link.Id().IsNull()) {
    const Transform* link = details_[index].link.Get();
    if (!link || link->IsDestroyed()) ok = false;
  }
  if (!HasTarget(r.kind)) return nullptr;
  Transform* target = r.target.Get();
  if (!target || target->IsDestroyed()) {
    ok = false;
    return nullptr;
  }
  return target;
}

int TweenSystem::ActiveCount() const { return aliveCount_; }

// ---- stepping ------------------------------------------------------------------------------

template <int... E>
constexpr auto TweenSystem::MakeRunSteppers(std::integer_sequence<int, E...>) {
  using Stepper = size_t (TweenSystem::*)(size_t, Pass&);
  return std::array<Stepper, sizeof...(E)>{&TweenSystem::StepRun<E>...};
}

void TweenSystem::Update(float deltaTime, float unscaledDeltaTime) {
  if (updating_) return;
  updating_ = true;
  EnterCallbacks();
  Pass pass;
  pass.scaled = deltaTime > 0 ? deltaTime : 0.0;
  pass.unscaled = unscaledDeltaTime > 0 ? unscaledDeltaTime : 0.0;
  // active_ does not change during the pass (newcomers go to pending_, the dead are swept
  // after), so the count and the indices stay valid whatever the callbacks do.
  pass.count = active_.size();
  // Content starts tweens of one ease in bursts (a row of coins, a volley), so the pass goes a
  // run of one ease at a time, each through a loop with its curve built in: no switch over the
  // curves per tween, and a loop short enough for one tween's curve to overlap the next one's
  // loads.
  static constexpr auto kSteppers =
      MakeRunSteppers(std::make_integer_sequence<int, kEaseCount + 1>{});
  for (size_t i = 0; i < pass.count;) {
    const auto ease = static_cast<uint8_t>(At(active_[i]).ease);
    i = (this->*kSteppers[ease < kEaseCount ? ease : kEaseCount])(i, pass);
  }
  Land(pass.run, pass.queued);
  updating_ = false;
  LeaveCallbacks(true);
}

template <int E>
size_t TweenSystem::StepRun(size_t i, Pass& pass) {
  // An ease outside the declared ones eases linearly, as EvaluateFlash does.
  constexpr Ease kEase = E < kEaseCount ? static_cast<Ease>(E) : Ease::Linear;
  // Locals, so that the loop keeps them in registers rather than reading them back after every
  // value it sets. active_ stays put during a pass; slots_ may grow in a callback, which runs
  // only inside StepOther.
  const uint32_t* const active = active_.data();
  TweenRecord* slots = slots_.data();
  const size_t count = pass.count;
  const double scaled = pass.scaled;
  const double unscaled = pass.unscaled;
  int queued = pass.queued;
  for (; i < count; ++i) {
    const uint32_t index = active[i];
    TweenRecord& r = slots[index];
    bool quick;
    if constexpr (E < kEaseCount) {
      // The ease and the quick flag in one compare: nearly every tween of a run is both.
      quick = EaseAndQuick(r) == EaseAndQuick(static_cast<Ease>(E), true);
      if (!quick) {
        if (static_cast<uint8_t>(r.ease) != E) break;
        if (r.state != TweenState::Alive) continue;
      }
    } else {
      if (static_cast<uint8_t>(r.ease) < kEaseCount) break;
      if (r.state != TweenState::Alive) continue;
      quick = r.quick;
    }
    const double step = r.ignoreTimeScale ? unscaled : scaled;
    Transform* target = nullptr;
    float progress = 0;
    if (quick && StepWithinCycle(r, step, target, progress)) {
      // A value waits when its curve is long or others wait before it (values land in the
      // pass's order).
      if (LongCurve(kEase) || queued != 0) {
        // The ease is the run's, and only the Flash curves read a flash count.
        queued = Queue(r, index, E < kEaseCount ? kEase : r.ease, EaseCurves::IsFlash(kEase),
                       target, progress, pass.run, queued);
      } else {
        SetValue(r, index, target, EvaluateFlashInRange(kEase, progress, r.flashes));
      }
      continue;
    }
    pass.queued = queued;
    StepOther(r, index, step, pass);
    queued = pass.queued;
    slots = slots_.data();
  }
  pass.queued = queued;
  return i;
}

[[gnu::noinline]] void TweenSystem::StepOther(TweenRecord& r, uint32_t index, double seconds,
                                              Pass& pass) {
  if (Quiet(r)) {
    pass.queued = StepQuietly(r, index, seconds, pass.run, pass.queued);
    return;
  }
  // The queued tweens land first: this step may run callbacks, which see the world as if
  // every tween before this one had taken its step.
  Land(pass.run, pass.queued);
  pass.queued = 0;
  Step(r, index, seconds);
}

void TweenSystem::Begin(TweenRecord& r, uint32_t index, Transform* target) {
  TweenDetail& d = details_[index];
  switch (r.kind) {
    case TweenKind::Move:
      r.from = target->Position();
      if (d.relative) r.to += r.from;
      break;
    case TweenKind::LocalMove:
      r.from = target->LocalPosition();
      if (d.relative) r.to += r.from;
      break;
    case TweenKind::MoveAxis:
      r.from.x = target->Position()[r.axis];
      if (d.relative) r.to.x += r.from.x;
      break;
    case TweenKind::LocalMoveAxis:
      r.from.x = target->LocalPosition()[r.axis];
      if (d.relative) r.to.x += r.from.x;
      break;
    case TweenKind::Rotate:
    case TweenKind::LocalRotate:
      d.fromRotation = r.kind == TweenKind::Rotate ? target->Rotation() : target->LocalRotation();
      if (d.relative) {
        d.toRotation = d.eulerTarget ? Euler(EulerAngles(d.fromRotation) + r.to)
                                     : glm::normalize(d.fromRotation * d.toRotation);
      }
      break;
    case TweenKind::Scale:
      r.from = target->LocalScale();
      if (d.relative) r.to += r.from;
      break;
    case TweenKind::PunchPosition:
      r.from = target->LocalPosition();
      break;
    case TweenKind::PunchRotation:
      d.fromRotation = target->LocalRotation();
      break;
    case TweenKind::PunchScale:
      r.from = target->LocalScale();
      break;
    case TweenKind::Float:
    case TweenKind::DelayedCall:
      break;
  }
  if (IsPunch(r.kind)) {
    d.swings = PunchSwings(d.vibrato, r.duration);
  } else if (d.speedBased) {
    float distance = 0;
    switch (r.kind) {
      case TweenKind::Move:
      case TweenKind::LocalMove:
      case TweenKind::Scale:
        distance = glm::length(r.to - r.from);
        break;
      case TweenKind::Rotate:
      case TweenKind::LocalRotate:
        distance = AngleBetween(d.fromRotation, d.toRotation);
        break;
      default:
        distance = std::fabs(r.to.x - r.from.x);
        break;
    }
    const float speed = r.duration;
    r.duration = speed > 0 && distance > 0 ? distance / speed : 0;
  }
  r.started = true;
  SyncQuick(r);
  r.elapsed = 0;
}

// Always inline, with the curve itself: a call per tween costs as much as most curves.
[[gnu::always_inline]] inline float TweenSystem::EaseAt(const TweenRecord& r,
                                                        float progress) const {
  return EvaluateFlashInRange(r.ease, progress, r.flashes);
}

// Always inline: it is the body of every tween's step.
[[gnu::always_inline]] inline float TweenSystem::Apply(TweenRecord& r, uint32_t index,
                                                       Transform* target, float e) {
  switch (r.kind) {
    case TweenKind::Move:
      target->SetPosition(Mix(r.from, r.to, e));
      break;
    case TweenKind::LocalMove:
      target->SetLocalPosition(Mix(r.from, r.to, e));
      break;
    case TweenKind::MoveAxis: {
      Vector3 p = target->Position();
      p[r.axis] = Mix(r.from.x, r.to.x, e);
      target->SetPosition(p);
      break;
    }
    case TweenKind::LocalMoveAxis: {
      Vector3 p = target->LocalPosition();
      p[r.axis] = Mix(r.from.x, r.to.x, e);
      target->SetLocalPosition(p);
      break;
    }
    case TweenKind::Rotate:
      target->SetRotation(MixRotation(details_[index].fromRotation, details_[index].toRotation, e));
      break;
    case TweenKind::LocalRotate:
      target->SetLocalRotation(
          MixRotation(details_[index].fromRotation, details_[index].toRotation, e));
      break;
    case TweenKind::Scale:
      target->SetLocalScale(Mix(r.from, r.to, e));
      break;
    case TweenKind::PunchPosition:
      target->SetLocalPosition(
          r.from + r.to * PunchCurve(e, details_[index].swings, details_[index].elasticity));
      break;
    case TweenKind::PunchRotation: {
      // A zero offset composes with the identity exactly, so the punch ends on its start.
      const Vector3 offset =
          r.to * PunchCurve(e, details_[index].swings, details_[index].elasticity);
      target->SetLocalRotation(details_[index].fromRotation * Euler(offset));
      break;
    }
    case TweenKind::PunchScale:
      target->SetLocalScale(
          r.from + r.to * PunchCurve(e, details_[index].swings, details_[index].elasticity));
      break;
    case TweenKind::Float:
      return Mix(r.from.x, r.to.x, e);
    case TweenKind::DelayedCall:
      break;
  }
  return 0;
}

// Apply for a step with no callback to run, with a short way for the commonest kind.
[[gnu::always_inline]] inline void TweenSystem::SetValue(TweenRecord& r, uint32_t index,
                                                         Transform* target, float e) {
  if (r.kind == TweenKind::Move && !target->Parent()) {
    // Most of a frame's tweens move a root: its position is its local one, set without the
    // switch over the kinds.
    target->SetLocalPosition(Mix(r.from, r.to, e));
  } else {
    Apply(r, index, target, e);
  }
}

// Adds a value to the queue, which lands when it is full; returns the new count. The flash
// count is left out (withFlashes false) for an ease that does not read it.
[[gnu::always_inline]] inline int TweenSystem::Queue(const TweenRecord& r, uint32_t index,
                                                     Ease ease, bool withFlashes, Transform* target,
                                                     float progress, WithinCycleRun& run,
                                                     int queued) {
  run.progress[queued] = progress;
  if (withFlashes) run.flashes[queued] = r.flashes;
  run.ease[queued] = ease;
  run.index[queued] = index;
  run.target[queued] = target;
  ++queued;
  if (queued < WithinCycleRun::kCapacity) return queued;
  Land(run, queued);
  return 0;
}

// Out of the pass's loop, so that the loop holds the curves once: a second copy made GCC turn
// the in-out powers' pick into a branch there.
int TweenSystem::StepQuietly(TweenRecord& r, uint32_t index, double seconds, WithinCycleRun& run,
                             int queued) {
  QuietValue value;
  if (!Step(r, index, seconds, &value)) return queued;
  // The value waits when its curve is long or others wait before it (values land in the
  // pass's order).
  if (queued == 0 && !LongCurve(r.ease)) {
    SetValue(r, index, value.target, EaseAt(r, value.progress));
  } else {
    queued = Queue(r, index, r.ease, true, value.target, value.progress, run, queued);
  }
  if (value.finished) {
    // A completion callback sees every value of the pass so far set, its own included.
    if (calls_[index].onComplete) {
      Land(run, queued);
      queued = 0;
    }
    FinishNaturally(index);
  }
  return queued;
}

// Most tweens in a frame are in the middle of a cycle and have no callback to run: this is
// Step for them alone as far as the progress, small enough to sit in the pass's loop (which
// sets the value) so that one tween's curve overlaps the next one's loads. Only for a quick
// tween (started, no full step, a target to set); anything else (a turn or the end, a destroyed
// target) is left to Step, with the record untouched.
[[gnu::always_inline]] inline bool TweenSystem::StepWithinCycle(TweenRecord& r, double seconds,
                                                                Transform*& target,
                                                                float& progress) {
  const double elapsed = r.elapsed + seconds;
  const double duration = r.duration;
  if (!(elapsed + kEpsilon < duration)) return false;
  // No link to check (that is a full step), so the target alone, as Resolve would.
  target = r.target.Get();
  if (!target || target->IsDestroyed()) return false;
  r.elapsed = elapsed;
  progress = static_cast<float>(elapsed / duration);
  // The cycles done never go below 0, so the low bit tells an odd one.
  if (r.loopType == LoopType::Yoyo && (r.loopsDone & 1) != 0) progress = 1 - progress;
  return true;
}

// A started tween whose step, up to its end, runs no callback and reads nothing another tween
// sets: its value may wait in the queue behind the others'. (Whether it has a completion to run
// is asked only when it ends: the callbacks are a cache line of their own.)
bool TweenSystem::Quiet(const TweenRecord& r) {
  return r.started && !r.fullStep && r.kind != TweenKind::Float;
}

void TweenSystem::Land(WithinCycleRun& run, int count) {
  if (count == 0) return;
  // Content starts tweens of one ease in bursts (a row of coins, a volley), so the queue comes
  // in stretches of one ease: each stretch is one run of its curve. A full queue of one ease,
  // by far the commonest, is told by comparing its eases eight at a time.
  if (count == WithinCycleRun::kCapacity && run.FullOfOneEase()) {
    EvaluateRun(run.ease[0], run.progress, run.flashes, count);
  } else {
    for (int start = 0; start < count;) {
      const Ease ease = run.ease[start];
      int end = start + 1;
      while (end < count && run.ease[end] == ease) ++end;
      EvaluateRun(ease, run.progress + start, run.flashes + start, end - start);
      start = end;
    }
  }
  for (int k = 0; k < count; ++k)
    SetValue(At(run.index[k]), run.index[k], run.target[k], run.progress[k]);
}

bool TweenSystem::Step(TweenRecord& record, uint32_t index, double seconds, QuietValue* quiet) {
  TweenRecord* r = &record;
  TweenDetail* d = &details_[index];
  const uint32_t generation = d->generation;
  bool ok = true;
  Transform* target = Resolve(*r, index, ok);
  if (!ok) {
    MarkDead(index);
    return false;
  }
  if (!r->started) {
    if (d->delayLeft > 0) {
      d->delayLeft -= seconds;
      if (d->delayLeft > kEpsilon) return false;
      // What is left of this frame after the delay goes into the tween.
      seconds = std::max(0.0, -d->delayLeft);
      d->delayLeft = 0;
    }
    if (r->kind == TweenKind::DelayedCall) {
      FinishNaturally(index);
      return false;
    }
    Begin(*r, index, target);
  }

  r->elapsed += seconds;
  const double duration = r->duration;
  bool finished = false;
  if (!(duration > 0)) {
    finished = true;
  } else if (r->elapsed + kEpsilon >= duration) {
    const double cycles =
        std::min(kMaxCyclesPerStep, std::floor((r->elapsed + kEpsilon) / duration));
    const double cyclesLeft =
        d->loops < 0 ? kMaxCyclesPerStep * 2 : static_cast<double>(d->loops - 1 - r->loopsDone);
    if (cycles > cyclesLeft) {
      finished = true;
    } else {
      r->loopsDone += static_cast<int64_t>(cycles);
      r->elapsed = std::max(0.0, r->elapsed - cycles * duration);
    }
  }
  float progress;
  if (finished) {
    if (d->loops > 0) r->loopsDone = d->loops - 1;
    r->elapsed = duration;
    progress = FinalProgress(*r, *d);
  } else {
    progress = static_cast<float>(r->elapsed / duration);
    if (r->loopType == LoopType::Yoyo && r->loopsDone % 2 == 1) progress = 1 - progress;
  }

  if (quiet) {
    // The caller sets the value or queues it, then finishes the tween.
    quiet->target = target;
    quiet->progress = progress;
    quiet->finished = finished;
    return true;
  }
  const float value = Apply(*r, index, target, EaseAt(*r, progress));
  if (r->kind == TweenKind::Float) {
    CallValue(index, value);
    if (!Alive(index, generation)) return false;
  }
  if (At(index).fullStep) {
    CallUpdate(index);
    if (!Alive(index, generation)) return false;
  }
  if (finished) FinishNaturally(index);
  return false;
}

// The callbacks run from a local copy: the record's slot may be killed or the slot vector may
// grow (a new tween) while they run, and neither may pull the running callable from under it.
void TweenSystem::CallValue(uint32_t index, float value) {
  if (!calls_[index].onValue) return;
  const uint32_t generation = details_[index].generation;
  TweenCallback<void(float)> call = std::move(calls_[index].onValue);
  calls_[index].onValue = nullptr;
  call(value);
  if (Alive(index, generation) && !calls_[index].onValue) calls_[index].onValue = std::move(call);
}

void TweenSystem::CallUpdate(uint32_t index) {
  if (!calls_[index].onUpdate) return;
  const uint32_t generation = details_[index].generation;
  TweenCallback<void()> call = std::move(calls_[index].onUpdate);
  calls_[index].onUpdate = nullptr;
  call();
  if (Alive(index, generation) && !calls_[index].onUpdate) calls_[index].onUpdate = std::move(call);
}

void TweenSystem::FinishNaturally(uint32_t index) {
  TweenCallback<void()> done = std::move(calls_[index].onComplete);
  calls_[index].onComplete = nullptr;
  MarkDead(index);
  if (!done) return;
  EnterCallbacks();
  done();
  LeaveCallbacks();
}

// ---- killing -------------------------------------------------------------------------------

void TweenSystem::MarkDead(uint32_t index) {
  TweenRecord& r = At(index);
  if (r.state != TweenState::Alive) return;
  r.state = TweenState::Dead;
  r.quick = false;
  --aliveCount_;
  ++deadCount_;
  // Moved out before they are destroyed: a capture's destructor may start a tween, which can
  // move the records.
  TweenCallbacks& calls = calls_[index];
  TweenCallback<void(float)> value = std::move(calls.onValue);
  TweenCallback<void()> update = std::move(calls.onUpdate);
  TweenCallback<void()> complete = std::move(calls.onComplete);
  calls.onValue = nullptr;
  calls.onUpdate = nullptr;
  calls.onComplete = nullptr;
}

void TweenSystem::Complete(uint32_t index) {
  EnterCallbacks();
  TweenRecord* r = &At(index);
  TweenDetail* d = &details_[index];
  const uint32_t generation = d->generation;
  bool ok = true;
  Transform* target = Resolve(*r, index, ok);
  if (!ok) {
    MarkDead(index);
  } else if (r->kind == TweenKind::DelayedCall) {
    FinishNaturally(index);
  } else {
    if (!r->started) Begin(*r, index, target);
    if (d->loops > 0) r->loopsDone = d->loops - 1;
    r->elapsed = r->duration;
    const float value = Apply(*r, index, target, EaseAt(*r, FinalProgress(*r, *d)));
    if (r->kind == TweenKind::Float) CallValue(index, value);
    if (Alive(index, generation)) FinishNaturally(index);
  }
  LeaveCallbacks();
}

void TweenSystem::Kill(const Tween& handle, bool complete) {
  if (!Find(handle)) return;
  if (complete) {
    Complete(handle.index_);
    return;
  }
  EnterCallbacks();
  MarkDead(handle.index_);
  LeaveCallbacks();
}

void TweenSystem::KillAll(bool complete) {
  EnterCallbacks();
  // Only what exists now; tweens started by the completions below are kept.
  const size_t activeCount = active_.size();
  const size_t pendingCount = pending_.size();
  for (size_t pass = 0; pass < 2; ++pass) {
    const size_t n = pass == 0 ? activeCount : pendingCount;
    for (size_t i = 0; i < n; ++i) {
      const uint32_t index = pass == 0 ? active_[i] : pending_[i];
      if (At(index).state != TweenState::Alive) continue;
      if (complete && At(index).kind != TweenKind::DelayedCall) {
        Complete(index);
      } else {
        MarkDead(index);
      }
    }
  }
  LeaveCallbacks(true);
}

void TweenSystem::ClearCachedTweens() {
  if (busy_ > 0 || aliveCount_ > 0) return;
  // Handles kept elsewhere stay harmless: generations never repeat, so none matches a record
  // made after this.
  decltype(slots_)().swap(slots_);
  std::vector<TweenDetail>().swap(details_);
  std::vector<TweenCallbacks>().swap(calls_);
  std::vector<uint32_t>().swap(free_);
  std::vector<uint32_t>().swap(active_);
  std::vector<uint32_t>().swap(pending_);
  deadCount_ = 0;
  Reserve();
}

int TweenSystem::Kill(const Transform& target, bool complete) {
  const ObjectId id = target.Id();
  int killed = 0;
  EnterCallbacks();
  const size_t activeCount = active_.size();
  const size_t pendingCount = pending_.size();
  for (size_t pass = 0; pass < 2; ++pass) {
    const size_t n = pass == 0 ? activeCount : pendingCount;
    for (size_t i = 0; i < n; ++i) {
      const uint32_t index = pass == 0 ? active_[i] : pending_[i];
      const TweenRecord& r = At(index);
      if (r.state != TweenState::Alive || (r.target.Id() != id && details_[index].link.Id() != id))
        continue;
      ++killed;
      if (complete) {
        Complete(index);
      } else {
        MarkDead(index);
      }
    }
  }
  LeaveCallbacks();
  return killed;
}

// ---- bookkeeping ---------------------------------------------------------------------------

void TweenSystem::LeaveCallbacks(bool compact) {
  compactWanted_ = compactWanted_ || compact;
  if (--busy_ > 0) return;
  // Compacting walks every tween, so single kills leave their dead entries to the next pass, and
  // a pass in which none died walks nothing.
  if (compactWanted_ && deadCount_ == 0) compactWanted_ = false;
  if (compactWanted_) {
    compactWanted_ = false;
    size_t kept = 0;
    for (size_t i = 0; i < active_.size(); ++i) {
      const uint32_t index = active_[i];
      if (At(index).state == TweenState::Alive) {
        active_[kept++] = index;
      } else {
        Release(index);
      }
    }
    active_.resize(kept);
  }
  for (const uint32_t index : pending_) {
    if (At(index).state == TweenState::Alive) {
      active_.push_back(index);
    } else {
      Release(index);
    }
  }
  pending_.clear();
}

void TweenSystem::Release(uint32_t index) {
  At(index).state = TweenState::Free;
  free_.push_back(index);
  --deadCount_;
}

}  // namespace Engine
