#pragma once
// Easing curves: how a tween's progress (0 at the start, 1 at the end) maps onto its value.
// Pure functions, no state. Every curve gives exactly 0 at t = 0 and exactly 1 at t = 1, so a
// tween lands on its end value bit for bit; in between, Back and Elastic curves overshoot.

#include "engine/data/enum_names.h"
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine {

// Robert Penner's curves, plus the Flash family (see EvaluateFlash). Content files name them by
// these identifiers ("Linear", "InSine", "OutBack", ...).
enum class Ease : uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  Flash,
  InFlash,
  OutFlash,
  InOutFlash,
};

// Content names easing by the enum's own names ("OutBack").
template <>
struct EnumNames<Ease> {
  static constexpr EnumName<Ease> kNames[] = {{Ease::Linear, "Linear"},
                                              {Ease::InSine, "InSine"},
                                              {Ease::OutSine, "OutSine"},
                                              {Ease::InOutSine, "InOutSine"},
                                              {Ease::InQuad, "InQuad"},
                                              {Ease::OutQuad, "OutQuad"},
                                              {Ease::InOutQuad, "InOutQuad"},
                                              {Ease::InCubic, "InCubic"},
                                              {Ease::OutCubic, "OutCubic"},
                                              {Ease::InOutCubic, "InOutCubic"},
                                              {Ease::InQuart, "InQuart"},
                                              {Ease::OutQuart, "OutQuart"},
                                              {Ease::InOutQuart, "InOutQuart"},
                                              {Ease::InQuint, "InQuint"},
                                              {Ease::OutQuint, "OutQuint"},
                                              {Ease::InOutQuint, "InOutQuint"},
                                              {Ease::InExpo, "InExpo"},
                                              {Ease::OutExpo, "OutExpo"},
                                              {Ease::InOutExpo, "InOutExpo"},
                                              {Ease::InCirc, "InCirc"},
                                              {Ease::OutCirc, "OutCirc"},
                                              {Ease::InOutCirc, "InOutCirc"},
                                              {Ease::InElastic, "InElastic"},
                                              {Ease::OutElastic, "OutElastic"},
                                              {Ease::InOutElastic, "InOutElastic"},
                                              {Ease::InBack, "InBack"},
                                              {Ease::OutBack, "OutBack"},
                                              {Ease::InOutBack, "InOutBack"},
                                              {Ease::InBounce, "InBounce"},
                                              {Ease::OutBounce, "OutBounce"},
                                              {Ease::InOutBounce, "InOutBounce"},
                                              {Ease::Flash, "Flash"},
                                              {Ease::InFlash, "InFlash"},
                                              {Ease::OutFlash, "OutFlash"},
                                              {Ease::InOutFlash, "InOutFlash"}};
};

// Number of Ease values, for tables that walk all of them.
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutFlash) + 1;

namespace EaseCurves {

constexpr float kPiF = 3.14159265358979323846f;
// Penner's overshoot for the Back curves (about 10 % past the end).
constexpr float kBackOvershoot = 1.70158f;
// The in-out Back curve overshoots by the same proportion on each half.
constexpr float kBackOvershootInOut = kBackOvershoot * 1.525f;
// Elastic curves swing with a period of 0.3 of the duration (0.45 for in-out): turns of the
// swing per unit of their phase (10 t, or 20 t for in-out).
constexpr float kElasticTurn = 1.0f / 3.0f;
constexpr float kElasticTurnInOut = 1.0f / 4.5f;

inline float InPower(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}
inline float OutPower(float t, int n) { return 1 - InPower(1 - t, n); }
inline float InOutPower(float t, int n) {
  // Both halves, then a pick: a data-dependent branch here costs a misprediction per tween.
  const float in = InPower(2 * t, n) / 2;
  const float out = 1 - InPower(2 - 2 * t, n) / 2;
  return t < 0.5f ? in : out;
}

// The curves that swing or accelerate exponentially would call sinf and exp2f for every
// running tween; these short polynomials replace them. They are inline, cost a handful of
// multiply-adds, give the same bits on every processor (the library's results differ between
// phones), and keep each curve within 3e-6 of its exact value, far below a pixel or a visible
// alpha step.

// Adding and taking away 1.5 * 2^23 rounds a float of less than 2^22 to the nearest whole
// number, without a conversion to int and back (the sum's low mantissa bits hold that number).
constexpr float kRoundingShift = 12582912.0f;

// sin(x) for x in 0..pi/2: an odd polynomial of degree 9 fitted to the sine (error below 4e-9
// before rounding), evaluated in two halves at once rather than term after term, so that the
// curve adds few cycles of latency to a tween's step.
inline float SinQuarter(float x) {
  const float x2 = x * x;
  const float x4 = x2 * x2;
  const float low = 0.99999997659986f - 0.16666647639128f * x2;
  const float high = (0.00833289988263f - 0.00019800900769f * x2) + 2.5904936819e-6f * x4;
  return x * (low + x4 * high);
}

// cos(2 pi c) for any c of a few hundred turns at most: the whole turns are dropped, and the
// cosine of the rest r (-0.5..0.5) is the sine of a quarter turn less |r|, which lies inside
// -pi/2..pi/2 where the odd polynomial holds. No fold and no sign to put back: a select between
// two folds made the compiler work out the polynomial for both.
inline float CosTurns(float c) {
  const float r = c - ((c + kRoundingShift) - kRoundingShift);
  return SinQuarter(kPiF / 2 - 2 * kPiF * std::fabs(r));
}

// 2^x for x in -126..0 (the Expo and Elastic curves use -10..0): 2^n for the nearest whole n,
// built in the exponent bits, times 2^f for the rest f in -0.5..0.5 from a polynomial of degree
// 4 fitted to it (relative error below 3e-6; a fifth degree, below 1e-7, put one more
// multiply-add on the chain of every Expo tween's step, which waits on it). Whole x come out
// exact.
inline float Exp2NonPositive(float x) {
  const float shifted = x + kRoundingShift;
  const float f = x - (shifted - kRoundingShift);
  const float f2 = f * f;
  const float low = 1 + 0.693124184443924f * f;
  const float mid = 0.2402409927482295f + 0.055906507206324015f * f;
  // The sum's bits are those of 1.5 * 2^23 plus n; shifted into the exponent field the former
  // drop out, leaving the float 2^n.
  const uint32_t scale = (std::bit_cast<uint32_t>(shifted) + 127u) << 23;
  return (low + f2 * (mid + f2 * 0.009582841910315049f)) * std::bit_cast<float>(scale);
}

// 0 for x below 0 or NaN; a select rather than fmax, which is a library call without fast maths.
inline float AtLeastZero(float x) { return x > 0 ? x : 0.0f; }

// The Elastic curves' swing w units of phase from rest: 2^-w cos(2 pi w turn), w in 0..10.
inline float ElasticSwing(float w, float turn) { return Exp2NonPositive(-w) * CosTurns(w * turn); }

inline float OutBounce(float t) {
  // Four parabolic hops of falling height; the last one lands on 1. The hop is picked by
  // selects, not branches: a tween's progress lands in a different hop from frame to frame.
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  const float middle = t < 2.5f / d ? 2.25f / d : 2.625f / d;
  const float lift = t < 2.5f / d ? 0.9375f : 0.984375f;
  const float hopMiddle = t < 1 / d ? 0.0f : (t < 2 / d ? 1.5f / d : middle);
  const float hopLift = t < 1 / d ? 0.0f : (t < 2 / d ? 0.75f : lift);
  const float u = t - hopMiddle;
  return n * u * u + hopLift;
}

// The Flash family for t inside 0..1 and flashes inside 0..1000.
[[gnu::always_inline]] inline float FlashInRange(Ease ease, float t, int flashes) {
  const int legs = 2 * flashes + 1;
  const float x = t * static_cast<float>(legs);
  // x is not negative, so the conversion is the floor (and no library call).
  const int whole = static_cast<int>(x);
  const int leg = whole < legs ? whole : legs - 1;
  const float u = x - static_cast<float>(leg);
  float shaped = u;
  if (ease == Ease::InFlash) shaped = InPower(u, 2);
  if (ease == Ease::OutFlash) shaped = OutPower(u, 2);
  if (ease == Ease::InOutFlash) shaped = InOutPower(u, 2);
  // Even legs run towards the end value, odd legs back towards the start.
  return (leg & 1) == 0 ? shaped : 1 - shaped;
}

// The Flash family for t inside 0..1, flashes not yet clamped.
[[gnu::always_inline]] inline float Flash(Ease ease, float t, int flashes) {
  return FlashInRange(ease, t, flashes < 0 ? 0 : (flashes > 1000 ? 1000 : flashes));
}

constexpr bool IsFlash(Ease ease) {
  return ease == Ease::Flash || ease == Ease::InFlash || ease == Ease::OutFlash ||
         ease == Ease::InOutFlash;
}

// The curves for t inside 0..1. Always inline, like the rest of this block: a tween pass calls
// one for every running tween, and the call would cost as much as the simpler curves.
[[gnu::always_inline]] inline float Curve(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      // 1 - cos(x) = 2 sin^2(x / 2)
      return 2 * InPower(SinQuarter(t * kPiF / 4), 2);
    case Ease::OutSine:
      return SinQuarter(t * kPiF / 2);
    case Ease::InOutSine:
      return InPower(SinQuarter(t * kPiF / 2), 2);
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
      return Exp2NonPositive(10 * t - 10);
    case Ease::OutExpo:
      return 1 - Exp2NonPositive(-10 * t);
    case Ease::InOutExpo: {
      // Both halves, then a pick, as for the in-out powers; so for the other in-out curves.
      // Each half's power is 2^-|20 t - 10| (10 - 20 t is exactly -(20 t - 10)), so one
      // power serves both.
      const float decay = Exp2NonPositive(-std::fabs(20 * t - 10));
      const float in = decay / 2;
      const float out = (2 - decay) / 2;
      return t < 0.5f ? in : out;
    }
    case Ease::InCirc:
      return 1 - std::sqrt(AtLeastZero(1 - t * t));
    case Ease::OutCirc:
      return std::sqrt(AtLeastZero(1 - (t - 1) * (t - 1)));
    case Ease::InOutCirc: {
      // The halves are mirror images: one root, of the distance u from the nearer end.
      // (2 - 2t)^2 is exactly 4 (1 - t)^2, so each half sees the same bits as on its own.
      const float u = t < 0.5f ? t : 1 - t;
      const float root = std::sqrt(AtLeastZero(1 - 4 * u * u));
      return t < 0.5f ? (1 - root) / 2 : (root + 1) / 2;
    }
    // Each Elastic curve is a decaying cosine 2^-w cos(2 pi w / period) of the distance w
    // (in tenths of the duration, twentieths for in-out) from where it rests: Penner's sines
    // start a quarter turn off, sin(x - pi/2) = -cos(x).
    case Ease::InElastic:
      return ElasticSwing(10 - 10 * t, kElasticTurn);
    case Ease::OutElastic:
      return 1 - ElasticSwing(10 * t, kElasticTurn);
    case Ease::InOutElastic: {
      // The halves are mirror images about the middle: one swing at |20 t - 10|, and a pick
      // between it and its mirror.
      const float half = ElasticSwing(std::fabs(20 * t - 10), kElasticTurnInOut) / 2;
      return t < 0.5f ? half : 1 - half;
    }
    case Ease::InBack:
      return (kBackOvershoot + 1) * t * t * t - kBackOvershoot * t * t;
    case Ease::OutBack: {
      const float u = t - 1;
      return 1 + (kBackOvershoot + 1) * u * u * u + kBackOvershoot * u * u;
    }
    case Ease::InOutBack: {
      constexpr float c = kBackOvershootInOut;
      const float in = (2 * t) * (2 * t) * ((c + 1) * 2 * t - c) / 2;
      const float u = 2 * t - 2;
      const float out = (u * u * ((c + 1) * u + c) + 2) / 2;
      return t < 0.5f ? in : out;
    }
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce: {
      // One bounce for both halves: 1 - 2t is exactly -(2t - 1), so |2t - 1| is the argument
      // of whichever half applies.
      const float bounce = OutBounce(std::fabs(2 * t - 1));
      return t < 0.5f ? (1 - bounce) / 2 : (1 + bounce) / 2;
    }
    case Ease::Flash:
    case Ease::InFlash:
    case Ease::OutFlash:
    case Ease::InOutFlash:
      return Flash(ease, t, 1);
  }
  return t;
}

}  // namespace EaseCurves

// The eased value at progress t. t is clamped to 0..1 (NaN counts as 0). The Flash family uses
// one flash. An Ease outside the declared values eases linearly.
inline float Evaluate(Ease ease, float t) {
  // The endpoints are pinned here rather than trusted to each formula: Expo and Elastic only
  // approach them, and a tween must end exactly on its target.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  return EaseCurves::Curve(ease, t);
}

// The Flash family with a chosen number of flashes; other eases ignore `flashes`.
// A flash is one trip from the end value back to the start: with n flashes the value runs
// 0 -> 1 -> 0 -> 1 ... over 2n + 1 equal legs and so finishes at 1 (n = 1: up, back down, up
// again, each in a third of the time). Flash runs every leg linearly, InFlash eases every leg in
// (quadratic), OutFlash eases every leg out, InOutFlash both. n is clamped to 0..1000; 0 flashes
// leaves a single leg.
[[gnu::always_inline]] inline float EvaluateFlash(Ease ease, float t, int flashes) {
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  if (EaseCurves::IsFlash(ease)) return EaseCurves::Flash(ease, t, flashes);
  return EaseCurves::Curve(ease, t);
}

// EvaluateFlash for a count of flashes known to be inside 0..1000, as a tween keeps it.
[[gnu::always_inline]] inline float EvaluateFlashInRange(Ease ease, float t, int flashes) {
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  if (EaseCurves::IsFlash(ease)) return EaseCurves::FlashInRange(ease, t, flashes);
  return EaseCurves::Curve(ease, t);
}

// EvaluateFlash for a run of progress values with one ease, in place: values[i] becomes
// EvaluateFlash(ease, values[i], flashes[i]), the same bits. A tween pass eases its tweens a run
// at a time, so that each curve is one loop the compiler can spread over several tweens at once
// rather than a switch and a chain of dependent operations per tween.
void EvaluateRun(Ease ease, float* values, const int* flashes, int count);

// The Ease named `name` (case-insensitive, "OutBack"), or nullopt for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);
// The identifier of an Ease ("OutBack"); "Linear" for a value outside the declared ones, which
// is also how Evaluate treats it.
const char* EaseName(Ease ease);

}  // namespace Engine
