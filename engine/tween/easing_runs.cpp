// The curves a run at a time (EvaluateRun), for the tween pass. Built with
// -fno-trapping-math and -fno-math-errno (see CMakeLists.txt): without them GCC keeps the
// comparisons that pick a curve's half or pin its ends as branches and every square root as a
// call that may set errno, and either stops a loop from being vectorised. The game reads no
// floating-point flags and the Circ curves take no root of a negative number, so the values are
// the same bits as Evaluate's.

#include <array>
#include <cstddef>
#include <utility>

#include "engine/tween/easing.h"

namespace Engine {
namespace {

// One ease over a run: the selects pin the ends exactly as EvaluateFlash does, and the curve is
// worked out on a progress inside 0..1 for every entry, so that a NaN or a far-off value never
// reaches the flash's whole-leg conversion.
template <Ease E>
void EaseRun(float* values, const int* flashes, int count) {
  for (int i = 0; i < count; ++i) {
    const float t = values[i];
    const bool started = t > 0;
    const bool unfinished = t < 1;
    const float inside = (started & unfinished) ? t : 0.0f;
    float eased;
    if constexpr (EaseCurves::IsFlash(E)) {
      eased = EaseCurves::Flash(E, inside, flashes[i]);
    } else {
      eased = EaseCurves::Curve(E, inside);
    }
    const float pinned = unfinished ? eased : 1.0f;
    values[i] = started ? pinned : 0.0f;
  }
}

using RunOfOneEase = void (*)(float*, const int*, int);

template <int... I>
constexpr std::array<RunOfOneEase, sizeof...(I)> MakeRunTable(std::integer_sequence<int, I...>) {
  return {&EaseRun<static_cast<Ease>(I)>...};
}

constexpr std::array<RunOfOneEase, kEaseCount> kEaseRuns =
    MakeRunTable(std::make_integer_sequence<int, kEaseCount>{});

}  // namespace

void EvaluateRun(Ease ease, float* values, const int* flashes, int count) {
  const int i = static_cast<int>(ease);
  // An Ease outside the declared values eases linearly, as in Evaluate.
  kEaseRuns[static_cast<size_t>(i >= 0 && i < kEaseCount ? i : 0)](values, flashes, count);
}

}  // namespace Engine
