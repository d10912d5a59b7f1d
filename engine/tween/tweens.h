#pragma once
// Engine::Tweens: the shortcuts game code uses to start and kill tweens in the current world
// (World::Current().Tweens()). Each one does what the TweenSystem member of the same name does;
// see tween_system.h for timing and safety and tween.h for the handle.
//
//   Tweens::LocalMove(t, Vector3(0, -5, 0), 0.5f).SetRelative().SetEase(Ease::InBack)
//       .OnComplete([&object] { object.SetActive(false); });

#include <functional>

#include "engine/math/math.h"
#include "engine/tween/tween.h"

namespace Engine {

class Transform;

namespace Tweens {

// Position (world / local) to `to` over `duration` seconds, from where the target is when the
// tween starts playing.
Tween Move(Transform& target, const Vector3& to, float duration);
Tween LocalMove(Transform& target, const Vector3& to, float duration);
// One coordinate of the world / local position; the other two are left to others.
Tween MoveX(Transform& target, float to, float duration);
Tween MoveY(Transform& target, float to, float duration);
Tween MoveZ(Transform& target, float to, float duration);
Tween LocalMoveX(Transform& target, float to, float duration);
Tween LocalMoveY(Transform& target, float to, float duration);
Tween LocalMoveZ(Transform& target, float to, float duration);
// World / local rotation by the shortest path to Euler(eulerTo) or to a quaternion; a target
// a whole turn away (0 -> 360) is no turn at all.
Tween Rotate(Transform& target, const Vector3& eulerTo, float duration);
Tween Rotate(Transform& target, const Quaternion& to, float duration);
Tween LocalRotate(Transform& target, const Vector3& eulerTo, float duration);
Tween LocalRotate(Transform& target, const Quaternion& to, float duration);
// Local scale, per axis or uniform.
Tween Scale(Transform& target, const Vector3& to, float duration);
Tween Scale(Transform& target, float to, float duration);
// Punches of the local scale, local position and local rotation (Euler degrees); they end
// exactly where they started (see punch_curve.h).
Tween PunchScale(Transform& target, const Vector3& punch, float duration, int vibrato = 10,
                 float elasticity = 1);
Tween PunchPosition(Transform& target, const Vector3& punch, float duration, int vibrato = 10,
                    float elasticity = 1);
Tween PunchRotation(Transform& target, const Vector3& punch, float duration, int vibrato = 10,
                    float elasticity = 1);
// A plain value from `from` to `to`, handed to onValue after every step.
Tween Float(float from, float to, float duration, TweenCallback<void(float)> onValue);
// `call` once after `delaySeconds` of unscaled time (scaled with ignoreTimeScale false); never
// inside the caller, dropped by KillAll.
Tween DelayedCall(float delaySeconds, TweenCallback<void()> call, bool ignoreTimeScale = true);
// Kills every tween and delayed call on `target` (or linked to it); returns how many.
int Kill(const Transform& target, bool complete = false);
// Kills every tween and drops every pending delayed call (see TweenSystem::KillAll).
void KillAll(bool complete = false);
// Tweens and delayed calls still active.
int ActiveCount();

}  // namespace Tweens
}  // namespace Engine
