/*
 * Converts between easing curves and their text names through one table indexed by the enum's
 * numeric value, searched in one direction and indexed directly in the other.
 */
#include "engine/tween/easing.h"

#include <array>

namespace Engine {
namespace {

// Entries must stay in the enum's declaration order, since position is the only link. A missing
// entry compiles but leaves a null pointer at the end, which the name search would turn into a
// string_view.
constexpr std::array<const char*, kEaseCount> kNames = {
    "Linear",       "InSine",  "OutSine",  "InOutSine",  "InQuad",     "OutQuad",
    "InOutQuad",    "InCubic", "OutCubic", "InOutCubic", "InQuart",    "OutQuart",
    "InOutQuart",   "InQuint", "OutQuint", "InOutQuint", "InExpo",     "OutExpo",
    "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic",  "OutElastic",
    "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",   "OutBounce",
    "InOutBounce",  "Flash",   "InFlash",  "OutFlash",   "InOutFlash",
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) {
      // Folds ASCII letters only, so the result doesn't depend on the locale.
      return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::optional<Ease> EaseFromName(std::string_view name) {
  for (int i = 0; i < kEaseCount; ++i)
    if (SameIgnoringCase(name, kNames[static_cast<size_t>(i)])) return static_cast<Ease>(i);
  return std::nullopt;
}

const char* EaseName(Ease ease) {
  const int i = static_cast<int>(ease);
  if (i < 0 || i >= kEaseCount) return kNames[0];
  return kNames[static_cast<size_t>(i)];
}

}  // namespace Engine
