/*
 * Forwards each free function to the TweenSystem of the world that is current at the moment of the
 * call. Nothing is stored here: the functions that start something return the Tween the system
 * hands back, and the kill and count functions act on that same system. A tween started under one
 * world is therefore out of reach of Kill or ActiveCount once another world is current.
 */
#include "engine/tween/tweens.h"

#include "engine/core/world.h"
#include "engine/tween/tween_system.h"

namespace Engine::Tweens {
namespace {
// Looked up on every call; a cached reference would stay bound to the first world's system after
// the current world changes.
TweenSystem& System() { return World::Current().Tweens(); }
}  // namespace

Tween Move(Transform& target, const Vector3& to, float duration) {
  return System().Move(target, to, duration);
}
Tween LocalMove(Transform& target, const Vector3& to, float duration) {
  return System().LocalMove(target, to, duration);
}
Tween MoveX(Transform& target, float to, float duration) {
  // The axis argument is an index: 0 for x, 1 for y, 2 for z, here and in LocalMoveAxis.
  return System().MoveAxis(target, 0, to, duration);
}
Tween MoveY(Transform& target, float to, float duration) {
  return System().MoveAxis(target, 1, to, duration);
}
Tween MoveZ(Transform& target, float to, float duration) {
  return System().MoveAxis(target, 2, to, duration);
}
Tween LocalMoveX(Transform& target, float to, float duration) {
  return System().LocalMoveAxis(target, 0, to, duration);
}
Tween LocalMoveY(Transform& target, float to, float duration) {
  return System().LocalMoveAxis(target, 1, to, duration);
}
Tween LocalMoveZ(Transform& target, float to, float duration) {
  return System().LocalMoveAxis(target, 2, to, duration);
}
Tween Rotate(Transform& target, const Vector3& eulerTo, float duration) {
  return System().Rotate(target, eulerTo, duration);
}
Tween Rotate(Transform& target, const Quaternion& to, float duration) {
  return System().Rotate(target, to, duration);
}
Tween LocalRotate(Transform& target, const Vector3& eulerTo, float duration) {
  return System().LocalRotate(target, eulerTo, duration);
}
Tween LocalRotate(Transform& target, const Quaternion& to, float duration) {
  return System().LocalRotate(target, to, duration);
}
Tween Scale(Transform& target, const Vector3& to, float duration) {
  return System().Scale(target, to, duration);
}
Tween Scale(Transform& target, float to, float duration) {
  // The single float goes on unexpanded, so overload resolution picks the system's uniform
  // version, not the Vector3 one.
  return System().Scale(target, to, duration);
}
Tween PunchScale(Transform& target, const Vector3& punch, float duration, int vibrato,
                 float elasticity) {
  return System().PunchScale(target, punch, duration, vibrato, elasticity);
}
Tween PunchPosition(Transform& target, const Vector3& punch, float duration, int vibrato,
                    float elasticity) {
  return System().PunchPosition(target, punch, duration, vibrato, elasticity);
}
Tween PunchRotation(Transform& target, const Vector3& punch, float duration, int vibrato,
                    float elasticity) {
  return System().PunchRotation(target, punch, duration, vibrato, elasticity);
}
Tween Float(float from, float to, float duration, TweenCallback<void(float)> onValue) {
  // The callback arrives by value and is moved on, which spares a second copy of its captures.
  return System().Float(from, to, duration, std::move(onValue));
}
Tween DelayedCall(float delaySeconds, TweenCallback<void()> call, bool ignoreTimeScale) {
  return System().DelayedCall(delaySeconds, std::move(call), ignoreTimeScale);
}
int Kill(const Transform& target, bool complete) { return System().Kill(target, complete); }
// Returns no count, unlike Kill; a caller who needs one must read ActiveCount first.
void KillAll(bool complete) { System().KillAll(complete); }
int ActiveCount() { return System().ActiveCount(); }

}  // namespace Engine::Tweens
