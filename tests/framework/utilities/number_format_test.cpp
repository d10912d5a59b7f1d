#include "framework/utilities/number_format.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace GameAssets::Scripts {
namespace {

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

}  // namespace
}  // namespace GameAssets::Scripts
