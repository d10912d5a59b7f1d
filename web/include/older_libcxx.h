#pragma once
// The standard library Emscripten 3.1.6 ships (libc++ 13) predates a few C++20 pieces the game
// uses: std::bit_cast, floating-point to_chars / from_chars and the ranges algorithms. The
// browser build includes this file first in every source, adding just those pieces with the
// standard's meaning, so the game's code stays the same on every platform. A newer library
// has them all and this file adds nothing.

#include <charconv>
#include <version>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <type_traits>
#include <utility>

namespace std {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

namespace older_libcxx {

// Writes `text` to [first, last) or reports that it does not fit.
inline to_chars_result Put(char* first, char* last, const std::string& text) {
  if (static_cast<size_t>(last - first) < text.size()) return {last, errc::value_too_large};
  memcpy(first, text.data(), text.size());
  return {first + text.size(), errc()};
}

// The shortest "d.ddde±XX" that reads back as exactly `value` (finite, not negative).
template <class T>
std::string ShortestScientific(T value) {
  char buffer[64];
  for (int precision = 0; precision < 17; ++precision) {
    snprintf(buffer, sizeof buffer, "%.*e", precision, static_cast<double>(value));
    T back{};
    if constexpr (is_same_v<T, float>)
      back = strtof(buffer, nullptr);
    else
      back = strtod(buffer, nullptr);
    if (back == value) break;
  }
  return buffer;
}

// The same digits written without an exponent.
inline std::string Fixed(const std::string& scientific) {
  const size_t e = scientific.find('e');
  std::string digits;
  for (size_t i = 0; i < e; ++i)
    if (scientific[i] != '.') digits += scientific[i];
  const int exponent = atoi(scientific.c_str() + e + 1);
  const int count = static_cast<int>(digits.size());
  if (exponent >= count - 1)
    return digits + std::string(static_cast<size_t>(exponent - count + 1), '0');
  if (exponent >= 0)
    return digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
           digits.substr(static_cast<size_t>(exponent + 1));
  return "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
}

template <class T>
to_chars_result ToChars(char* first, char* last, T value, chars_format format) {
  std::string text;
  if (signbit(value)) text = "-";
  if (isnan(value)) return Put(first, last, text + "nan");
  if (isinf(value)) return Put(first, last, text + "inf");
  const std::string scientific = ShortestScientific(fabs(value));
  if (format == chars_format::scientific) return Put(first, last, text + scientific);
  const std::string fixed = Fixed(scientific);
  // Plain and general: the shorter of the two, fixed on a tie.
  return Put(first, last, text + (fixed.size() <= scientific.size() ? fixed : scientific));
}

template <class T>
from_chars_result FromChars(const char* first, const char* last, T& value) {
  // No leading blanks, no '+' and no hexadecimal, unlike strtod.
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (p == last || !(isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == 'i' ||
                     *p == 'I' || *p == 'n' || *p == 'N'))
    return {first, errc::invalid_argument};
  std::string text(first, last);
  if (p + 1 < last && p[0] == '0' && (p[1] == 'x' || p[1] == 'X'))
    text.resize(static_cast<size_t>(p - first) + 1);
  char* end = nullptr;
  errno = 0;
  T parsed{};
  if constexpr (is_same_v<T, float>)
    parsed = strtof(text.c_str(), &end);
  else
    parsed = strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE && (isinf(parsed) || parsed == 0)) return {stop, errc::result_out_of_range};
  value = parsed;
  return {stop, errc()};
}

}  // namespace older_libcxx

inline to_chars_result to_chars(char* first, char* last, float value) {
  return older_libcxx::ToChars(first, last, value, chars_format::general);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
  return older_libcxx::ToChars(first, last, value, chars_format::general);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
  return older_libcxx::ToChars(first, last, value, format);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
  return older_libcxx::ToChars(first, last, value, format);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
  return older_libcxx::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  return older_libcxx::FromChars(first, last, value);
}

namespace ranges {

struct FindIfFunction {
  template <class Range, class Predicate>
  constexpr auto operator()(Range&& range, Predicate predicate) const {
    auto it = std::begin(range);
    const auto end = std::end(range);
    for (; it != end; ++it)
      if (std::invoke(predicate, *it)) break;
    return it;
  }
};
inline constexpr FindIfFunction find_if{};

}  // namespace ranges
}  // namespace std

#endif
