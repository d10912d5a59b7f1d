#pragma once
// ColliderVariable: a shared reference to a collider. The variable outlives scenes, so it holds a
// Ref, which reads empty once that collider is destroyed.

#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "framework/variables/scriptable_variable.h"

namespace Framework::ScriptableVariables {

class ColliderVariable : public ScriptableVariable<Engine::Ref<Engine::Collider>> {
 public:
  static constexpr const char* kTypeName = "ColliderVariable";
};

}  // namespace Framework::ScriptableVariables
