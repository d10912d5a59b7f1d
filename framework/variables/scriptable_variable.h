#pragma once
// ScriptableVariable<T>: an asset that holds one value which several components read and write
// without knowing each other (the player's combat stats live in four of them). Reads and writes
// are plain: no change notification, no clamping, no persistence. Being an asset, the value
// lives for the whole run and survives scene loads; whoever needs a fresh value at the start of a
// level writes it, and anyone reading before that sees the previous level's value.

#include <any>
#include <utility>

#include "framework/variables/base_scriptable_variable.h"

namespace Framework::ScriptableVariables {

template <class T>
class ScriptableVariable : public BaseScriptableVariable {
 public:
  template <class B>
  static void Reflect(B& b) {
    b.Field("value", &ScriptableVariable::value);
  }

  // The held value (content sets the first one).
  const T& Value() const { return value; }
  void SetValue(T newValue) { value = std::move(newValue); }
  std::any ObjectValue() const override { return value; }

 private:
  T value{};
};

}  // namespace Framework::ScriptableVariables
