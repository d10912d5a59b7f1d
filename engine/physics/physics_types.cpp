#include "engine/physics/physics_types.h"

#include "engine/data/type_builder.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace Engine {

void RegisterPhysicsTypes() {
  RegisterType<BoxCollider>();
  RegisterType<SphereCollider>();
  RegisterType<Rigidbody>();
}

}  // namespace Engine

// The TypeInfo of each type registered above, made here for every file that uses the type.
TRACER_TYPE_INFO(Engine::BoxCollider);
TRACER_TYPE_INFO(Engine::SphereCollider);
TRACER_TYPE_INFO(Engine::Rigidbody);
