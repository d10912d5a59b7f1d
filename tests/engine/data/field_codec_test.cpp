/*
 * Runs small JSON texts through the read and write functions registered for Probe's fields and
 * checks the value, the diagnostics and the JSON that comes back. ReadProbeField is the shared way
 * in: it makes a new object per call, so no case sees another's value, and returns the object with
 * what was reported. The read table covers accepted and refused input, and the write table uses
 * the same reader to check that output settles into one form. Separate tests call TryDecode, the
 * edit distance, the suggestions, Gradient and Curve directly.
 */
#include "engine/data/field_codec.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "content_test_types.h"
#include "json_compare.h"
#include "support/case_name.h"

namespace ContentTest {
namespace {

// Owns the object that was read into and holds the diagnostics by value, because the collector
// they came from is local to ReadProbeField.
struct ReadOutcome {
  std::unique_ptr<Object> object;
  std::vector<ContentDiagnostic> diagnostics;
  Probe& probe() const { return static_cast<Probe&>(*object); }
};

// Reads one field of a fresh Probe the way the loader does, in a file without links.
ReadOutcome ReadProbeField(const std::string& field, const std::string& text) {
  ContentDiagnostics diagnostics;
  diagnostics.SetLogging(false);
  ReadOutcome out{TypeOf<Probe>().create(), {}};
  {
    // The only link given is the diagnostics collector, which the context points to, so the
    // collector is declared outside this block and outlives it.
    FieldReadContext ctx("codec.json",
                         FieldReadContext::Links{&diagnostics, nullptr, nullptr, false});
    // Puts the field name at the front of reported paths: a bad second element of offset is
    // expected at /offset/1, not at /1.
    FieldReadContext::Scope at(ctx, field);
    const FieldInfo* info = TypeOf<Probe>().FindField(field);
    // A fatal assertion cannot be used in a function that returns a value, so an unknown field is
    // recorded here and the next line skips the read.
    EXPECT_NE(info, nullptr) << field;
    // parse throws on malformed text, so a row may hold a wrong value for its field but must still
    // be valid JSON.
    if (info) info->read(*out.object, nlohmann::json::parse(text), ctx);
  }
  out.diagnostics = diagnostics.All();
  return out;
}

bool Near(float a, float b) { return std::fabs(a - b) < 1e-4f; }
bool Near(const Vector3& a, const Vector3& b) { return glm::length(a - b) < 1e-4f; }

// One row of the read table. A row with no problem demands an empty diagnostics list and leaves
// problemPath unread; a row with one demands exactly that problem at that path.
struct ReadCase {
  const char* field;
  const char* json;
  std::optional<ContentProblem> problem;  // the single problem expected, if any
  const char* problemPath;
  // Checked in both cases: after a refusal it states what the member must still hold, which is the
  // default or, for lists and nested objects, the parts that could be read.
  std::function<bool(const Probe&)> holds;
};

// gtest finds this overload through the argument's namespace and uses it in failure messages;
// without it the row would be printed as raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.field << " = " << c.json; }

class FieldCodecReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(FieldCodecReadTest, ReadsTheValueOrReportsAndKeepsTheDefault) {
  const ReadCase& c = GetParam();
  ReadOutcome out = ReadProbeField(c.field, c.json);
  if (c.problem) {
    ASSERT_EQ(out.diagnostics.size(), 1u) << c.field << " = " << c.json;
    EXPECT_EQ(out.diagnostics[0].problem, *c.problem) << out.diagnostics[0].message;
    EXPECT_EQ(out.diagnostics[0].jsonPath, c.problemPath);
    EXPECT_EQ(out.diagnostics[0].file, "codec.json");
  } else {
    // The streamed text is evaluated only when the check fails, and then the list has a first
    // entry.
    EXPECT_TRUE(out.diagnostics.empty())
        << c.field << " = " << c.json << ": " << out.diagnostics[0].message;
  }
  EXPECT_TRUE(c.holds(out.probe())) << c.field << " = " << c.json;
}

using P = ContentProblem;
// Integers with a fraction or out of range are refused, not rounded or clamped: 2.0 becomes 2, but
// 2.5 and 3000000000, past the int32 limit of 2147483647, leave count at 0. Limits belong to the
// field, so copies takes 1000 on Probe and refuses 101 inside spawn. A speed of 1e39 overflows a
// float, whose largest value is about 3.4e38, while precise takes 1e300. A vector with one bad
// element keeps its whole default, whereas steps keeps its good elements and triple fills the
// places it can.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, FieldCodecReadTest,
    ::testing::Values(
        ReadCase{"flag", "true", {}, "", [](const Probe& p) { return p.flag; }},
        ReadCase{"flag", "\"yes\"", P::WrongJsonType, "/flag",
                 [](const Probe& p) { return !p.flag; }},
        ReadCase{"count", "42", {}, "", [](const Probe& p) { return p.count == 42; }},
        ReadCase{
            "count", "-2147483648", {}, "", [](const Probe& p) { return p.count == INT32_MIN; }},
        ReadCase{"count", "2.0", {}, "", [](const Probe& p) { return p.count == 2; }},
        ReadCase{"count", "2.5", P::BadValue, "/count",
                 [](const Probe& p) { return p.count == 0; }},
        ReadCase{"count", "3000000000", P::BadValue, "/count",
                 [](const Probe& p) { return p.count == 0; }},
        ReadCase{"count", "1e300", P::BadValue, "/count",
                 [](const Probe& p) { return p.count == 0; }},
        ReadCase{"copies", "1000", {}, "", [](const Probe& p) { return p.copies == 1000; }},
        ReadCase{"copies", "0", {}, "", [](const Probe& p) { return p.copies == 0; }},
        ReadCase{"copies", "1001", P::BadValue, "/copies",
                 [](const Probe& p) { return p.copies == 5; }},
        ReadCase{"copies", "2147483647", P::BadValue, "/copies",
                 [](const Probe& p) { return p.copies == 5; }},
        ReadCase{"copies", "-1", P::BadValue, "/copies",
                 [](const Probe& p) { return p.copies == 5; }},
        ReadCase{"spawn",
                 "{\"copies\": 100}",
                 {},
                 "",
                 [](const Probe& p) { return p.spawn.copies == 100; }},
        ReadCase{"spawn", "{\"copies\": 101}", P::BadValue, "/spawn/copies",
                 [](const Probe& p) { return p.spawn.copies == 1; }},
        ReadCase{"speed", "0.25", {}, "", [](const Probe& p) { return p.speed == 0.25f; }},
        ReadCase{"speed", "7", {}, "", [](const Probe& p) { return p.speed == 7.0f; }},
        ReadCase{"speed", "1e39", P::BadValue, "/speed",
                 [](const Probe& p) { return p.speed == 1.0f; }},
        ReadCase{"speed", "\"fast\"", P::WrongJsonType, "/speed",
                 [](const Probe& p) { return p.speed == 1.0f; }},
        ReadCase{"precise", "1e300", {}, "", [](const Probe& p) { return p.precise == 1e300; }},
        ReadCase{"label", "\"hi\"", {}, "", [](const Probe& p) { return p.label == "hi"; }},
        ReadCase{"label", "5", P::WrongJsonType, "/label",
                 [](const Probe& p) { return p.label.empty(); }},
        ReadCase{"size", "[1, 2]", {}, "", [](const Probe& p) { return p.size == Vector2(1, 2); }},
        ReadCase{"offset",
                 "[1, 2, 3]",
                 {},
                 "",
                 [](const Probe& p) { return p.offset == Vector3(1, 2, 3); }},
        ReadCase{"offset",
                 "{\"y\": 4}",
                 {},
                 "",
                 [](const Probe& p) { return p.offset == Vector3(0, 4, 0); }},
        ReadCase{"offset", "[1, 2]", P::BadValue, "/offset",
                 [](const Probe& p) { return p.offset == Vector3(0); }},
        ReadCase{"offset", "[1, \"a\", 3]", P::WrongJsonType, "/offset/1",
                 [](const Probe& p) { return p.offset == Vector3(0); }},
        ReadCase{"offset", "{\"q\": 4}", P::UnknownKey, "/offset/q",
                 [](const Probe& p) { return p.offset == Vector3(0); }},
        ReadCase{"bounds",
                 "[1, 2, 3, 4]",
                 {},
                 "",
                 [](const Probe& p) { return p.bounds == Vector4(1, 2, 3, 4); }},
        ReadCase{"turn",
                 "[0, 90, 0]",
                 {},
                 "",
                 [](const Probe&
                        p) { return Near(Rotate(p.turn, Vector3(0, 0, 1)), Vector3(1, 0, 0)); }},
        ReadCase{"turn",
                 "{\"x\": 0, \"y\": 0, \"z\": 0, \"w\": 2}",
                 {},
                 "",
                 [](const Probe& p) { return Near(p.turn.w, 1.0f); }},
        ReadCase{"turn", "{\"x\": 0, \"y\": 0, \"z\": 0, \"w\": 0}", P::BadValue, "/turn",
                 [](const Probe& p) { return p.turn == Quaternion(1, 0, 0, 0); }},
        ReadCase{"turn", "\"north\"", P::WrongJsonType, "/turn",
                 [](const Probe& p) { return p.turn == Quaternion(1, 0, 0, 0); }},
        ReadCase{"tint",
                 "\"#FF000080\"",
                 {},
                 "",
                 [](const Probe& p) { return p.tint == Color{1, 0, 0, 128.0f / 255.0f}; }},
        ReadCase{"tint",
                 "[0.5, 0.25, 0]",
                 {},
                 "",
                 [](const Probe& p) { return p.tint == Color{0.5f, 0.25f, 0, 1}; }},
        ReadCase{"tint", "\"#FF00\"", P::BadValue, "/tint",
                 [](const Probe& p) { return p.tint == Color{}; }},
        ReadCase{"tint", "[1, 2]", P::BadValue, "/tint",
                 [](const Probe& p) { return p.tint == Color{}; }},
        ReadCase{"mode", "\"Run\"", {}, "", [](const Probe& p) { return p.mode == Mode::Run; }},
        ReadCase{"mode", "2", {}, "", [](const Probe& p) { return p.mode == Mode::Fly; }},
        ReadCase{"mode", "\"Swim\"", P::BadValue, "/mode",
                 [](const Probe& p) { return p.mode == Mode::Walk; }},
        ReadCase{"mode", "7", P::BadValue, "/mode",
                 [](const Probe& p) { return p.mode == Mode::Walk; }},
        ReadCase{"mode", "true", P::WrongJsonType, "/mode",
                 [](const Probe& p) { return p.mode == Mode::Walk; }},
        ReadCase{"steps", "[1, \"x\", 3]", P::WrongJsonType, "/steps/1",
                 [](const Probe& p) { return p.steps == std::vector<float>{1, 0, 3}; }},
        ReadCase{"steps", "{}", P::WrongJsonType, "/steps",
                 [](const Probe& p) { return p.steps.empty(); }},
        ReadCase{"triple", "[1, 2]", P::BadValue, "/triple",
                 [](const Probe& p) { return p.triple == std::array<int, 3>{1, 2, 0}; }},
        ReadCase{"triple", "[1, 2, 3, 4]", P::BadValue, "/triple",
                 [](const Probe& p) { return p.triple == std::array<int, 3>{1, 2, 3}; }},
        ReadCase{"spawn", "{\"label\": \"a\", \"cnt\": 2}", P::UnknownField, "/spawn/cnt",
                 [](const Probe& p) { return p.spawn.label == "a" && p.spawn.count == 1; }},
        ReadCase{"spawns", "[{\"count\": 3}, 4]", P::WrongJsonType, "/spawns/1",
                 [](const Probe& p) {
                   return p.spawns.size() == 2 && p.spawns[0].count == 3 && p.spawns[1].count == 1;
                 }},
        // A file without links (an asset file, a constant argument) cannot point at scene things.
        ReadCase{"target", "{\"object\": \"Player\"}", P::NotLoadable, "/target",
                 [](const Probe& p) { return !p.target; }},
        ReadCase{"target", "{\"object\": \"Player\", \"asset\": \"Settings\"}", P::BadValue,
                 "/target", [](const Probe& p) { return !p.target; }},
        ReadCase{"settings", "{\"asset\": \"Settings\"}", P::NotLoadable, "/settings",
                 [](const Probe& p) { return p.settings == nullptr; }},
        ReadCase{"settings", "{\"object\": \"Player\"}", P::BadValue, "/settings",
                 [](const Probe& p) { return p.settings == nullptr; }},
        ReadCase{"gradient",
                 "[{\"time\": 0, \"color\": \"#000000\"}, {\"time\": 1, \"color\": \"#FFFFFF\"}]",
                 {},
                 "",
                 [](const Probe& p) { return Near(p.gradient.Evaluate(0.5f).g, 0.5f); }},
        ReadCase{
            "gradient", "{\"keys\": [{\"time\": 2, \"color\": [1, 0, 0]}]}", P::BadValue,
            "/gradient/keys/0/time",
            [](const Probe&
                   p) { return p.gradient.Keys().size() == 1 && p.gradient.Keys()[0].time == 1.0f; }},
        ReadCase{"curve",
                 "[[0, 0], [2, 4]]",
                 {},
                 "",
                 [](const Probe& p) { return Near(p.curve.Evaluate(1), 2.0f); }},
        ReadCase{"curve",
                 "{\"interpolation\": \"smooth\", \"keys\": [{\"time\": 0, \"value\": 0}, [1, 1]]}",
                 {},
                 "",
                 [](const Probe& p) {
                   // At 0.5 a straight line and the eased curve both give 0.5, so the sample at
                   // 0.25 tells them apart: the line would give 0.25, above the 0.2 limit.
                   return p.curve.Interpolation() == CurveInterpolation::Smooth &&
                          Near(p.curve.Evaluate(0.5f), 0.5f) && p.curve.Evaluate(0.25f) < 0.2f;
                 }},
        ReadCase{"curve", "{\"interpolation\": \"cubic\", \"keys\": []}", P::BadValue,
                 "/curve/interpolation", [](const Probe& p) { return p.curve.Keys().empty(); }}),
    [](const ::testing::TestParamInfo<ReadCase>& info) {
      return Tests::CaseIdentifierOf(std::string(info.param.field) + " " + info.param.json);
    });

struct WriteCase {
  const char* field;
  const char* json;
  const char* written;
};

void PrintTo(const WriteCase& c, std::ostream* os) { *os << c.field << " = " << c.json; }

class FieldCodecWriteTest : public ::testing::TestWithParam<WriteCase> {};

// Reads, writes, then reads that output into a second object and writes it again. Comparing the
// two outputs catches a form that the writer produces but the reader takes differently.
TEST_P(FieldCodecWriteTest, WritesWhatItReadInOneCanonicalForm) {
  const WriteCase& c = GetParam();
  ReadOutcome out = ReadProbeField(c.field, c.json);
  // Fatal, since a refused value would leave the default in the object and the default would be
  // written instead.
  ASSERT_TRUE(out.diagnostics.empty()) << out.diagnostics[0].message;
  nlohmann::json written;
  FieldWriteContext ctx;
  TypeOf<Probe>().FindField(c.field)->write(*out.object, written, ctx);
  EXPECT_EQ(JsonDifference(written, nlohmann::json::parse(c.written)), "") << written.dump();
  // And the canonical form reads back to itself.
  ReadOutcome again = ReadProbeField(c.field, written.dump());
  nlohmann::json rewritten;
  TypeOf<Probe>().FindField(c.field)->write(*again.object, rewritten, ctx);
  EXPECT_EQ(JsonDifference(rewritten, written), "");
}

// Shorter input forms come back in full: an offset of only y gains its zeros, a six-digit colour
// an alpha of 1, and spawn the defaults of the fields it left out. Gradient and curve keys given
// in descending time come back ascending, and a curve given as a bare list returns as an object
// that names its interpolation.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, FieldCodecWriteTest,
    ::testing::Values(
        WriteCase{"flag", "true", "true"}, WriteCase{"count", "2.0", "2"},
        WriteCase{"label", "\"x\"", "\"x\""}, WriteCase{"offset", "{\"y\": 4}", "[0, 4, 0]"},
        WriteCase{"turn", "[10, 90, 0]", "[10, 90, 0]"},
        WriteCase{"tint", "\"#FF0000\"", "[1, 0, 0, 1]"}, WriteCase{"mode", "1", "\"Run\""},
        WriteCase{"steps", "[1, 2.5]", "[1, 2.5]"}, WriteCase{"triple", "[1, 2, 3]", "[1, 2, 3]"},
        WriteCase{"spawn", "{\"label\": \"a\"}",
                  "{\"label\": \"a\", \"count\": 1, \"anchor\": null, \"copies\": 1}"},
        WriteCase{"target", "null", "null"},
        WriteCase{
            "gradient",
            "{\"keys\": [{\"time\": 1, \"color\": \"#000000\"}, {\"time\": 0, \"color\": "
            "\"#FFFFFF\"}]}",
            "[{\"time\": 0, \"color\": [1, 1, 1, 1]}, {\"time\": 1, \"color\": [0, 0, 0, 1]}]"},
        WriteCase{"curve", "[[2, 4], [0, 0]]",
                  "{\"interpolation\": \"linear\", \"keys\": [[0, 0], [2, 4]]}"},
        WriteCase{"onHit", "[]", "[]"}),
    [](const ::testing::TestParamInfo<WriteCase>& info) {
      return Tests::CaseIdentifierOf(std::string(info.param.field) + " " + info.param.json);
    });

// The float nearest 0.1 widens to about 0.10000000149 as a double, and writing the widened value
// would show those digits. The dumped text is compared because the tolerance of JsonDifference
// would hide the difference.
TEST(FieldCodecTest, FloatsAreWrittenInTheirShortestForm) {
  ReadOutcome out = ReadProbeField("speed", "0.1");
  nlohmann::json written;
  FieldWriteContext ctx;
  TypeOf<Probe>().FindField("speed")->write(*out.object, written, ctx);
  EXPECT_EQ(written.dump(), "0.1");
}

// TryDecode answers with a bool and takes no context, so it has nowhere to report a problem and
// nothing to resolve a reference with.
TEST(FieldCodecTest, ConstantArgumentsDecodeOnlyPlainValues) {
  int number = 5;
  EXPECT_TRUE(FieldCodec<int>::TryDecode(number, nlohmann::json(12)));
  EXPECT_EQ(number, 12);
  EXPECT_FALSE(FieldCodec<int>::TryDecode(number, nlohmann::json("twelve")));
  // A refused value must leave the target as it was, here the 12 from the decode before.
  EXPECT_EQ(number, 12);
  std::string text;
  EXPECT_TRUE(FieldCodec<std::string>::TryDecode(text, nlohmann::json("go")));
  EXPECT_EQ(text, "go");
  Ref<SceneObject> ref;
  EXPECT_FALSE(FieldCodec<Ref<SceneObject>>::TryDecode(ref, nlohmann::json{{"object", "A"}}));
}

// The function gives the true distance while it is within the bound and bound + 1 beyond it.
// Kitten to sitting takes 3 edits, so a bound of 3 gives 3, and a bound of 2 also gives 3, now
// meaning more than 2. Case does not count: Speed and speed are 0 apart.
TEST(SuggestionTest, EditDistanceStopsPastItsBound) {
  struct Row {
    std::string a, b;
    std::size_t bound, expected;
  };
  // A full table for two strings of this length would have 10,000,000,000 cells, so these rows
  // finish quickly only if the bound cuts the work short.
  const std::string longA(100000, 'a');
  for (const Row& row :
       {Row{"speed", "sped", 2, 1}, Row{"kitten", "sitting", 3, 3}, Row{"kitten", "sitting", 2, 3},
        Row{"", "abc", 5, 3}, Row{"abc", "", 1, 2}, Row{"Speed", "speed", 0, 0},
        Row{"flaw", "lawn", 2, 2}, Row{longA, longA.substr(0, 99990) + "bbbbbbbbbb", 3, 4},
        Row{longA, "a", 21, 22}, Row{"a", longA, 21, 22}})
    EXPECT_EQ(detail::BoundedEditDistance(row.a, row.b, row.bound), row.expected)
        << row.a.substr(0, 10) << " / " << row.b.substr(0, 10) << " within " << row.bound;
}

TEST(SuggestionTest, OnlyNamesOfSensibleLengthGetOne) {
  EXPECT_EQ(detail::Suggestion("sped", {"count", "speed"}), " (did you mean 'speed'?)");
  // A near miss of a long known name is still no typo worth naming.
  const std::string known(80, 'k');
  EXPECT_EQ(detail::Suggestion(known + "x", {known}), "");
  EXPECT_EQ(detail::Suggestion(std::string(100000, 's') + "peed", {"speed", "count"}), "");
}

TEST(GradientTest, EvaluatesBetweenAndBeyondItsKeys) {
  // The keys are given latest first and must still be evaluated in time order. At 0.5 the blend is
  // (0.5 - 0.25) / (0.75 - 0.25) = 0.5, so red, blue and alpha all come out at 0.5. Outside the
  // keys the nearest end colour holds, and NaN takes the earliest key's colour.
  const Gradient g({{0.75f, Color{0, 0, 1, 0}}, {0.25f, Color{1, 0, 0, 1}}});
  struct Row {
    float t;
    Color expected;
  };
  for (const Row& r :
       {Row{0.0f, {1, 0, 0, 1}}, Row{0.25f, {1, 0, 0, 1}}, Row{0.5f, {0.5f, 0, 0.5f, 0.5f}},
        Row{1.0f, {0, 0, 1, 0}}, Row{-3.0f, {1, 0, 0, 1}}, Row{NAN, {1, 0, 0, 1}}}) {
    const Color c = g.Evaluate(r.t);
    EXPECT_TRUE(Near(c.r, r.expected.r) && Near(c.g, r.expected.g) && Near(c.b, r.expected.b) &&
                Near(c.a, r.expected.a))
        << "t = " << r.t;
  }
  EXPECT_EQ(Gradient().Evaluate(0.3f), Color{});
  // Two keys at one time: a hard step, no division by the zero span.
  const Gradient step({{0.5f, Color{0, 0, 0, 1}}, {0.5f, Color{1, 1, 1, 1}}});
  // Keys with equal times must keep the order they were given in: the first one rules before 0.5
  // and the second after it.
  EXPECT_EQ(step.Evaluate(0.4f), (Color{0, 0, 0, 1}));
  EXPECT_EQ(step.Evaluate(0.6f), (Color{1, 1, 1, 1}));
}

TEST(CurveTest, EvaluatesLinearAndSmoothSegments) {
  // These keys are out of time order too. At 2 the segment runs between two equal values and stays
  // at 10, at 9 the last key holds, and NaN gives 0 like a time before the start.
  const Curve linear({{1, 10}, {0, 0}, {3, 10}});
  struct Row {
    float t;
    float expected;
  };
  for (const Row& r : {Row{-1, 0}, Row{0.5f, 5}, Row{1, 10}, Row{2, 10}, Row{9, 10}, Row{NAN, 0}})
    EXPECT_TRUE(Near(linear.Evaluate(r.t), r.expected))
        << "t = " << r.t << " gave " << linear.Evaluate(r.t);

  const Curve smooth({{0, 0}, {1, 1}, {2, 0}}, CurveInterpolation::Smooth);
  // Passes through its keys, flat at both ends, symmetric about the peak.
  EXPECT_TRUE(Near(smooth.Evaluate(1), 1));
  // A straight line would give 0.01 here, ten times the limit, so this fails unless the curve
  // leaves its first key flat.
  EXPECT_LT(smooth.Evaluate(0.01f), 0.001f);
  EXPECT_TRUE(Near(smooth.Evaluate(0.5f), smooth.Evaluate(1.5f)));
  EXPECT_EQ(Curve().Evaluate(4), 0.0f);
  EXPECT_EQ(Curve({{2, 7}}).Evaluate(-5), 7.0f);
}

}  // namespace
}  // namespace ContentTest
