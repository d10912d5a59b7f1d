#include "framework/utilities/game_func.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"

namespace GameAssets::Scripts {
namespace {

constexpr std::array<std::string_view, GameFunc::kNumberSuffixCount> kSuffixNames = {
    "",   "K",  "M",  "B",  "T",  "Q",  "AA", "AB", "AC", "AD", "AE", "AF", "AG", "AH", "AI",
    "AJ", "AK", "AL", "AM", "AN", "AO", "AP", "AQ", "AR", "AS", "AT", "AU", "AV", "AW", "AX",
    "AY", "AZ", "BA", "BB", "BC", "BD", "BE", "BF", "BG", "BH", "BI", "BJ", "BK", "BL", "BM",
    "BN", "BO", "BP", "BQ", "BR", "BS", "BT", "BU", "BV", "BW", "BX", "BY", "BZ"};

// Halves go to the even neighbour, independent of the floating-point rounding mode.
double RoundToEven(double x) {
  const double below = std::floor(x);
  const double fraction = x - below;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0)) return below + 1.0;
  return below;
}

// x rounded to the given count of decimals, halves to even. From 1e16 on a double has no fractional
// digits left to round, and scaling it could only add error, so it is returned as it is.
double RoundDecimals(double x, int digits) {
  static constexpr std::array<double, 16> kPowers = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  if (!(std::fabs(x) < 1e16)) return x;
  const double power = kPowers[static_cast<std::size_t>(std::clamp(digits, 0, 15))];
  return RoundToEven(x * power) / power;
}

// ---- Lenient number reading ---------------------------------------------------------------

enum Style : unsigned {
  kLeadingWhite = 1u << 0,
  kTrailingWhite = 1u << 1,
  kLeadingSign = 1u << 2,
  kTrailingSign = 1u << 3,
  kParentheses = 1u << 4,
  kDecimalPoint = 1u << 5,
  kThousands = 1u << 6,
  kExponent = 1u << 7,
  kCurrency = 1u << 8,
};
constexpr unsigned kAnyStyle = kLeadingWhite | kTrailingWhite | kLeadingSign | kTrailingSign |
                               kParentheses | kDecimalPoint | kThousands | kExponent | kCurrency;
constexpr unsigned kFloatStyle =
    kLeadingWhite | kTrailingWhite | kLeadingSign | kDecimalPoint | kThousands | kExponent;

// The generic currency sign of the language-neutral format, in UTF-8.
constexpr std::string_view kCurrencySign = "\u00A4";

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) {
      return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// A number taken apart: sign, mantissa digits with at most one '.', decimal exponent.
struct NumberParts {
  bool negative = false;
  std::string mantissa;
  long long exponent = 0;
};

std::optional<NumberParts> Split(std::string_view s, unsigned style) {
  NumberParts parts;
  std::size_t i = 0;
  const std::size_t n = s.size();
  bool sign = false, parentheses = false, currency = false;

  while (i < n) {
    const char c = s[i];
    // After a sign, spaces are only allowed once a currency sign has been seen ("¤ 5", "-¤ 5").
    if (IsWhite(c) && (style & kLeadingWhite) && (!sign || currency)) {
      ++i;
    } else if (!sign && (style & kLeadingSign) && (c == '+' || c == '-')) {
      sign = true;
      parts.negative = c == '-';
      ++i;
    } else if (!sign && (style & kParentheses) && c == '(') {
      sign = parentheses = true;
      parts.negative = true;
      ++i;
    } else if (!currency && (style & kCurrency) && s.substr(i).starts_with(kCurrencySign)) {
      currency = true;
      i += kCurrencySign.size();
    } else {
      break;
    }
  }

  bool anyDigit = false, decimal = false;
  while (i < n) {
    const char c = s[i];
    if (IsDigit(c)) {
      anyDigit = true;
      parts.mantissa.push_back(c);
      ++i;
    } else if (!decimal && (style & kDecimalPoint) && c == '.') {
      decimal = true;
      parts.mantissa.push_back('.');
      ++i;
    } else if (anyDigit && !decimal && (style & kThousands) && c == ',') {
      ++i;  // group separators are not checked for their spacing
    } else {
      break;
    }
  }
  if (!anyDigit) return std::nullopt;

  if ((style & kExponent) && i < n && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    bool exponentNegative = false;
    if (j < n && (s[j] == '+' || s[j] == '-')) exponentNegative = s[j++] == '-';
    if (j < n && IsDigit(s[j])) {
      long long value = 0;
      // Held far beyond any double's range, so that a long run of digits cannot overflow.
      for (; j < n && IsDigit(s[j]); ++j) value = std::min(value * 10 + (s[j] - '0'), 1000000000LL);
      parts.exponent = exponentNegative ? -value : value;
      i = j;
    }
    // Without digits the 'e' is not part of the number and is judged as trailing text.
  }

  while (i < n) {
    const char c = s[i];
    if (IsWhite(c) && (style & kTrailingWhite)) {
      ++i;
    } else if (!sign && (style & kTrailingSign) && (c == '+' || c == '-')) {
      sign = true;
      parts.negative = c == '-';
      ++i;
    } else if (parentheses && c == ')') {
      parentheses = false;
      ++i;
    } else if (!currency && (style & kCurrency) && s.substr(i).starts_with(kCurrencySign)) {
      currency = true;
      i += kCurrencySign.size();
    } else {
      return std::nullopt;
    }
  }
  if (parentheses) return std::nullopt;
  return parts;
}

// "NaN" and "Infinity" in any case, with an optional sign, inside optional spaces.
template <class F>
std::optional<F> ParseNamedValue(std::string_view s) {
  while (!s.empty() && IsWhite(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsWhite(s.back())) s.remove_suffix(1);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (EqualsIgnoreCase(s, "infinity"))
    return negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
  if (EqualsIgnoreCase(s, "nan")) return std::numeric_limits<F>::quiet_NaN();
  return std::nullopt;
}

template <class F>
std::optional<F> ParseNumber(std::string_view s, unsigned style) {
  const std::optional<NumberParts> parts = Split(s, style);
  if (!parts) return ParseNamedValue<F>(s);

  const std::string text = parts->mantissa + "e" + std::to_string(parts->exponent);
  F value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc::result_out_of_range) {
    // Too large or too small: which one follows from where the first significant digit sits
    // relative to the decimal point ("123.4" three places before it, "0.0012" two zeros after).
    const std::string& m = parts->mantissa;
    const std::size_t point = std::min(m.find('.'), m.size());
    const std::size_t first = m.find_first_not_of("0.");
    long long scale = 0;
    if (first != std::string::npos)
      scale = first < point ? static_cast<long long>(point - first)
                            : -static_cast<long long>(first - point - 1);
    value = scale + parts->exponent > 0 ? std::numeric_limits<F>::infinity() : F{0};
  } else if (ec != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return parts->negative ? -value : value;
}

}  // namespace

std::string_view GameFunc::SuffixName(NumberSuffix suffix) {
  const auto index = static_cast<int32_t>(suffix);
  if (index < 0 || index >= kNumberSuffixCount) return {};
  return kSuffixNames[static_cast<std::size_t>(index)];
}

std::string GameFunc::FormatCurrency(float value, int decimalPlaces, const NumberFormat& format) {
  // Rounded in double from the exact float: in float arithmetic 0.35f * 10 would already round
  // up to 3.5 and the amount would read 0.4 instead of 0.3.
  const auto v = static_cast<float>(RoundDecimals(static_cast<double>(value), 1));
  if (!(v > 999.0f)) return format.General(v);
  // No magnitude suffix describes an unbounded amount.
  if (std::isinf(v)) return format.General(v);

  std::string result = format.General(v);
  for (int a = 0; a < kNumberSuffixCount; ++a) {
    const double magnitude = std::pow(10.0, 3.0 * a);
    // Magnitudes only grow, so once one exceeds the amount (or the double range) none fits.
    if (!std::isfinite(magnitude) || !(static_cast<double>(v) >= magnitude)) break;
    result = format.General(RoundDecimals(static_cast<double>(v) / magnitude, decimalPlaces));
    result += kSuffixNames[static_cast<std::size_t>(a)];
  }
  return result;
}

float GameFunc::Remap(float a1, float b1, float a2, float b2, float value) {
  const float t = a1 == b1 ? 0.0f : Engine::Clamp01((value - a1) / (b1 - a1));
  return a2 + (b2 - a2) * t;
}

Engine::Vector3 GameFunc::QuadraticBezierPoint(const Engine::Vector3& startPoint,
                                               const Engine::Vector3& endPoint,
                                               const Engine::Vector3& vertexPoint, float t) {
  const float u = 1.0f - t;
  return startPoint * (u * u) + vertexPoint * (2.0f * u * t) + endPoint * (t * t);
}

float GameFunc::Calc0360(const Engine::Vector3& forward, float offset) {
  float angle = std::atan2(forward.z, forward.y) * 57.29578f - offset;
  if (angle > 180.0f) angle -= 360.0f;
  if (angle < 0.0f) angle += 360.0f;
  return angle;
}

float GameFunc::ClampAngle(float angle) {
  if (!std::isfinite(angle)) return std::numeric_limits<float>::quiet_NaN();
  // Whole turns come off in one step rather than a loop: for a huge angle adding 360 in float
  // changes nothing and a loop would never end.
  if (angle > 360.0f) return static_cast<float>(std::fmod(static_cast<double>(angle), 360.0));
  if (angle < 0.0f) {
    const double folded = std::fmod(static_cast<double>(angle), 360.0);
    return static_cast<float>(folded < 0.0 ? folded + 360.0 : 0.0);
  }
  return angle;
}

float GameFunc::ClampAngle(float angle, float min, float max) {
  if (angle > 180.0f) angle -= 360.0f;
  angle = Engine::Clamp(angle, min, max);
  if (angle < 0.0f) angle += 360.0f;
  return angle;
}

bool GameFunc::IsBetweenRange(float thisValue, float value1, float value2) {
  return thisValue >= std::min(value1, value2) && thisValue <= std::max(value1, value2);
}

Engine::Vector3 GameFunc::RandomPointInBounds(const Engine::Vector3& boundsMin,
                                              const Engine::Vector3& boundsMax, std::mt19937& rng) {
  return Framework::Utilities::RandomExtensions::RandomVector(boundsMin, boundsMax, rng);
}

Engine::Vector3 GameFunc::RandomPointInBounds(const Engine::Vector3& boundsMin,
                                              const Engine::Vector3& boundsMax) {
  std::mt19937 rng = Framework::Utilities::RandomExtensions::NewGenerator();
  return RandomPointInBounds(boundsMin, boundsMax, rng);
}

float GameFunc::AngleDir(const Engine::Vector3& fwd, const Engine::Vector3& targetDir,
                         const Engine::Vector3& up) {
  const float direction = glm::dot(glm::cross(fwd, targetDir), up);
  if (direction > 0.0f) return 1.0f;
  if (direction < 0.0f) return -1.0f;
  return 0.0f;
}

std::optional<float> GameFunc::GetFloat(std::string_view value) {
  if (const std::optional<float> parsed = ParseNumber<float>(value, kAnyStyle)) return parsed;
  const std::optional<double> wide = GetDouble(value);
  if (!wide) return std::nullopt;
  if (const std::optional<float> narrow = Engine::NarrowToFloat(*wide)) return narrow;
  return *wide > 0 ? std::numeric_limits<float>::infinity()
                   : -std::numeric_limits<float>::infinity();
}

std::optional<double> GameFunc::GetDouble(std::string_view value) {
  return ParseNumber<double>(value, kFloatStyle);
}

float GameFunc::QuarterValue(float value) {
  // Quarters of a float are exact in double, so only the final rounding is a rounding.
  return static_cast<float>(RoundToEven(static_cast<double>(value) * 4.0) / 4.0);
}

float GameFunc::GetAngle(const Engine::Vector2& direction) {
  const float angle = std::acos(Engine::Clamp(direction.y, -1.0f, 1.0f)) * Engine::kRad2Deg;
  return direction.x < 0.0f ? 360.0f - angle : angle;
}

Engine::Vector3 GameFunc::GetVertexWorldPosition(const Engine::Vector3& vertex,
                                                 const Engine::Transform& owner) {
  return Engine::Vector3(owner.LocalToWorldMatrix() * Engine::Vector4(vertex, 1.0f));
}

void GameFunc::SetLayerRecursively(Engine::SceneObject& obj, int layer) {
  // An explicit stack: a deep hierarchy must not be able to exhaust the call stack.
  std::vector<Engine::SceneObject*> pending{&obj};
  while (!pending.empty()) {
    Engine::SceneObject* current = pending.back();
    pending.pop_back();
    current->SetLayer(layer);
    const Engine::Transform& transform = current->GetTransform();
    // Pushed last child first so that the first child is visited next.
    for (int i = transform.ChildCount() - 1; i >= 0; --i)
      if (Engine::Transform* child = transform.GetChild(i))
        pending.push_back(&child->GetSceneObject());
  }
}

double GameFunc::StupidArithmeticalGymnastics(double dividend, double divisor) {
  if (divisor == 0.0) return 0.0;
  const double percentage = dividend / divisor * 100.0;
  if (!(std::fabs(percentage) <= static_cast<double>(std::numeric_limits<float>::max())))
    return 0.0;
  return std::floor(static_cast<double>(static_cast<float>(percentage)));
}

}  // namespace GameAssets::Scripts
