#pragma once
// The physics component types, registered by name for content.

namespace Engine {

// Registers BoxCollider, SphereCollider and Rigidbody. The Collider base is abstract and is
// not registered: content names a concrete shape.
void RegisterPhysicsTypes();

}  // namespace Engine
