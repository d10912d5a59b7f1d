#pragma once
// TweenRecord: the state of one tween in a TweenSystem slot. Internal to engine/tween: game code
// holds Tween handles, never records. A slot is reused after its tween ends; the generation
// tells the new occupant from the old one.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_callback.h"

namespace Engine {

enum class TweenKind : uint8_t {
  Move,           // world position
  LocalMove,      // local position
  MoveAxis,       // one axis of the world position
  LocalMoveAxis,  // one axis of the local position
  Rotate,         // world rotation, shortest path
  LocalRotate,    // local rotation, shortest path
  Scale,          // local scale
  PunchPosition,  // local position around its start
  PunchRotation,  // local rotation around its start (Euler degrees)
  PunchScale,     // local scale around its start
  Float,          // a value handed to a callback
  DelayedCall,    // a call after a wait, no value
};

// Free: in the free list. Alive: updating. Dead: finished or killed, its slot is handed back
// when the system is not in the middle of an update.
enum class TweenState : uint8_t { Free, Alive, Dead };

class Transform;

// The fields the update pass reads and writes for a tween in the middle of a cycle, in one cache
// line per tween, so that a pass over thousands of tweens streams one line each; what only a
// start, a turn, an end or a setter needs lives beside it (TweenDetail), and so do the callbacks
// (TweenCallbacks).
struct alignas(64) TweenRecord {
  double elapsed = 0;     // seconds into the current cycle
  int64_t loopsDone = 0;  // cycles finished
  Ref<Transform> target;  // the animated transform (empty for floats and calls)
  Vector3 from{0};
  Vector3 to{0};       // the target, the offset when relative, or the punch strength
  float duration = 0;  // seconds per cycle; a speed until a speed-based tween starts
  // Kept inside the 0..1000 that the Flash curves clamp to: it fits beside the flags, and the
  // pass eases with it as it is.
  int16_t flashes = 1;
  TweenState state = TweenState::Free;
  TweenKind kind = TweenKind::Float;
  LoopType loopType = LoopType::Restart;
  uint8_t axis = 0;  // MoveAxis / LocalMoveAxis: 0 x, 1 y, 2 z
  bool ignoreTimeScale = false;
  bool started = false;  // the delay is over and the start value was read
  // An OnUpdate or a link was set: the pass takes the full step every frame, which runs the one
  // and checks the other.
  bool fullStep = false;
  // Alive, started, no full step and a transform to set: a tween the pass may step inside its
  // cycle without a look at anything else. Next to the ease, so that the pass's loop tells
  // both with one compare (see TweenSystem::StepRun); kept by SyncQuick.
  Ease ease = Ease::Linear;
  bool quick = false;
};
static_assert(sizeof(TweenRecord) == 64, "one cache line per tween in the update pass");
static_assert(offsetof(TweenRecord, quick) == offsetof(TweenRecord, ease) + 1,
              "the ease and the quick flag are read as one pair");

// Sets `quick` from the fields it stands for; called wherever one of them changes.
inline void SyncQuick(TweenRecord& r) {
  r.quick = r.state == TweenState::Alive && r.started && !r.fullStep &&
            r.kind != TweenKind::Float && r.kind != TweenKind::DelayedCall;
}

// The rest of the tween in the same slot.
struct TweenDetail {
  uint32_t generation = 0;
  int loops = 1;  // negative: forever
  double delayLeft = 0;
  bool speedBased = false;
  bool relative = false;
  bool eulerTarget = false;  // rotations: the target was given as Euler angles in `to`
  int vibrato = 10;
  int swings = 1;  // punch half-swings, fixed when it starts
  float elasticity = 1;
  Ref<Transform> link;  // an extra lifetime tie (SetLink)
  Quaternion fromRotation{1, 0, 0, 0};
  Quaternion toRotation{1, 0, 0, 0};
};

// The callbacks of the tween in the same slot.
struct TweenCallbacks {
  TweenCallback<void(float)> onValue;
  TweenCallback<void()> onUpdate;
  TweenCallback<void()> onComplete;
};

}  // namespace Engine
