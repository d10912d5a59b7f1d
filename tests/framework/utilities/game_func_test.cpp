/*
 * Runs tables of inputs and expected results through a set of helper functions: money texts,
 * ranges and angles, number reading, arrays, random draws and scene graph work. The rows sit on
 * boundaries and ties, and the table loops print the failing row with the message. The number
 * format is process-wide state, so the test that changes it puts the old one back. Random helpers
 * are run with a seeded generator and also once without one.
 */
#include "framework/utilities/game_func.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace GameAssets::Scripts {

// The values have gaps, so drawing a number between 1 and 9 and casting it would yield values that
// are no members.
enum class Sparse { A = 1, B = 5, C = 9 };

// RandomEnumValue needs the members spelled out, as the language cannot list them. A new
// enumerator has to be added here too. The specialisation must stay outside the unnamed namespace
// below, since it belongs to the namespace of the primary template.
template <>
struct EnumMembers<Sparse> {
  static constexpr std::array<Sparse, 3> values{Sparse::A, Sparse::B, Sparse::C};
};

namespace {

using Suffix = GameFunc::NumberSuffix;
// NaN is unequal to itself, so numeric results that should be NaN are checked with std::isnan
// instead of EXPECT_EQ.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Compares each component with a small tolerance, as rotations and weighted sums leave float error
// behind.
void ExpectNear(const Engine::Vector3& actual, const Engine::Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// ---- Money texts ---------------------------------------------------------------------------

TEST(GameFuncFormatCurrencyTest, AmountsWithThreeDecimals) {
  struct Case {
    float value;
    const char* text;
  };
  // An amount is first rounded to one decimal, then a power of 1000 is chosen, then the scaled
  // number is written with at most three decimals and no trailing zeros. 1234567 becomes 1.234567
  // million and reads "1.235M", while 1500000 reads "1.5M".
  const Case cases[] = {
      {999.0f, "999"},
      {1000.0f, "1K"},
      {1500000.0f, "1.5M"},
      {1234.56f, "1.235K"},  // rounded to 1234.6 first
      {999.5f, "999.5"},     // takes the suffix path, but only the plain magnitude fits
      {999999.9f, "1000K"},  // rounds up to 1000 with no carry into M
      {-5000.0f, "-5000"},   // negative amounts never get a suffix
      {-1e8f, "-1E+08"},     // ...and read in the general format like any small amount
      {0.0f, "0"},
      {-0.04f, "0"},     // rounds to negative zero, which must not read "-0"
      {12.34f, "12.3"},  // one decimal below a thousand
      {0.05f, "0.1"},    // the float is a hair above 0.05
      {0.25f, "0.2"},    // an exact half goes to the even neighbour
      {0.35f, "0.3"},    // the float is a hair below 0.35; float arithmetic says 0.4
      {999.95f, "1K"},   // rounds to 1000 before the magnitude is chosen
      {999.94f, "999.9"},
      {1234567.0f, "1.235M"},
      {123456789.0f, "123.457M"},
      {1e9f, "1B"},
      {2.5e12f, "2.5T"},
      {2e15f, "2Q"},
      {1e21f, "1AB"},
      {std::numeric_limits<float>::max(), "340.282AG"},  // the largest suffix a float reaches
      {kNaN, "NaN"},
      {kInf, "Infinity"},
      {-kInf, "-Infinity"},
  };
  // A default NumberFormat writes a decimal point, so the expected texts do not depend on the
  // machine's language.
  const NumberFormat point;
  for (const Case& c : cases)
    EXPECT_EQ(GameFunc::FormatCurrency(c.value, 3, point), c.text) << c.text;
}

TEST(GameFuncFormatCurrencyTest, DecimalPlacesRoundHalvesToEvenAndAreHeldInRange) {
  struct Case {
    float value;
    int decimalPlaces;
    const char* text;
  };
  // The scaled number is rounded, with ties going to even: 1500 is 1.5 thousand and gives "2K",
  // and 2500 is 2.5 thousand and gives "2K" as well. A negative count of places works like 0.
  // 999.5 has no suffix when it is rounded to 1000, and it gets none afterwards.
  const Case cases[] = {
      {1500.0f, 0, "2K"},  {2500.0f, 0, "2K"},    {1250.0f, 1, "1.2K"}, {1234.6f, 1, "1.2K"},
      {1500.0f, -3, "2K"}, {1500.0f, 99, "1.5K"}, {999.5f, 0, "1000"},
  };
  const NumberFormat point;
  for (const Case& c : cases)
    EXPECT_EQ(GameFunc::FormatCurrency(c.value, c.decimalPlaces, point), c.text) << c.text;
}

TEST(GameFuncFormatCurrencyTest, CommaLanguagesGetACommaSeparator) {
  // The separator is the one thing that changes; rounding and suffixes stay the same, and a whole
  // number such as "1K" has no separator.
  const NumberFormat comma{','};
  EXPECT_EQ(GameFunc::FormatCurrency(1500000.0f, 3, comma), "1,5M");
  EXPECT_EQ(GameFunc::FormatCurrency(1234.56f, 3, comma), "1,235K");
  EXPECT_EQ(GameFunc::FormatCurrency(999.5f, 3, comma), "999,5");
  EXPECT_EQ(GameFunc::FormatCurrency(1000.0f, 3, comma), "1K");
}

TEST(GameFuncFormatCurrencyTest, UsesTheDevicesFormatWhenNoneIsGiven) {
  const NumberFormat saved = NumberFormat::Current();
  NumberFormat::SetCurrent(NumberFormat{','});
  const std::string text = GameFunc::FormatCurrency(1500000.0f, 3);
  // Put back before the check, so that later tests in the same process do not inherit the comma.
  NumberFormat::SetCurrent(saved);
  EXPECT_EQ(text, "1,5M");
}

TEST(GameFuncNumberSuffixTest, ValuesAndNamesFollowTheMagnitudes) {
  struct Case {
    Suffix suffix;
    int value;
    const char* name;
  };
  // The value is the power of 1000 that the suffix stands for: K is 1000^1 and AG is 1000^12. AA
  // to AZ take 6 to 31 and BA to BZ take 32 to 57, 26 names each. Code that relies on the value
  // breaks if a suffix is inserted in the middle.
  const Case cases[] = {
      {Suffix::P, 0, ""},     {Suffix::K, 1, "K"},    {Suffix::Q, 5, "Q"},
      {Suffix::AA, 6, "AA"},  {Suffix::AG, 12, "AG"}, {Suffix::AZ, 31, "AZ"},
      {Suffix::BA, 32, "BA"}, {Suffix::BZ, 57, "BZ"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(static_cast<int>(c.suffix), c.value) << c.name;
    EXPECT_EQ(GameFunc::SuffixName(c.suffix), c.name);
  }
  // 58 is one past BZ and -1 is one before P. Both must give an empty name instead of reading
  // outside the table.
  EXPECT_EQ(GameFunc::SuffixName(static_cast<Suffix>(58)), "");
  EXPECT_EQ(GameFunc::SuffixName(static_cast<Suffix>(-1)), "");
}

// ---- Ranges, arcs and angles ---------------------------------------------------------------

TEST(GameFuncRemapTest, MapsAndHoldsAtTheEnds) {
  struct Case {
    float a1, b1, a2, b2, value, expected;
  };
  // The value is turned into a fraction of the first range, held to 0..1 and applied to the
  // second. For the range 10 to 0 and the value 2.5 that is (2.5 - 10) / (0 - 10) = 0.75, hence
  // 75. Either range may run backwards. The range 3 to 3 has no length to divide by and gives the
  // start of the second range, 7.
  const Case cases[] = {
      {0, 10, 0, 100, 5, 50},   {0, 10, 0, 100, -5, 0},    {0, 10, 0, 100, 15, 100},
      {0, 10, 0, 100, 10, 100}, {10, 0, 0, 100, 2.5f, 75}, {0, 10, 100, 0, 2.5f, 75},
      {3, 3, 7, 9, 100, 7},     {3, 3, 7, 9, -100, 7},     {1, 2, -4, 4, 1.5f, 0},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(GameFunc::Remap(c.a1, c.b1, c.a2, c.b2, c.value), c.expected)
        << c.a1 << ".." << c.b1 << " -> " << c.a2 << ".." << c.b2 << " at " << c.value;
}

TEST(GameFuncQuadraticBezierPointTest, EndsControlPointAndExtension) {
  // vertex is the control point, which pulls the arc but does not lie on it: at the halfway point
  // the arc reaches a height of 3, not 6.
  const Engine::Vector3 start(0, 0, 0), end(4, 0, 8), vertex(2, 6, 4);
  ExpectNear(GameFunc::QuadraticBezierPoint(start, end, vertex, 0.0f), start);
  ExpectNear(GameFunc::QuadraticBezierPoint(start, end, vertex, 1.0f), end);
  // Halfway: a quarter of each end and half the control point.
  ExpectNear(GameFunc::QuadraticBezierPoint(start, end, vertex, 0.5f), Engine::Vector3(2, 3, 4));
  // Not clamped: past the end the arc keeps bending down.
  ExpectNear(GameFunc::QuadraticBezierPoint(start, end, vertex, 2.0f), Engine::Vector3(8, -24, 16));
  // The weights here are (1-t)^2 = 4, 2(1-t)t = -4 and t^2 = 1, so x is -4 * 2 + 4 = -4 and y is
  // -4 * 6 = -24.
  ExpectNear(GameFunc::QuadraticBezierPoint(start, end, vertex, -1.0f),
             Engine::Vector3(-4, -24, -8));
}

TEST(GameFuncAngleTest, ClampAngleByWholeTurns) {
  struct Case {
    float angle, expected;
  };
  // Angles are folded by whole turns into 0 to 360, both ends included. 360 itself stays, yet 720
  // and -360 come out as 0. A negative example: -750 plus three turns is 330.
  const Case cases[] = {{45, 45},   {360, 360}, {400, 40},   {720, 0}, {720.5f, 0.5f},
                        {-30, 330}, {-360, 0},  {-750, 330}, {0, 0}};
  for (const Case& c : cases)
    EXPECT_NEAR(GameFunc::ClampAngle(c.angle), c.expected, 1e-3f) << c.angle;
  // Far beyond the float's whole-degree precision the fold must still land in range.
  for (float huge : {1e30f, -1e30f, 3e38f, -3e38f}) {
    const float folded = GameFunc::ClampAngle(huge);
    // Holds the result to the range alone, since at this size neighbouring floats lie many turns
    // apart and no exact angle can be expected.
    EXPECT_TRUE(folded >= 0.0f && folded <= 360.0f) << huge;
  }
  // Infinity has no remainder after whole turns, so the result is NaN and not an angle in range;
  // callers have to expect that.
  EXPECT_TRUE(std::isnan(GameFunc::ClampAngle(kInf)));
}

TEST(GameFuncAngleTest, ClampAngleIntoALimitAroundZero) {
  struct Case {
    float angle, min, max, expected;
  };
  // Angles above 180 are taken as negative before the limit is applied, and the result is given
  // back as a positive angle. 270 is -90, is held at -45 and returns as 315; 190 is -170 and ends
  // at the same limit, while 100 goes to 45. 350 is -10, lies inside and stays 350.
  const Case cases[] = {
      {30, -45, 45, 30},  {270, -45, 45, 315}, {190, -45, 45, 315},
      {100, -45, 45, 45}, {100, 0, 90, 90},    {350, -45, 45, 350},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(GameFunc::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
}

TEST(GameFuncAngleTest, Calc0360FoldsTheYZAngle) {
  struct Case {
    Engine::Vector3 forward;
    float offset, expected;
  };
  // The angle runs from +Y towards +Z and ignores x. The offset is subtracted before folding: 90 -
  // 30 gives 60, and 0 - 30 gives 330.
  const Case cases[] = {
      {{0, 1, 0}, 0, 0},    {{0, 0, 1}, 0, 90},  {{0, -1, 0}, 0, 180},
      {{0, 0, -1}, 0, 270}, {{0, 0, 1}, 30, 60}, {{0, 1, 0}, 30, 330},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(GameFunc::Calc0360(c.forward, c.offset), c.expected, 1e-3f) << c.expected;
}

TEST(GameFuncAngleTest, GetAngleInEveryQuadrant) {
  // Component of a unit vector along a diagonal, so these directions have length one like the axis
  // ones.
  const float h = std::sqrt(0.5f);
  struct Case {
    Engine::Vector2 direction;
    float expected;
  };
  // Angles run clockwise from +Y, so +X is 90 and -X is 270. The last row is a hair longer than
  // one, where an arc cosine without a clamp would give NaN.
  const Case cases[] = {
      {{0, 1}, 0},     {{h, h}, 45},   {{1, 0}, 90},   {{h, -h}, 135},       {{0, -1}, 180},
      {{-h, -h}, 225}, {{-1, 0}, 270}, {{-h, h}, 315}, {{0, 1.0000001f}, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(GameFunc::GetAngle(c.direction), c.expected, 1e-3f) << c.expected;
}

TEST(GameFuncAngleTest, AngleDirTellsTheSide) {
  const Engine::Vector3 forward(0, 0, 1), up(0, 1, 0);
  EXPECT_EQ(GameFunc::AngleDir(forward, Engine::Vector3(1, 0, 0), up), 1.0f);
  // The direction is diagonal and longer than one, yet the result is exactly -1: it is a sign, not
  // a measure of how far to the side the target lies.
  EXPECT_EQ(GameFunc::AngleDir(forward, Engine::Vector3(-1, 0, 1), up), -1.0f);
  // The target is straight behind, so 0 means "neither side" and must not be read as "ahead".
  EXPECT_EQ(GameFunc::AngleDir(forward, Engine::Vector3(0, 0, -3), up), 0.0f);
}

TEST(GameFuncRangeTest, IsBetweenRangeIncludesBothBoundsInEitherOrder) {
  EXPECT_TRUE(GameFunc::IsBetweenRange(5, 0, 10));
  // With the bounds swapped a plain low-to-high comparison would reject 5, so the order has to be
  // sorted out first.
  EXPECT_TRUE(GameFunc::IsBetweenRange(5, 10, 0));
  EXPECT_TRUE(GameFunc::IsBetweenRange(0, 0, 10));
  EXPECT_TRUE(GameFunc::IsBetweenRange(10, 10, 0));
  EXPECT_FALSE(GameFunc::IsBetweenRange(-0.01f, 0, 10));
  EXPECT_FALSE(GameFunc::IsBetweenRange(10.01f, 10, 0));
}

TEST(GameFuncRoundingTest, QuarterValueTiesGoToAnEvenCountOfQuarters) {
  struct Case {
    float value, expected;
  };
  // Worked in quarters: 0.375 is 1.5 quarters and goes to 2, which is 0.5; 0.625 is 2.5 quarters
  // and also goes to 2; 0.875 is 3.5 and goes to 4, which is 1. 1e30 must pass through unchanged,
  // although its count of quarters would overflow an integer.
  const Case cases[] = {{0.125f, 0},  {0.375f, 0.5f},   {0.625f, 0.5f}, {0.875f, 1},
                        {-0.125f, 0}, {-0.375f, -0.5f}, {1.13f, 1.25f}, {1.1f, 1},
                        {2, 2},       {1e30f, 1e30f}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(GameFunc::QuarterValue(c.value), c.expected) << c.value;
}

TEST(GameFuncRoundingTest, PercentageRoundsDownAndSurvivesZeroDivisor) {
  struct Case {
    double dividend, divisor, expected;
  };
  // Percentages are rounded towards negative infinity, so 2/3 gives 66 and -1/3 gives -34. 0.57 *
  // 100 lies just below 57 in double arithmetic, where a bare floor would give 56. A zero divisor
  // gives 0, and so does a quotient that overflows.
  const Case cases[] = {{1, 3, 33},  {2, 3, 66}, {0.57, 1, 57}, {0.07, 1, 7},      {-1, 3, -34},
                        {1, 1, 100}, {5, 0, 0},  {0, 0, 0},     {1e300, 1e-300, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(GameFunc::StupidArithmeticalGymnastics(c.dividend, c.divisor), c.expected)
        << c.dividend << " / " << c.divisor;
}

// ---- Number reading ------------------------------------------------------------------------

TEST(GameFuncParseTest, GetDoubleReadsPointAndGroupedNumbers) {
  struct Case {
    const char* text;
    std::optional<double> expected;
  };
  // An empty result means the text is not a number; a value out of range is still a number. 1e400
  // therefore reads as infinity and 1e-400 as 0, and a zero mantissa stays 0 whatever its
  // exponent. Spaces are accepted around the number but not between sign and digits.
  const Case cases[] = {
      {"1.5", 1.5},
      {"  -2.5e3 ", -2500},
      {"1,234,567.25", 1234567.25},
      {"1,2,3", 123},  // groups are not checked for their spacing
      {"+.5", 0.5},
      {"7.", 7},
      {"1e400", std::numeric_limits<double>::infinity()},
      {"-1e400", -std::numeric_limits<double>::infinity()},
      {"1e-400", 0},
      {"0.000e99999", 0},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"abc", std::nullopt},
      {"1.2.3", std::nullopt},
      {",5", std::nullopt},     // a group separator needs a digit before it
      {"1.5,0", std::nullopt},  // and may not follow the decimal point
      {"1e", std::nullopt},
      {"- 5", std::nullopt},
      {"(5)", std::nullopt},  // parentheses, trailing signs and currency are GetFloat's alone
      {"5-", std::nullopt},
      {"\u00A45", std::nullopt},
      {"1,5", 15},  // a comma is always a group separator here, never a decimal one
  };
  // Compares the optionals themselves, so an unreadable text cannot pass for a 0.
  for (const Case& c : cases)
    EXPECT_EQ(GameFunc::GetDouble(c.text), c.expected) << '"' << c.text << '"';
}

TEST(GameFuncParseTest, GetDoubleReadsNamedValuesInAnyCase) {
  EXPECT_EQ(GameFunc::GetDouble(" Infinity "), std::numeric_limits<double>::infinity());
  EXPECT_EQ(GameFunc::GetDouble("-INFINITY"), -std::numeric_limits<double>::infinity());
  const std::optional<double> nan = GameFunc::GetDouble("nan");
  // Stops the test here if nothing was read, because dereferencing an empty optional in the next
  // check is undefined.
  ASSERT_TRUE(nan.has_value());
  EXPECT_TRUE(std::isnan(*nan));
  // A named value has to be complete; a beginning of one is not accepted.
  EXPECT_FALSE(GameFunc::GetDouble("infinit").has_value());
}

TEST(GameFuncParseTest, GetFloatAcceptsEveryStyle) {
  struct Case {
    const char* text;
    std::optional<float> expected;
  };
  // Parentheses and a trailing minus both negate, but one sign is the limit, so "-5-" fails, as do
  // unpaired parentheses. The currency sign may stand before the number or behind its sign. 1e39
  // fits a double but not a float and therefore reads as infinity.
  const Case cases[] = {
      {"1.5", 1.5f},
      {"(5)", -5.0f},
      {"5-", -5.0f},
      {" 12 + ", 12.0f},
      {"\u00A4 1,000.5", 1000.5f},
      {"-\u00A4 3", -3.0f},
      {"2.5E+2", 250.0f},
      {"1e39", kInf},
      {"0.1", 0.1f},
      {"(5", std::nullopt},
      {"5)", std::nullopt},
      {"-5-", std::nullopt},
      {"five", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GameFunc::GetFloat(c.text), c.expected) << '"' << c.text << '"';
}

// ---- Generic helpers -----------------------------------------------------------------------

TEST(GameFuncArrayTest, FindIndexGivesTheFirstMatch) {
  // 5 occurs twice, at 1 and 3, and the lower index must be returned. A missing value gives -1, as
  // does an empty list, so callers have to test before indexing.
  const std::vector<int> values{3, 5, 7, 5};
  EXPECT_EQ(GameFunc::FindIndex(values, 5), 1);
  EXPECT_EQ(GameFunc::FindIndex(values, 3), 0);
  EXPECT_EQ(GameFunc::FindIndex(values, 9), -1);
  EXPECT_EQ(GameFunc::FindIndex(std::vector<std::string>{}, std::string("a")), -1);
  const std::array<std::string, 2> names{"crate", "pipe"};
  EXPECT_EQ(GameFunc::FindIndex(names, std::string("pipe")), 1);
}

TEST(GameFuncArrayTest, ConcatArraysKeepsArrayAndElementOrder) {
  // The empty inner list adds nothing and does not disturb the order of its neighbours.
  const std::vector<std::vector<int>> lists{{1, 2}, {}, {3}, {4, 5}};
  EXPECT_EQ(GameFunc::ConcatArrays(lists), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(GameFunc::ConcatArrays(std::vector<std::vector<int>>{}).empty());
}

TEST(GameFuncRandomTest, RandomEnumValueDrawsOnlyAndAllDeclaredMembers) {
  // A fixed seed repeats the same draws on each run. With 300 draws for three members, a member
  // that never comes up points to the helper and not to bad luck.
  std::mt19937 rng(7);
  std::set<Sparse> seen;
  for (int i = 0; i < 300; ++i) {
    const Sparse s = GameFunc::RandomEnumValue<Sparse>(rng);
    ASSERT_TRUE(s == Sparse::A || s == Sparse::B || s == Sparse::C) << static_cast<int>(s);
    seen.insert(s);
  }
  EXPECT_EQ(seen.size(), 3u);
  // The overload without a generator cannot be predicted, so only the range is checked. That is
  // enough here because the suffix values have no gaps.
  const auto suffix = static_cast<int>(GameFunc::RandomEnumValue<Suffix>());
  EXPECT_TRUE(suffix >= 0 && suffix < GameFunc::kNumberSuffixCount);
}

TEST(GameFuncRandomTest, RandomPointInBoundsStaysInTheBox) {
  std::mt19937 rng(11);
  // The box is flat in z, where both corners are 10. A range without width must give exactly that
  // value.
  const Engine::Vector3 lo(-1, 2, 10), hi(1, 3, 10);
  for (int i = 0; i < 200; ++i) {
    const Engine::Vector3 p = GameFunc::RandomPointInBounds(lo, hi, rng);
    EXPECT_TRUE(p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z == 10.0f);
  }
  const Engine::Vector3 p = GameFunc::RandomPointInBounds(lo, hi);
  EXPECT_TRUE(p.x >= lo.x && p.x <= hi.x);
}

// ---- Scene graph ---------------------------------------------------------------------------

TEST(GameFuncSceneTest, VertexWorldPositionUsesTheWholeParentChain) {
  Engine::World world;
  Engine::SceneObject& parent = world.CreateObject("Parent");
  // The parent's 10 along x has to show up in the result: the turned vertex (0, 0, -2) plus the
  // owner's (1, 2, 3) plus (10, 0, 0) is (11, 2, 1). Using the owner's local transform alone would
  // give x = 1.
  parent.GetTransform().SetLocalPosition(Engine::Vector3(10, 0, 0));
  Engine::SceneObject& owner = world.CreateObject("Owner", &parent.GetTransform());
  owner.GetTransform().SetLocalPosition(Engine::Vector3(1, 2, 3));
  owner.GetTransform().SetLocalRotation(Engine::AngleAxis(90, Engine::Vector3(0, 1, 0)));
  owner.GetTransform().SetLocalScale(Engine::Vector3(2, 2, 2));
  // Scaled to (2,0,0), turned a quarter about Y (+X goes to -Z), then moved.
  ExpectNear(GameFunc::GetVertexWorldPosition(Engine::Vector3(1, 0, 0), owner.GetTransform()),
             Engine::Vector3(11, 2, 1));
}

TEST(GameFuncSceneTest, SetLayerRecursivelyReachesEveryDescendantAndNothingElse) {
  Engine::World world;
  Engine::SceneObject& root = world.CreateObject("Root");
  Engine::SceneObject& a = world.CreateObject("A", &root.GetTransform());
  Engine::SceneObject& b = world.CreateObject("B", &root.GetTransform());
  Engine::SceneObject& grandchild = world.CreateObject("A1", &a.GetTransform());
  Engine::SceneObject& outside = world.CreateObject("Outside");
  // Outside the tree and on a layer of its own, so a walk that touched other roots would be
  // noticed.
  outside.SetLayer(3);

  GameFunc::SetLayerRecursively(root, 8);
  for (Engine::SceneObject* o : {&root, &a, &b, &grandchild}) EXPECT_EQ(o->Layer(), 8) << o->Name();
  EXPECT_EQ(outside.Layer(), 3);

  // Starts in the middle of the tree: the change goes down to the grandchild, while the parent and
  // the sibling keep 8.
  GameFunc::SetLayerRecursively(a, 2);
  EXPECT_EQ(a.Layer(), 2);
  EXPECT_EQ(grandchild.Layer(), 2);
  EXPECT_EQ(root.Layer(), 8);
  EXPECT_EQ(b.Layer(), 8);
}

}  // namespace
}  // namespace GameAssets::Scripts
