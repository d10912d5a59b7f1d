#pragma once
// HeldParam<P>: how a proxy keeps a channel's value between the raise and its delayed response.
//
// Plain values are kept as they are. Pointers to scene things (a transform, a collider) and the
// collision record's pointers are kept as Refs and handed on as nullptr when the thing was
// destroyed in the meantime, so a late response never follows a dangling pointer.

#include "engine/core/ref.h"
#include "engine/physics/collision.h"

namespace Framework::EventSystem {

template <class P>
struct HeldParam {
  using Type = P;
  static Type Hold(const P& value) { return value; }
  static P Release(const Type& held) { return held; }
};

template <class U>
struct HeldParam<U*> {
  using Type = Engine::Ref<U>;
  static Type Hold(U* value) { return Type(value); }
  static U* Release(const Type& held) { return held.Get(); }
};

// A collision record with its pointers held as Refs.
struct HeldCollision {
  Engine::Ref<Engine::Collider> collider;
  Engine::Ref<Engine::Collider> thisCollider;
  Engine::Ref<Engine::Rigidbody> rigidbody;
  Engine::Collision values;  // point, normal and relative velocity; pointers cleared
};

template <>
struct HeldParam<Engine::Collision> {
  using Type = HeldCollision;
  static Type Hold(const Engine::Collision& value);
  static Engine::Collision Release(const Type& held);
};

}  // namespace Framework::EventSystem
