#include "framework/utilities/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <initializer_list>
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

// Languages whose numbers are written with a decimal comma ("1,5"), by their two or three
// letter code.
constexpr std::string_view kCommaLanguages[] = {
    "af", "az", "be", "bg", "br", "bs", "ca", "cs", "cy", "da", "de", "el",  "eo",  "es",  "et",
    "eu", "fi", "fo", "fr", "fy", "gl", "hr", "hu", "hy", "id", "is", "it",  "ka",  "kk",  "ky",
    "lb", "lt", "lv", "mk", "nb", "nl", "nn", "no", "oc", "pl", "pt", "rm",  "ro",  "ru",  "sk",
    "sl", "sq", "sr", "sv", "tg", "tk", "tr", "tt", "uk", "uz", "vi", "ast", "csb", "fur", "hsb",
};
// Countries where a comma language still writes a decimal point.
constexpr std::string_view kPointRegions[] = {
    "de_CH", "de_LI", "it_CH", "es_DO", "es_GT", "es_HN", "es_MX",
    "es_NI", "es_PA", "es_PE", "es_PR", "es_SV", "es_US",
};

bool IsAsciiAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsRegion(std::string_view part) {
  return (part.size() == 2 && IsAsciiAlpha(part[0]) && IsAsciiAlpha(part[1])) ||
         (part.size() == 3 && IsAsciiDigit(part[0]) && IsAsciiDigit(part[1]) &&
          IsAsciiDigit(part[2]));
}

// Reads the language and the region of a locale name. A POSIX name is language[_REGION] before
// an optional codeset and modifier ("de_DE.UTF-8@euro"); anything else there is a locale the C
// library would not know, so it reads as unreadable. A language tag ("de-Latn-DE") may carry a
// script and variants besides; the region is its two-letter (or three-digit) subtag.
bool SplitLocaleName(std::string_view name, std::string& language, std::string& region) {
  name = name.substr(0, name.find_first_of(".@"));
  const bool posix = name.find('-') == std::string_view::npos;
  const std::size_t languageEnd = std::min(name.find_first_of(posix ? "_" : "-"), name.size());
  const std::string_view languagePart = name.substr(0, languageEnd);
  if (languagePart.size() < 2 || languagePart.size() > 3) return false;
  language.clear();
  region.clear();
  for (char c : languagePart) {
    if (!IsAsciiAlpha(c)) return false;
    language.push_back(static_cast<char>(c | 0x20));
  }
  std::string_view rest =
      languageEnd < name.size() ? name.substr(languageEnd + 1) : std::string_view{};
  if (posix) {
    if (languageEnd == name.size()) return true;
    if (!IsRegion(rest)) return false;
    region = rest;
  } else {
    while (!rest.empty() || languageEnd < name.size()) {
      const std::size_t end = std::min(rest.find('-'), rest.size());
      const std::string_view part = rest.substr(0, end);
      if (part.empty() || part.size() > 8) return false;
      for (char c : part)
        if (!IsAsciiAlpha(c) && !IsAsciiDigit(c)) return false;
      if (region.empty() && IsRegion(part)) region = part;
      if (end == rest.size()) break;
      rest.remove_prefix(end + 1);
    }
  }
  for (char& c : region)
    if (IsAsciiAlpha(c)) c = static_cast<char>(c & ~0x20);
  return true;
}

}  // namespace

NumberFormat NumberFormat::ForLocaleName(std::string_view name) {
  std::string language;
  std::string region;
  if (!SplitLocaleName(name, language, region)) return NumberFormat{};
  const std::string languageRegion = language + "_" + region;
  for (std::string_view pointRegion : kPointRegions)
    if (pointRegion == languageRegion) return NumberFormat{};
  for (std::string_view comma : kCommaLanguages)
    if (comma == language) return NumberFormat{','};
  return NumberFormat{};
}

NumberFormat NumberFormat::FromEnvironment() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return ForLocaleName(value);
  }
  return NumberFormat{};
}

const NumberFormat& NumberFormat::Current() { return CurrentFormat(); }

void NumberFormat::SetCurrent(const NumberFormat& format) { CurrentFormat() = format; }

std::string NumberFormat::General(float value) const {
  return FormatGeneral(value, 7, decimalSeparator);
}

std::string NumberFormat::General(double value) const {
  return FormatGeneral(value, 15, decimalSeparator);
}

}  // namespace GameAssets::Scripts
