/*
 * Runs the content check over folders of JSON files and looks at its exit code and printed report.
 * Some folders are stored fixtures, others are built in a temporary directory with one thing put
 * wrong. The report names the file and the place of a problem and adds a line of totals; the exit
 * code is 0 for a folder without problems and 1 when there is an error. The caller hands in a
 * callback that registers the component types the content may use.
 */
#include "engine/data/content_check.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <sstream>

#include "content_test_types.h"
#include "engine/data/json_text.h"
#include "engine/prefs/scoped_temp_directory.h"

namespace ContentTest {
namespace {

struct CheckRun {
  int exitCode;
  std::string output;
};

CheckRun Check(const std::string& dir) {
  std::ostringstream out;
  const int code = Engine::RunContentCheck(dir, out, RegisterTypes);
  return {code, out.str()};
}

TEST(ContentCheckTest, CleanContentPassesWithoutWakingAnything) {
  // The count is shared by all Probes and other tests may have raised it, so the test compares
  // before and after instead of expecting zero.
  const int awakesBefore = Probe::totalAwakes;
  bool registered = false;
  std::ostringstream out;
  const int code = Engine::RunContentCheck(FixturePath("valid"), out, [&] {
    registered = true;
    RegisterTypes();
  });
  EXPECT_EQ(code, 0) << out.str();
  EXPECT_TRUE(registered);
  EXPECT_NE(out.str().find("content check: 0 errors, 0 warnings"), std::string::npos) << out.str();
  EXPECT_EQ(Probe::totalAwakes, awakesBefore);
}

TEST(ContentCheckTest, PrintsEachProblemWithFileAndPathAndFails) {
  struct Row {
    const char* dir;
    const char* line;
  };
  for (const Row& row :
       {Row{"broken/unknown_field",
            "scenes/Game.json:/objects/0/components/0/fields/sped: unknown field 'sped' on "
            "TestProbe "
            "(did you mean 'speed'?)\n"},
        Row{"broken/missing_scene_file", "scenes/Level1.json: missing file\n"},
        Row{"broken/malformed_json", "assets/broken.json:4:3: malformed JSON: "},
        Row{"broken/prefab_cycle",
            "prefabs/B.json:/children/0/prefab: prefab 'A' contains itself (A -> B -> A)\n"}}) {
    const CheckRun run = Check(FixturePath(row.dir));
    EXPECT_EQ(run.exitCode, 1) << row.dir;
    // The line is looked for inside the output, since a row may give just its beginning: the
    // malformed JSON row stops where the details of the parse error start.
    EXPECT_NE(run.output.find(row.line), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("content check: 1 error, 0 warnings"), std::string::npos)
        << run.output;
  }
}

TEST(ContentCheckTest, AMissingFolderFails) {
  const CheckRun run = Check(FixturePath("no_such_folder"));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("content folder not found"), std::string::npos);
}

// Something other than a file where the content needs one: a folder, a pipe (which a plain open
// would wait on for ever) or a file far too large to be content.
TEST(ContentCheckTest, WhatIsNoContentFileIsReportedByPath) {
  enum class Stand { Folder, Pipe, Huge };
  struct Row {
    const char* file;
    Stand stand;
    const char* line;
  };
  for (const Row& row :
       {Row{"build.json", Stand::Folder, "build.json: not a regular file\n"},
        Row{"build.json", Stand::Pipe, "build.json: not a regular file\n"},
        Row{"build.json", Stand::Huge, "build.json: file is larger than 8 MiB"},
        Row{"scenes/Game.json", Stand::Folder, "scenes/Game.json: not a regular file\n"},
        Row{"scenes/Game.json", Stand::Pipe, "scenes/Game.json: not a regular file\n"},
        Row{"assets/a.json", Stand::Pipe, "assets/a.json: not a regular file\n"},
        Row{"prefabs/P.json", Stand::Folder, "prefabs/P.json: not a regular file\n"}}) {
    // A fresh folder for each row, in order except for the one replaced path, so exactly one error
    // can be expected.
    TestSupport::ScopedTempDirectory dir;
    for (const char* sub : {"scenes", "assets", "prefabs"})
      std::filesystem::create_directories(dir.Path() / sub);
    TestSupport::WriteBytes(dir.Path() / "build.json", "{\"scenes\": [\"Game\"]}");
    TestSupport::WriteBytes(dir.Path() / "scenes/Game.json", "{\"objects\": []}");
    const std::filesystem::path at = dir.Path() / row.file;
    // A folder or pipe cannot be made where a file already stands. For assets/a.json and
    // prefabs/P.json there is nothing to remove, and remove just returns false.
    std::filesystem::remove(at);
    switch (row.stand) {
      case Stand::Folder:
        std::filesystem::create_directories(at / "inside");
        break;
      case Stand::Pipe:
        ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
        break;
      case Stand::Huge:
        // Trailing spaces are legal JSON, so nothing but the size is wrong: the text comes on top
        // of kMaxContentFileBytes spaces and puts the file over the bound.
        TestSupport::WriteBytes(
            at, "{\"scenes\": [\"Game\"]}" + std::string(Engine::kMaxContentFileBytes, ' '));
        break;
    }
    const CheckRun run = Check(dir.Path().string());
    EXPECT_EQ(run.exitCode, 1) << row.file;
    EXPECT_NE(run.output.find(row.line), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("content check: 1 error, 0 warnings"), std::string::npos)
        << run.output;
  }
}

// A scene whose only object has a list field of `elements` strings where numbers belong.
std::string SceneWithBadList(std::size_t elements) {
  std::string steps;
  // The comma goes before every element but the first, so two elements give "x","x".
  for (std::size_t i = 0; i < elements; ++i) steps += i ? ",\"x\"" : "\"x\"";
  return "{\"objects\": [{\"components\": [{\"type\": \"TestProbe\", \"fields\": {\"steps\": [" +
         steps + "]}}]}]}";
}

TEST(ContentCheckTest, ListsAFewHundredProblemsAndCountsTheRest) {
  struct Row {
    std::size_t elements;
    std::size_t errors;  // every bad element, plus one for a list over the bound
    const char* countLine;
  };
  // With 300 problems kept, 400 bad elements leave 100 more. The longer list has 5 elements over
  // its bound of 10000, and those are not reported one by one: 10000 bad elements plus one error
  // for the length make 10001, and 10001 - 300 = 9701.
  const std::size_t kept = Engine::ContentDiagnostics::kMaxKept;
  for (const Row& row : {Row{400, 400, "\n... and 100 more\n"},
                         Row{Engine::kMaxJsonArrayElements + 5, Engine::kMaxJsonArrayElements + 1,
                             "\n... and 9701 more\n"}}) {
    TestSupport::ScopedTempDirectory dir;
    std::filesystem::create_directories(dir.Path() / "scenes");
    TestSupport::WriteBytes(dir.Path() / "build.json", "{\"scenes\": [\"Game\"]}");
    TestSupport::WriteBytes(dir.Path() / "scenes/Game.json", SceneWithBadList(row.elements));
    const CheckRun run = Check(dir.Path().string());
    EXPECT_EQ(run.exitCode, 1);
    // One line per kept problem, then the line that counts the rest and the line of totals.
    EXPECT_EQ(static_cast<std::size_t>(std::count(run.output.begin(), run.output.end(), '\n')),
              kept + 2);
    EXPECT_NE(run.output.find(row.countLine), std::string::npos)
        << run.output.substr(run.output.size() - 200);
    EXPECT_NE(run.output.find("content check: " + std::to_string(row.errors) + " errors"),
              std::string::npos)
        << run.output.substr(run.output.size() - 200);
  }
}

}  // namespace
}  // namespace ContentTest
