#include "engine/physics/collider.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace Engine {

Rigidbody* Collider::AttachedRigidbody() const {
  // Rigidbody is final, so its TypeInfo names exactly it: a pointer compare per component
  // instead of a dynamic_cast, which compares type names. The step asks this for every solid
  // collider, every step.
  static const TypeInfo* const kBody = &TypeOf<Rigidbody>();
  for (const auto& c : GetSceneObject().Components())
    if (&c->Type() == kBody && !c->IsDestroyed()) return static_cast<Rigidbody*>(c.get());
  return nullptr;
}

void Collider::Wake() { GetSceneObject().GetWorld().Physics().Wake(*this); }

void Collider::OnEnable() { GetSceneObject().GetWorld().Physics().Register(*this); }

void Collider::OnDisable() { GetSceneObject().GetWorld().Physics().Unregister(*this); }

}  // namespace Engine
