#include "engine/tween/easing.h"

#include <array>
#include <cmath>

namespace Engine {
namespace {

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
      return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

float EaseCurves::Flash(Ease ease, float t, int flashes) {
  flashes = flashes < 0 ? 0 : (flashes > 1000 ? 1000 : flashes);
  const int legs = 2 * flashes + 1;
  const float x = t * static_cast<float>(legs);
  int leg = static_cast<int>(std::floor(x));
  if (leg >= legs) leg = legs - 1;
  const float u = x - static_cast<float>(leg);
  float shaped = u;
  if (ease == Ease::InFlash) shaped = InPower(u, 2);
  if (ease == Ease::OutFlash) shaped = OutPower(u, 2);
  if (ease == Ease::InOutFlash) shaped = InOutPower(u, 2);
  // Even legs run towards the end value, odd legs back towards the start.
  return leg % 2 == 0 ? shaped : 1 - shaped;
}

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
