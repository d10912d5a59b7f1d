/*
 * Binds the shared-variable template to std::string; the text is empty until content or SetValue
 * fills it.
 */
#pragma once
// StringVariable: a shared string.

#include <string>

#include "framework/variables/scriptable_variable.h"

namespace Framework::ScriptableVariables {

class StringVariable : public ScriptableVariable<std::string> {
 public:
  static constexpr const char* kTypeName = "StringVariable";
};

}  // namespace Framework::ScriptableVariables
