#pragma once
// BaseScriptableVariable: the common base of the shared variables, so that tools can show any
// variable's value without knowing its type.

#include <any>

#include "engine/core/shared_asset.h"

namespace Framework::ScriptableVariables {

class BaseScriptableVariable : public Engine::SharedAsset {
 public:
  static constexpr const char* kTypeName = "BaseScriptableVariable";
  // A copy of the held value, type-erased.
  virtual std::any ObjectValue() const = 0;
};

}  // namespace Framework::ScriptableVariables
