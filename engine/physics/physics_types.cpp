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
