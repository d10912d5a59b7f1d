/*
 * Checks the messages that stop a start: an unusable content folder, a data folder that cannot
 * exist, and a level the content does not have. An empty string means no problem. The folder tests
 * share a small tree that the fixture builds anew for each test.
 */
#include "app/start_checks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace TracerRun {
namespace {

namespace fs = std::filesystem;

class StartChecksTest : public ::testing::Test {
 protected:
  // Clearing the tree first keeps leftovers of an earlier run from changing the result, for
  // instance a folder named "missing".
  void SetUp() override {
    root = fs::path(TRACER_TEST_BINARY_DIR) / "start_checks";
    fs::remove_all(root);
    fs::create_directories(root / "content");
    std::ofstream(root / "content" / "build.json") << R"({"scenes": ["Game"]})";
    fs::create_directories(root / "empty");
    std::ofstream(root / "file") << "not a folder";
  }
  std::string At(const char* name) const { return (root / name).string(); }
  fs::path root;
};

TEST_F(StartChecksTest, ContentFolderMustHoldABuildList) {
  struct Case {
    const char* dir;
    std::string problem;  // with the folder's path where it says "@"
  };
  const Case cases[] = {
      {"content", ""},
      {"missing", "no content folder at '@'"},
      {"file", "the content folder '@' is a file, not a folder"},
      {"empty", "the content folder '@' has no build.json"},
  };
  for (const Case& c : cases) {
    std::string expected = c.problem;
    // The row without a problem has no "@", so it stays empty and is compared as it is.
    if (const auto at = expected.find('@'); at != std::string::npos)
      expected.replace(at, 1, At(c.dir));
    EXPECT_EQ(ContentFolderProblem(root / c.dir), expected) << c.dir;
  }
}

TEST_F(StartChecksTest, DataFolderThatIsAFileStopsTheStart) {
  EXPECT_EQ(DataFolderProblem(root / "empty"), "");
  // Missing folders are made by the first save.
  EXPECT_EQ(DataFolderProblem(root / "new" / "deeper"), "");
  EXPECT_EQ(DataFolderProblem(root / "file"),
            "the data folder '" + At("file") + "' is a file, not a folder");
  // Nothing can be created below a file, so the message names both the folder asked for and the
  // file that blocks it.
  EXPECT_EQ(
      DataFolderProblem(root / "file" / "sub"),
      "the data folder '" + At("file") + "/sub' cannot be made: '" + At("file") + "' is a file");
}

TEST(LevelProblemTest, LevelNumberMustBeOneOfTheContentsLevels) {
  struct Case {
    int level;
    int count;
    std::string problem;
  };
  // 0 passes whatever the count is, and a count of one or none gets its own wording in place of a
  // range such as 1 to 2.
  const Case cases[] = {
      {0, 2, ""},  // none asked for
      {1, 2, ""},
      {2, 2, ""},
      {3, 2, "--level 3: the content has levels 1 to 2"},
      {2, 1, "--level 2: the content has one level, 1"},
      {1, 0, "--level 1: the content has no levels"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LevelProblem(c.level, c.count), c.problem) << c.level << " of " << c.count;
}

}  // namespace
}  // namespace TracerRun
