#pragma once
// FullTypeName<T>(): the qualified name the singleton bases print in their log lines.
//
// A type names itself with `static constexpr const char* kFullTypeName`, its namespace-qualified
// C++ name ("Framework::Tools::ScreenShot::Screenshot"). A type without one falls back to its
// kTypeName, and a type without either to the compiler's name for it.

#include <string>
#include <typeinfo>

namespace Framework::Utilities {

template <class T>
std::string FullTypeName() {
  if constexpr (requires { T::kFullTypeName; }) {
    return T::kFullTypeName;
  } else if constexpr (requires { T::kTypeName; }) {
    return T::kTypeName;
  } else {
    return typeid(T).name();
  }
}

}  // namespace Framework::Utilities
