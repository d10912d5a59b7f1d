#pragma once
// GameFunc: the stateless helpers every room of the game leans on — money texts with
// magnitude suffixes, range remapping, the quadratic Bézier arc that crates, balls and planks
// fly along, angle folding, lenient number parsing and a few generic array helpers.

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "framework/utilities/number_format.h"
#include "framework/utilities/random_extensions.h"

namespace Engine {
class SceneObject;
class Transform;
}  // namespace Engine

namespace GameAssets::Scripts {

// The declared members of an enumeration, for GameFunc::RandomEnumValue. C++ cannot list an
// enumeration's members, so an enumeration drawn at random brings its own
// `template <> struct EnumMembers<E>` with `static constexpr std::array<E, N> values`, the
// members in declaration order.
template <typename T>
struct EnumMembers;

class GameFunc {
 public:
  // Money magnitudes: a member's value a stands for 10^(3a) and its name is the suffix printed
  // after the amount. P is the plain number and prints no suffix.
  enum class NumberSuffix : int32_t {
    // clang-format off
    P, K, M, B, T, Q,
    AA, AB, AC, AD, AE, AF, AG, AH, AI, AJ, AK, AL, AM,
    AN, AO, AP, AQ, AR, AS, AT, AU, AV, AW, AX, AY, AZ,
    BA, BB, BC, BD, BE, BF, BG, BH, BI, BJ, BK, BL, BM,
    BN, BO, BP, BQ, BR, BS, BT, BU, BV, BW, BX, BY, BZ
    // clang-format on
  };
  static constexpr int kNumberSuffixCount = 58;

  // The suffix a member prints: "" for P and for a value outside the enumeration.
  static std::string_view SuffixName(NumberSuffix suffix);

  // The money text of an amount. The amount is first rounded to one decimal (halves to the even
  // neighbour) as a float; up to 999, and for every negative amount, that float is printed
  // plainly. Above 999 the amount is divided by the largest 10^(3a) not above it and rounded to
  // decimalPlaces digits (halves to even, 0..15; other counts are held at those ends), then the
  // suffix is added: 1234.56 -> "1.235K", 1500000 -> "1.5M", 999999.9 -> "1000K" (no carry
  // into the next suffix). NaN and the infinities print "NaN", "Infinity", "-Infinity".
  // Digits use `format`'s decimal separator.
  static std::string FormatCurrency(float value, int decimalPlaces,
                                    const NumberFormat& format = NumberFormat::Current());

  // Maps value from the range a1..b1 onto a2..b2, holding it at the ends of a2..b2 when it lies
  // outside a1..b1. An empty source range (a1 == b1) maps everything to a2.
  static float Remap(float a1, float b1, float a2, float b2, float value);

  // The point at t on the quadratic Bézier arc from startPoint to endPoint with vertexPoint as
  // its control point. t is not clamped: outside 0..1 the arc is extended.
  static Engine::Vector3 QuadraticBezierPoint(const Engine::Vector3& startPoint,
                                              const Engine::Vector3& endPoint,
                                              const Engine::Vector3& vertexPoint, float t);

  // The angle in degrees of forward in the Y–Z plane, atan2(z, y), minus offset, then folded:
  // above 180 loses a turn, and a result then below 0 gains one.
  static float Calc0360(const Engine::Vector3& forward, float offset);

  // Brings an angle in degrees into 0..360 by whole turns: above 360 loses all the turns it
  // holds (720 -> 0, while 360 stays 360); a negative angle gains turns until it is no longer
  // negative. A NaN or infinite angle yields NaN.
  static float ClampAngle(float angle);
  // Reads an angle above 180 as negative, clamps it into min..max, and turns a result below
  // 0 back into 0..360 (270 with -45..45 gives 315).
  static float ClampAngle(float angle, float min, float max);

  // True when thisValue lies between the two bounds, in either order, bounds included.
  static bool IsBetweenRange(float thisValue, float value1, float value2);

  // A point whose x, y and z are each drawn uniformly between the box's minimum and maximum.
  static Engine::Vector3 RandomPointInBounds(const Engine::Vector3& boundsMin,
                                             const Engine::Vector3& boundsMax, std::mt19937& rng);
  static Engine::Vector3 RandomPointInBounds(const Engine::Vector3& boundsMin,
                                             const Engine::Vector3& boundsMax);

  // Which side of fwd targetDir lies on, seen along up: 1, -1, or 0 when straight ahead,
  // behind, or along up.
  static float AngleDir(const Engine::Vector3& fwd, const Engine::Vector3& targetDir,
                        const Engine::Vector3& up);

  // Reads a number written in any style of the language-neutral format: surrounding spaces,
  // a leading or trailing sign, parentheses for negative, "," group separators before the
  // decimal point, an exponent, the generic currency sign "¤", and "NaN" / "Infinity" in any
  // case. Falls back to GetDouble. Text that is not a number yields no value; a number beyond
  // the float range reads as an infinity.
  static std::optional<float> GetFloat(std::string_view value);
  // Reads a double with "." as decimal separator and "," as group separator: spaces around it,
  // a leading sign and an exponent are allowed; parentheses, trailing signs and currency signs
  // are not. Text that is not a number yields no value; a number beyond the double range reads
  // as an infinity, one too small for it as zero.
  static std::optional<double> GetDouble(std::string_view value);

  // The nearest multiple of 0.25; exactly halfway, the one with an even count of quarters
  // (0.125 -> 0, 0.375 -> 0.5).
  static float QuarterValue(float value);

  // The heading in degrees, 0..360 clockwise from +Y, of a 2D unit direction: acos(y), or 360
  // minus that when x is negative. y is held in -1..1 so that rounding cannot yield NaN.
  static float GetAngle(const Engine::Vector2& direction);

  // A point given in owner's local space, in world space.
  static Engine::Vector3 GetVertexWorldPosition(const Engine::Vector3& vertex,
                                                const Engine::Transform& owner);

  // Sets the layer of obj and then, depth first in child order, of every descendant.
  static void SetLayerRecursively(Engine::SceneObject& obj, int layer);

  // The whole percentage dividend / divisor * 100, rounded down (1 of 3 -> 33, -1 of 3 -> -34).
  // The quotient goes through a float before it is rounded, which absorbs the last-digit error
  // of binary arithmetic (0.57 of 1 is 57, not 56). A zero divisor, or a quotient no float can
  // hold, yields 0.
  static double StupidArithmeticalGymnastics(double dividend, double divisor);

  // The index of the first element equal to item, or -1 when there is none (also past the
  // largest int index).
  template <std::ranges::input_range R, typename T>
  static int FindIndex(const R& array, const T& item) {
    int index = 0;
    for (const auto& element : array) {
      if (element == item) return index;
      if (index == INT_MAX) break;
      ++index;
    }
    return -1;
  }

  // One new array holding the elements of all the given arrays, array after array, in order.
  template <std::ranges::input_range R>
  static auto ConcatArrays(const R& list) {
    std::vector<std::ranges::range_value_t<std::ranges::range_value_t<R>>> all;
    for (const auto& array : list)
      all.insert(all.end(), std::ranges::begin(array), std::ranges::end(array));
    return all;
  }

  // One of the members listed in EnumMembers<T>, each with equal chance; T{} when it lists none.
  template <typename T>
  static T RandomEnumValue(std::mt19937& rng) {
    const auto& members = EnumMembers<T>::values;
    if (members.empty()) return T{};
    std::uniform_int_distribution<std::size_t> pick(0, members.size() - 1);
    return members[pick(rng)];
  }
  template <typename T>
  static T RandomEnumValue() {
    std::mt19937 rng = Framework::Utilities::RandomExtensions::NewGenerator();
    return RandomEnumValue<T>(rng);
  }
};

template <>
struct EnumMembers<GameFunc::NumberSuffix> {
  static constexpr std::array<GameFunc::NumberSuffix, GameFunc::kNumberSuffixCount> values = [] {
    std::array<GameFunc::NumberSuffix, GameFunc::kNumberSuffixCount> all{};
    for (int i = 0; i < GameFunc::kNumberSuffixCount; ++i)
      all[static_cast<std::size_t>(i)] = static_cast<GameFunc::NumberSuffix>(i);
    return all;
  }();
};

}  // namespace GameAssets::Scripts
