#pragma once
// BoolVariable: a shared bool.

#include "framework/variables/scriptable_variable.h"

namespace Framework::ScriptableVariables {

class BoolVariable : public ScriptableVariable<bool> {
 public:
  static constexpr const char* kTypeName = "BoolVariable";
};

}  // namespace Framework::ScriptableVariables
