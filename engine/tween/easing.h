#pragma once
// Easing curves: how a tween's progress (0 at the start, 1 at the end) maps onto its value.
// Pure functions, no state. Every curve gives exactly 0 at t = 0 and exactly 1 at t = 1, so a
// tween lands on its end value bit for bit; in between, Back and Elastic curves overshoot.

#include "engine/data/enum_names.h"
#include <optional>
#include <string_view>

namespace Engine {

// Robert Penner's curves, plus the Flash family (see EvaluateFlash). Content files name them by
// these identifiers ("Linear", "InSine", "OutBack", ...).
enum class Ease {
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

// The eased value at progress t. t is clamped to 0..1 (NaN counts as 0). The Flash family uses
// one flash. An Ease outside the declared values eases linearly.
float Evaluate(Ease ease, float t);

// The Flash family with a chosen number of flashes; other eases ignore `flashes`.
// A flash is one trip from the end value back to the start: with n flashes the value runs
// 0 -> 1 -> 0 -> 1 ... over 2n + 1 equal legs and so finishes at 1 (n = 1: up, back down, up
// again, each in a third of the time). Flash runs every leg linearly, InFlash eases every leg in
// (quadratic), OutFlash eases every leg out, InOutFlash both. n is clamped to 0..1000; 0 flashes
// leaves a single leg.
float EvaluateFlash(Ease ease, float t, int flashes);

// The Ease named `name` (case-insensitive, "OutBack"), or nullopt for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);
// The identifier of an Ease ("OutBack"); "Linear" for a value outside the declared ones, which
// is also how Evaluate treats it.
const char* EaseName(Ease ease);

}  // namespace Engine
