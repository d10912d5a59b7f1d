#pragma once
// CollisionVariable: a shared copy of a collision's contact record. Its point, normal and
// relative velocity stay meaningful; its collider pointers only during the physics step that
// wrote them (see Engine::Collision).

#include "engine/physics/collision.h"
#include "framework/variables/scriptable_variable.h"

namespace Framework::ScriptableVariables {

class CollisionVariable : public ScriptableVariable<Engine::Collision> {
 public:
  static constexpr const char* kTypeName = "CollisionVariable";
};

}  // namespace Framework::ScriptableVariables
