#pragma once
// Collision: what a component learns in OnCollisionEnter / Stay / Exit about a touch between two
// solid colliders. Each of the two objects gets its own record, seen from its side.
//
// The pointers are valid during the callback; a component that keeps the record for later must
// not follow them after the step (hold a Ref<Collider> instead).

#include "engine/math/math.h"

namespace Engine {

class Collider;
class Rigidbody;

struct Collision {
  Collider* collider = nullptr;      // the other object's collider: the one that was hit
  Collider* thisCollider = nullptr;  // the receiving object's own collider
  Rigidbody* rigidbody = nullptr;    // the body on the other collider's object, if any
  Vector3 point{0};                  // world point where they touch
  Vector3 normal{0, 1, 0};           // unit, pointing from the other collider towards this one
  // The other's velocity minus this one's: how fast the other comes at this object.
  Vector3 relativeVelocity{0};
};

}  // namespace Engine
