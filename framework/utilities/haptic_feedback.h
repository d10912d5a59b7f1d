#pragma once
// HapticFeedback: the vibration service that hits, pickups, purchases and the end of a run call
// with the kind of feedback they want. The switch lives in the preferences and is offered in the
// settings panel; it is stored inverted, so a fresh install (no key) vibrates.

#include "engine/core/shared_asset.h"
#include "engine/data/enum_names.h"

namespace Framework::Utilities {

// The kinds of haptic feedback. The numbers are what the device sink receives.
enum class HapticKind {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  None = 7
};

class HapticFeedback : public Engine::SharedAsset {
 public:
  static constexpr const char* kTypeName = "HapticFeedback";
  template <class B>
  static void Reflect(B& b) {
    b.Field("successType", &HapticFeedback::successType);
    b.Field("failType", &HapticFeedback::failType);
    b.Method("UseSuccessHaptic", &HapticFeedback::UseSuccessHaptic);
    b.Method("UseFailHaptic", &HapticFeedback::UseFailHaptic);
    b.Method("SetActive", &HapticFeedback::SetActive);
    b.Method("Haptic", &HapticFeedback::Haptic);
  }

  // Authored in content: the kinds the two shortcuts below ask for.
  HapticKind successType = HapticKind::Success;
  HapticKind failType = HapticKind::Failure;

  // True when the saved switch under "Vibrate_Enabled" is 0 or absent.
  bool IsActive() const;
  // Saves 0 for on and 1 for off.
  void SetActive(bool value);
  // Asks for feedback of kind `type`. While the switch is on the kind goes to the device sink
  // (Engine::Haptics); while it is off, and for None, nothing is sent.
  void Haptic(HapticKind type);
  // The same request with successType / failType, for callbacks bound in content.
  void UseSuccessHaptic();
  void UseFailHaptic();

 private:
  static constexpr const char* VibrationKey = "Vibrate_Enabled";
};

}  // namespace Framework::Utilities

// Content names the kinds rather than numbering them.
template <>
struct Engine::EnumNames<Framework::Utilities::HapticKind> {
  using Kind = Framework::Utilities::HapticKind;
  static constexpr Engine::EnumName<Kind> kNames[] = {
      {Kind::Selection, "Selection"},     {Kind::Success, "Success"},
      {Kind::Warning, "Warning"},         {Kind::Failure, "Failure"},
      {Kind::LightImpact, "LightImpact"}, {Kind::MediumImpact, "MediumImpact"},
      {Kind::HeavyImpact, "HeavyImpact"}, {Kind::None, "None"}};
};
