/*
 * Pins down the text NumberFormat gives for floats and doubles, and how a locale name or the
 * environment picks its decimal separator. The current format is process-wide state, so tests that
 * replace it set it again before they end. The environment tests go through LC_ALL, LC_NUMERIC and
 * LANG, which LocaleEnvironment restores afterwards.
 */
#include "framework/utilities/number_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "framework/utilities/game_func.h"

namespace GameAssets::Scripts {
namespace {

// Small values stay fixed down to 0.0001, while 1.5e-5 takes an exponent, written with a sign and
// two digits. Negative zero loses its sign, and NaN and the infinities come out as words.
TEST(NumberFormatTest, FloatReadsAsItsShortestDigitsWithAnExponentOnlyAtTheExtremes) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {0.1f, "0.1"},          // not 0.100000001
      {123.456f, "123.456"},  //
      {-2.5f, "-2.5"},
      {16777216.0f, "16777216"},  // eight digits of its own: still fixed
      {1e7f, "1E+07"},            // one digit but eight places
      {-1e8f, "-1E+08"},
      {3.4028235e38f, "3.4028235E+38"},
      {0.0001f, "0.0001"},
      {1.5e-5f, "1.5E-05"},
      {-0.0f, "0"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
      {std::numeric_limits<float>::infinity(), "Infinity"},
      {-std::numeric_limits<float>::infinity(), "-Infinity"},
  };
  const NumberFormat format;
  for (const Case& c : cases) EXPECT_EQ(format.General(c.value), c.text) << c.text;
}

// The argument's type picks the overload, and the limits differ: a 15-digit double stays fixed and
// 1e15 takes an exponent, where a float already does so at 1e7.
TEST(NumberFormatTest, DoubleUsesTheDoublesOwnDigitsAndLaterExponent) {
  const NumberFormat format;
  EXPECT_EQ(format.General(0.1), "0.1");
  EXPECT_EQ(format.General(1.234599975585938), "1.234599975585938");
  EXPECT_EQ(format.General(123456789012345.0), "123456789012345");
  EXPECT_EQ(format.General(1e15), "1E+15");
  EXPECT_EQ(format.General(1e-300), "1E-300");
}

TEST(NumberFormatTest, DecimalSeparatorReplacesThePointEverywhere) {
  const NumberFormat comma{','};
  EXPECT_EQ(comma.General(1.5f), "1,5");
  EXPECT_EQ(comma.General(0.0001f), "0,0001");
  EXPECT_EQ(comma.General(1.5e-5f), "1,5E-05");
  EXPECT_EQ(comma.General(1.25), "1,25");
  EXPECT_EQ(comma.General(1000.0f), "1000");  // never a group separator
}

TEST(NumberFormatTest, SetCurrentChangesWhatCurrentReads) {
  const NumberFormat saved = NumberFormat::Current();
  EXPECT_EQ(NumberFormat().decimalSeparator, '.');
  NumberFormat::SetCurrent(NumberFormat{','});
  EXPECT_EQ(NumberFormat::Current().decimalSeparator, ',');
  NumberFormat::SetCurrent(saved);
  EXPECT_EQ(NumberFormat::Current().decimalSeparator, saved.decimalSeparator);
}

// Language and region count together: de_DE takes a comma, de_CH a point. Either joiner, a script
// part as in de-Latn-AT, upper case and a trailing codeset or modifier are accepted. A malformed
// name such as de_DE_x or de- falls back to the point rather than using its first part.
TEST(NumberFormatTest, LocaleNamesPickTheirLanguagesSeparator) {
  struct Case {
    const char* name;
    char separator;
  };
  const Case cases[] = {
      {"de_DE.UTF-8", ','},
      {"en_US.UTF-8", '.'},
      {"fr_FR", ','},
      {"fr_FR@euro", ','},
      {"pt-BR", ','},
      {"de-Latn-AT", ','},
      {"RU", ','},
      {"ast_ES.UTF-8", ','},
      {"ja_JP.eucJP", '.'},
      {"en", '.'},
      {"de_CH.UTF-8", '.'},
      {"es-MX", '.'},
      {"es_ES", ','},
      {"C", '.'},
      {"C.UTF-8", '.'},
      {"POSIX", '.'},
      {"", '.'},
      {"x", '.'},
      {"d3_DE", '.'},
      {"_DE", '.'},
      {"de_such_LOCALE", '.'},
      {"de-", '.'},
      {"de_DE_x", '.'},
      {"de--DE", '.'},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NumberFormat::ForLocaleName(c.name).decimalSeparator, c.separator) << c.name;
}

// Sets the locale variables for one test and puts the old values back.
class LocaleEnvironment {
 public:
  // The values are copied into strings because setenv may invalidate what getenv returned. An
  // unset variable leaves its slot empty, so the destructor unsets it again instead of setting it
  // to an empty string.
  LocaleEnvironment() {
    for (int i = 0; i < 3; ++i)
      if (const char* v = std::getenv(kNames[i])) saved_[i] = v;
  }
  ~LocaleEnvironment() {
    for (int i = 0; i < 3; ++i) Set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
  }
  static void Set(const char* name, const char* value) {
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  static constexpr const char* kNames[3] = {"LC_ALL", "LC_NUMERIC", "LANG"};

 private:
  std::optional<std::string> saved_[3];
};

// The first non-empty variable of LC_ALL, LC_NUMERIC and LANG decides: with LC_NUMERIC "C" and
// LANG de_DE the result is the point. An empty LC_ALL is passed over, so de_DE.UTF-8 in LC_NUMERIC
// gives the comma.
TEST(NumberFormatTest, EnvironmentNamesTheLanguageLikeTheCLibraryDoes) {
  struct Case {
    const char* lcAll;
    const char* lcNumeric;
    const char* lang;
    char separator;
  };
  const Case cases[] = {
      {nullptr, nullptr, "de_DE.UTF-8", ','}, {nullptr, nullptr, "en_US.UTF-8", '.'},
      {nullptr, nullptr, "fr_FR", ','},       {nullptr, nullptr, "C", '.'},
      {nullptr, nullptr, "POSIX", '.'},       {nullptr, nullptr, "", '.'},
      {nullptr, nullptr, nullptr, '.'},       {"en_US.UTF-8", "de_DE", "de_DE", '.'},
      {"", "de_DE.UTF-8", "en_US", ','},      {nullptr, "C", "de_DE", '.'},
      {"", "", "fr_FR.UTF-8", ','},           {"no_such_LOCALE", nullptr, nullptr, '.'},
  };
  LocaleEnvironment restore;
  for (const Case& c : cases) {
    LocaleEnvironment::Set("LC_ALL", c.lcAll);
    LocaleEnvironment::Set("LC_NUMERIC", c.lcNumeric);
    LocaleEnvironment::Set("LANG", c.lang);
    EXPECT_EQ(NumberFormat::FromEnvironment().decimalSeparator, c.separator)
        << (c.lcAll ? c.lcAll : "-") << " " << (c.lcNumeric ? c.lcNumeric : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

TEST(NumberFormatTest, ReadingTheEnvironmentLeavesTheProcessLocaleAlone) {
  LocaleEnvironment restore;
  LocaleEnvironment::Set("LC_ALL", "de_DE.UTF-8");
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  NumberFormat::SetCurrent(NumberFormat::FromEnvironment());
  // 1500 is 1.5 thousand, written with the current separator as 1,5K. The C locale must not change
  // along with it, because strtod takes its decimal point from there and would stop after the 1 in
  // "1.5".
  const std::string money = GameFunc::FormatCurrency(1500.0f, 3);
  NumberFormat::SetCurrent(NumberFormat{});
  EXPECT_EQ(money, "1,5K");
  EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), before);
  EXPECT_EQ(std::strtod("1.5", nullptr), 1.5);
}

}  // namespace
}  // namespace GameAssets::Scripts
