#pragma once
// NumberFormat: how plain numbers read on screen. The game prints numbers in one fixed,
// language-neutral style, except that the decimal separator follows the device's language
// (a player in Germany reads "1,5M"), so that one character is all a format carries.

#include <string>
#include <string_view>

namespace GameAssets::Scripts {

class NumberFormat {
 public:
  // The character between the whole and the fractional digits.
  char decimalSeparator = '.';

  // The format of the device's language: '.' until the platform layer sets another at start-up.
  // The returned reference stays valid for the whole run; SetCurrent changes what it reads.
  static const NumberFormat& Current();
  static void SetCurrent(const NumberFormat& format);

  // The format a language asks for, named either as a POSIX locale ("de_DE.UTF-8",
  // "fr_FR@euro", "C") or as a language tag the way a browser reports it ("de-DE", "pt-BR").
  // Languages that write a decimal comma get ','; every other language, "C", "POSIX", an empty
  // and an unreadable name get '.'.
  static NumberFormat ForLocaleName(std::string_view name);
  // The format of the language the process's environment names for numbers: LC_ALL, else
  // LC_NUMERIC, else LANG, the first one set and not empty, as the C library would pick it.
  // Only the variables are read; the process's own locale stays "C", because content and save
  // files are parsed with '.'.
  static NumberFormat FromEnvironment();

  // The general number text of a float: the fewest significant digits that read back as exactly
  // this float, no group separators, no trailing zeros. Magnitudes whose digits would need more
  // than 7 places before the separator, and magnitudes below 0.0001, are written with an
  // exponent ("1E+08", "1.5E-05"). NaN and the infinities read "NaN", "Infinity" and
  // "-Infinity"; negative zero reads "0", because a money text must never show "-0".
  std::string General(float value) const;
  // The same for a double, with the shortest text that reads back as this double and the
  // exponent form from 15 places before the separator on.
  std::string General(double value) const;
};

}  // namespace GameAssets::Scripts
