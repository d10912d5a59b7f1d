#pragma once
// FloatVariable: a shared float (the combat stats fireRateValue, fireRangeValue and
// damageValue are three).

#include "framework/variables/scriptable_variable.h"

namespace Framework::ScriptableVariables {

class FloatVariable : public ScriptableVariable<float> {
 public:
  static constexpr const char* kTypeName = "FloatVariable";
};

}  // namespace Framework::ScriptableVariables
