#include "engine/data/json_text.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

struct ParseCase {
  const char* text;
  int line;
  int column;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.text; }

class JsonTextTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(JsonTextTest, PointsAtTheStartOfTheOffendingToken) {
  nlohmann::json out = 7;
  JsonTextError error;
  ASSERT_FALSE(ParseJsonText(GetParam().text, out, error));
  EXPECT_EQ(error.line, GetParam().line) << error.message;
  EXPECT_EQ(error.column, GetParam().column) << error.message;
  EXPECT_FALSE(error.message.empty());
  EXPECT_EQ(out, 7);  // untouched
}

std::string MalformedCaseName(const ::testing::TestParamInfo<ParseCase>& info) {
  static const char* const kNames[] = {"MissingColon", "Empty", "UnclosedArray", "BadLiteralAfterComment",
                                       "TrailingText"};
  return kNames[info.index];
}

INSTANTIATE_TEST_SUITE_P(Malformed, JsonTextTest,
                         ::testing::Values(ParseCase{"{\n  \"a\": 1,\n  \"b\" 2\n}", 3, 7},
                                           ParseCase{"", 1, 1},
                                           ParseCase{"{\"a\": [1, 2", 1, 12},
                                           ParseCase{"// note\n{\"a\": tru}", 2, 7},
                                           ParseCase{"{\"a\": 1} extra", 1, 10}),
                         MalformedCaseName);

TEST(JsonTextTest, AcceptsCommentsInContent) {
  nlohmann::json out;
  JsonTextError error;
  ASSERT_TRUE(ParseJsonText("/* tuning */ {\"a\": 1 // one\n}", out, error));
  EXPECT_EQ(out["a"], 1);
}

}  // namespace
}  // namespace Engine
