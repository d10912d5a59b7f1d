/*
 * Feeds short texts to ParseJsonText and checks what it hands back: the parsed value, an error
 * with a line and column, and notes about content it accepted but reduced. A refused text leaves
 * the output value as it was. Cut arrays and repeated keys still count as success and show up only
 * in the optional list of notes.
 */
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
  static const char* const kNames[] = {"MissingColon", "Empty", "UnclosedArray",
                                       "BadLiteralAfterComment", "TrailingText"};
  // Names go by position, so a new row in the Malformed table needs its name at the same place
  // here.
  return kNames[info.index];
}

// Lines and columns count from 1. In the first row the 2 follows two spaces, the quoted b and a
// space, which puts it at column 7; the unclosed array is reported one past its last character, at
// 12.
INSTANTIATE_TEST_SUITE_P(Malformed, JsonTextTest,
                         ::testing::Values(ParseCase{"{\n  \"a\": 1,\n  \"b\" 2\n}", 3, 7},
                                           ParseCase{"", 1, 1}, ParseCase{"{\"a\": [1, 2", 1, 12},
                                           ParseCase{"// note\n{\"a\": tru}", 2, 7},
                                           ParseCase{"{\"a\": 1} extra", 1, 10}),
                         MalformedCaseName);

TEST(JsonTextTest, AcceptsCommentsInContent) {
  nlohmann::json out;
  JsonTextError error;
  ASSERT_TRUE(ParseJsonText("/* tuning */ {\"a\": 1 // one\n}", out, error));
  EXPECT_EQ(out["a"], 1);
}

TEST(JsonTextTest, CutsOverlongArraysAndSaysWhere) {
  std::string list = "[";
  for (std::size_t i = 0; i <= kMaxJsonArrayElements; ++i) list += i ? ",{}" : "{}";
  list += "]";
  nlohmann::json out;
  JsonTextError error;
  std::vector<JsonTextNote> notes;
  ASSERT_TRUE(ParseJsonText("{\"a\": 1, \"b/c\": [0, [" + list + "]]}", out, error, &notes));
  EXPECT_EQ(out["b/c"][1][0].size(), kMaxJsonArrayElements);
  ASSERT_EQ(notes.size(), 1u);
  // JSON Pointer writes a slash inside a key as ~1, so the key b/c stays one step of the path.
  EXPECT_EQ(notes[0].jsonPath, "/b~1c/1/0");
  EXPECT_EQ(notes[0].count, kMaxJsonArrayElements + 1);
}

// z is given three times and yields two notes, one per repeat; the k in the root and the k in b
// belong to different objects and yield none.
TEST(JsonTextTest, NotesEveryKeyGivenTwiceWithItsPathAndKeepsTheLast) {
  nlohmann::json out;
  JsonTextError error;
  std::vector<JsonTextNote> notes;
  ASSERT_TRUE(
      ParseJsonText(R"({"a": [1, {"k": 1, "j": [], "k": 2}], "x/y": {"z": 1, "z": 2, "z": 3},
                                "k": 0, "b": {"k": 1}})",
                    out, error, &notes));
  EXPECT_EQ(out["a"][1]["k"], 2);
  EXPECT_EQ(out["x/y"]["z"], 3);
  std::vector<std::string> where;
  for (const JsonTextNote& note : notes) {
    EXPECT_EQ(note.kind, JsonTextNote::Kind::DuplicateKey);
    where.push_back(note.jsonPath + " " + note.key);
  }
  EXPECT_EQ(where, (std::vector<std::string>{"/a/1/k k", "/x~1y/z z", "/x~1y/z z"}));
}

TEST(JsonTextTest, RefusesNestingTooDeepToFollow) {
  // The limit is inclusive: kMaxJsonDepth nested arrays parse, and one more is refused.
  const std::size_t depth = kMaxJsonDepth + 1;
  nlohmann::json out = 7;
  JsonTextError error;
  EXPECT_FALSE(ParseJsonText(std::string(depth, '[') + std::string(depth, ']'), out, error));
  EXPECT_NE(error.message.find("nested deeper"), std::string::npos) << error.message;
  EXPECT_EQ(out, 7);
  EXPECT_TRUE(ParseJsonText(std::string(depth - 1, '[') + std::string(depth - 1, ']'), out, error));
}

}  // namespace
}  // namespace Engine
