#pragma once
// TransformAssigner: publishes its own scene object's transform through a TransformVariable, so
// that other components can reach that transform through the asset.

#include "engine/core/component.h"
#include "framework/variables/transform_variable.h"

namespace Framework::ScriptableVariables {

class TransformAssigner : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "TransformAssigner";
  template <class B>
  static void Reflect(B& b) {
    b.Field("variable", &TransformAssigner::variable);
  }

  // Writes this object's transform into `variable` (nothing when no variable is set).
  void Awake() override;

  // The asset written to; not owned (assets live for the whole run).
  TransformVariable* variable = nullptr;
};

}  // namespace Framework::ScriptableVariables
