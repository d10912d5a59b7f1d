#include "framework/utilities/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace GameAssets::Scripts {
namespace {

NumberFormat& CurrentFormat() {
  static NumberFormat format;
  return format;
}

// Shortest round-trip digits of a finite, non-zero magnitude in the form d.ddde±x, split into
// the digit string and the decimal exponent of its first digit.
template <class F>
bool ShortestDigits(F magnitude, std::string& digits, int& exponent) {
  char buffer[64];
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
  if (ec != std::errc()) return false;
  const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  const std::size_t e = text.find('e');
  if (e == std::string_view::npos) return false;
  digits.clear();
  for (char c : text.substr(0, e))
    if (c != '.') digits.push_back(c);
  const std::string_view exponentText = text.substr(e + 1);
  const bool negative = !exponentText.empty() && exponentText.front() == '-';
  int value = 0;
  for (char c : exponentText)
    if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
  exponent = negative ? -value : value;
  return true;
}

// The layout of the platform's general numeric format: fixed digits while the number's
// integer part fits in `precision` places (or in its own digit count, so that 16777216 is
// not turned into 1.6777216E+07) and it is not smaller than 0.0001; otherwise
// mantissa, 'E', sign and an exponent of at least two digits.
template <class F>
std::string FormatGeneral(F value, int precision, char separator) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return "0";

  std::string digits;
  int exponent = 0;
  if (!ShortestDigits(std::fabs(value), digits, exponent)) return "0";

  std::string out;
  if (value < 0) out.push_back('-');
  const int digitCount = static_cast<int>(digits.size());
  const int scale = exponent + 1;  // places before the separator
  if (scale > std::max(digitCount, precision) || scale < -3) {
    out.push_back(digits.front());
    if (digitCount > 1) {
      out.push_back(separator);
      out.append(digits, 1, std::string::npos);
    }
    out.push_back('E');
    out.push_back(exponent < 0 ? '-' : '+');
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) out.push_back('0');
    out += std::to_string(magnitude);
    return out;
  }
  if (scale <= 0) {
    out.push_back('0');
    out.push_back(separator);
    out.append(static_cast<std::size_t>(-scale), '0');
    out += digits;
  } else if (scale >= digitCount) {
    out += digits;
    out.append(static_cast<std::size_t>(scale - digitCount), '0');
  } else {
    out.append(digits, 0, static_cast<std::size_t>(scale));
    out.push_back(separator);
    out.append(digits, static_cast<std::size_t>(scale), std::string::npos);
  }
  return out;
}

}  // namespace

const NumberFormat& NumberFormat::Current() { return CurrentFormat(); }

void NumberFormat::SetCurrent(const NumberFormat& format) { CurrentFormat() = format; }

std::string NumberFormat::General(float value) const {
  return FormatGeneral(value, 7, decimalSeparator);
}

std::string NumberFormat::General(double value) const {
  return FormatGeneral(value, 15, decimalSeparator);
}

}  // namespace GameAssets::Scripts
