#include "engine/tween/easing.h"

#include <array>
#include <cmath>

namespace Engine {
namespace {

constexpr float kPiF = 3.14159265358979323846f;
// Penner's overshoot for the Back curves (about 10 % past the end).
constexpr float kBackOvershoot = 1.70158f;
// The in-out Back curve overshoots by the same proportion on each half.
constexpr float kBackOvershootInOut = kBackOvershoot * 1.525f;
// Elastic curves swing with a period of 0.3 of the duration (0.45 for in-out).
constexpr float kElasticStep = 2.0f * kPiF / 3.0f;
constexpr float kElasticStepInOut = 2.0f * kPiF / 4.5f;

constexpr std::array<const char*, kEaseCount> kNames = {
    "Linear",       "InSine",  "OutSine",  "InOutSine",  "InQuad",     "OutQuad",
    "InOutQuad",    "InCubic", "OutCubic", "InOutCubic", "InQuart",    "OutQuart",
    "InOutQuart",   "InQuint", "OutQuint", "InOutQuint", "InExpo",     "OutExpo",
    "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic",  "OutElastic",
    "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",   "OutBounce",
    "InOutBounce",  "Flash",   "InFlash",  "OutFlash",   "InOutFlash",
};

float InPower(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}
float OutPower(float t, int n) { return 1 - InPower(1 - t, n); }
float InOutPower(float t, int n) {
  return t < 0.5f ? InPower(2 * t, n) / 2 : 1 - InPower(2 - 2 * t, n) / 2;
}

float OutBounce(float t) {
  // Four parabolic hops of falling height; the last one lands on 1.
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float Flash(Ease ease, float t, int flashes) {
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

float Curve(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPiF / 2);
    case Ease::OutSine:
      return std::sin(t * kPiF / 2);
    case Ease::InOutSine:
      return (1 - std::cos(kPiF * t)) / 2;
    case Ease::InQuad:
      return InPower(t, 2);
    case Ease::OutQuad:
      return OutPower(t, 2);
    case Ease::InOutQuad:
      return InOutPower(t, 2);
    case Ease::InCubic:
      return InPower(t, 3);
    case Ease::OutCubic:
      return OutPower(t, 3);
    case Ease::InOutCubic:
      return InOutPower(t, 3);
    case Ease::InQuart:
      return InPower(t, 4);
    case Ease::OutQuart:
      return OutPower(t, 4);
    case Ease::InOutQuart:
      return InOutPower(t, 4);
    case Ease::InQuint:
      return InPower(t, 5);
    case Ease::OutQuint:
      return OutPower(t, 5);
    case Ease::InOutQuint:
      return InOutPower(t, 5);
    case Ease::InExpo:
      return std::exp2(10 * t - 10);
    case Ease::OutExpo:
      return 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(10 - 20 * t)) / 2;
    case Ease::InCirc:
      return 1 - std::sqrt(std::fmax(0.0f, 1 - t * t));
    case Ease::OutCirc:
      return std::sqrt(std::fmax(0.0f, 1 - (t - 1) * (t - 1)));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(std::fmax(0.0f, 1 - 4 * t * t))) / 2
                      : (std::sqrt(std::fmax(0.0f, 1 - (2 - 2 * t) * (2 - 2 * t))) + 1) / 2;
    case Ease::InElastic:
      return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * kElasticStep);
    case Ease::OutElastic:
      return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * kElasticStep) + 1;
    case Ease::InOutElastic:
      return t < 0.5f
                 ? -(std::exp2(20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticStepInOut)) / 2
                 : std::exp2(10 - 20 * t) * std::sin((20 * t - 11.125f) * kElasticStepInOut) / 2 +
                       1;
    case Ease::InBack:
      return (kBackOvershoot + 1) * t * t * t - kBackOvershoot * t * t;
    case Ease::OutBack: {
      const float u = t - 1;
      return 1 + (kBackOvershoot + 1) * u * u * u + kBackOvershoot * u * u;
    }
    case Ease::InOutBack: {
      constexpr float c = kBackOvershootInOut;
      if (t < 0.5f) return (2 * t) * (2 * t) * ((c + 1) * 2 * t - c) / 2;
      const float u = 2 * t - 2;
      return (u * u * ((c + 1) * u + c) + 2) / 2;
    }
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::Flash:
    case Ease::InFlash:
    case Ease::OutFlash:
    case Ease::InOutFlash:
      return Flash(ease, t, 1);
  }
  return t;
}

bool IsFlash(Ease ease) {
  return ease == Ease::Flash || ease == Ease::InFlash || ease == Ease::OutFlash ||
         ease == Ease::InOutFlash;
}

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

float Evaluate(Ease ease, float t) {
  // The endpoints are pinned here rather than trusted to each formula: Expo and Elastic only
  // approach them, and a tween must end exactly on its target.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  return Curve(ease, t);
}

float EvaluateFlash(Ease ease, float t, int flashes) {
  if (!IsFlash(ease)) return Evaluate(ease, t);
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  flashes = flashes < 0 ? 0 : (flashes > 1000 ? 1000 : flashes);
  return Flash(ease, t, flashes);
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
