#include "engine/physics/collider.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace Engine {

Rigidbody* Collider::AttachedRigidbody() const {
  return GetSceneObject().GetComponent<Rigidbody>();
}

void Collider::OnEnable() { GetSceneObject().GetWorld().Physics().Register(*this); }

void Collider::OnDisable() { GetSceneObject().GetWorld().Physics().Unregister(*this); }

}  // namespace Engine
