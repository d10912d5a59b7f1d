/*
 * Splits a collision record into Refs and plain values for holding, and joins them again on
 * release.
 */
#include "framework/events/held_param.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace Framework::EventSystem {

HeldCollision HeldParam<Engine::Collision>::Hold(const Engine::Collision& value) {
  // Follows the member order of HeldCollision; swapping the two colliders would still compile.
  HeldCollision held{value.collider, value.thisCollider, value.rigidbody, value};
  held.values.collider = nullptr;
  held.values.thisCollider = nullptr;
  held.values.rigidbody = nullptr;
  return held;
}

Engine::Collision HeldParam<Engine::Collision>::Release(const HeldCollision& held) {
  Engine::Collision out = held.values;
  // Each Ref is looked up on its own, so one pointer may be null while the others are set.
  out.collider = held.collider.Get();
  out.thisCollider = held.thisCollider.Get();
  out.rigidbody = held.rigidbody.Get();
  return out;
}

}  // namespace Framework::EventSystem
