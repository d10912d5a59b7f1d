#pragma once
// IntVariable: a shared 32-bit int (the combat stat shootCountValue is one).

#include "framework/variables/scriptable_variable.h"

namespace Framework::ScriptableVariables {

class IntVariable : public ScriptableVariable<int> {
 public:
  static constexpr const char* kTypeName = "IntVariable";
};

}  // namespace Framework::ScriptableVariables
