#pragma once
// ShakeData: how one kind of camera shake feels — how long it lasts and how far the camera may
// stray from its rest position, in the camera's local space.

#include "engine/data/enum_names.h"

namespace Framework::Utilities {

// The kinds of camera shake callers ask for.
enum class ShakeTypes { Soft = 0, Medium = 1, Large = 2, Success = 3, Fail = 4 };

class ShakeData {
 public:
  template <class B>
  static void Reflect(B& b) {
    b.Field("type", &ShakeData::type);
    b.Field("duration", &ShakeData::duration);
    b.Field("amount", &ShakeData::amount);
  }

  // Authored in content.
  ShakeTypes type = ShakeTypes::Soft;
  float duration = 0;  // seconds
  float amount = 0;    // radius of the shake

  ShakeTypes Type() const { return type; }
  float Duration() const { return duration; }
  float Amount() const { return amount; }
};

}  // namespace Framework::Utilities

// Content names the kinds rather than numbering them.
template <>
struct Engine::EnumNames<Framework::Utilities::ShakeTypes> {
  using Kind = Framework::Utilities::ShakeTypes;
  static constexpr Engine::EnumName<Kind> kNames[] = {{Kind::Soft, "Soft"},
                                                      {Kind::Medium, "Medium"},
                                                      {Kind::Large, "Large"},
                                                      {Kind::Success, "Success"},
                                                      {Kind::Fail, "Fail"}};
};
