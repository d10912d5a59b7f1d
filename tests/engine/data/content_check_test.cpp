#include "engine/data/content_check.h"

#include <gtest/gtest.h>

#include <sstream>

#include "content_test_types.h"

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
            "scenes/Game.json:/objects/0/components/0/fields/sped: unknown field 'sped' on TestProbe "
            "(did you mean 'speed'?)\n"},
        Row{"broken/missing_scene_file", "scenes/Level1.json: missing file\n"},
        Row{"broken/malformed_json", "assets/broken.json:4:3: malformed JSON: "},
        Row{"broken/prefab_cycle", "prefabs/B.json:/children/0/prefab: prefab 'A' contains itself (A -> B -> A)\n"}}) {
    const CheckRun run = Check(FixturePath(row.dir));
    EXPECT_EQ(run.exitCode, 1) << row.dir;
    EXPECT_NE(run.output.find(row.line), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("content check: 1 error, 0 warnings"), std::string::npos) << run.output;
  }
}

TEST(ContentCheckTest, AMissingFolderFails) {
  const CheckRun run = Check(FixturePath("no_such_folder"));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("content folder not found"), std::string::npos);
}

}  // namespace
}  // namespace ContentTest
