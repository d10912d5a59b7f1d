#pragma once
// TransformVariable: a shared reference to a scene object's transform. The variable outlives
// scenes, so it holds a Ref, which reads empty once that object is destroyed.

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "framework/variables/scriptable_variable.h"

namespace Framework::ScriptableVariables {

class TransformVariable : public ScriptableVariable<Engine::Ref<Engine::Transform>> {
 public:
  static constexpr const char* kTypeName = "TransformVariable";
};

}  // namespace Framework::ScriptableVariables
