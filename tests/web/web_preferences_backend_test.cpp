/*
 * Saves preference maps into a real folder and reads them back. The backend is given a callback
 * that adds to a counter, which is how the tests tell a persisted save from a failed one. Each
 * test works in its own folder, named after the test.
 */
#include "engine/platform/web_preferences_backend.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Engine {
namespace {

class WebPreferencesBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_ = std::filesystem::path(TRACER_TEST_BINARY_DIR) /
                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Clears what an aborted run may have left, since such a run never reaches TearDown. The
    // folder is not created here.
    std::filesystem::remove_all(directory_);
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }
  std::filesystem::path directory_;
  int persisted_ = 0;
};

TEST_F(WebPreferencesBackendTest, EverySuccessfulSaveIsPersistedAndReadsBack) {
  WebPreferencesBackend backend(directory_, [this] { ++persisted_; });
  EXPECT_TRUE(backend.Save({{"level", 3}, {"currency", 12.5f}}));
  EXPECT_TRUE(backend.Save({{"level", 4}}));
  EXPECT_EQ(persisted_, 2);

  // A second backend on the same folder has to get its values from disk. One entry is expected
  // because the later save replaces the whole map, so "currency" is gone.
  WebPreferencesBackend again(directory_, {});
  const PreferencesBackend::Map loaded = again.Load();
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(std::get<int32_t>(loaded.at("level")), 4);
}

TEST_F(WebPreferencesBackendTest, AFailedSaveIsNotPersisted) {
  // A file where the folder should be: the write cannot happen.
  std::ofstream(directory_.string()) << "in the way";
  WebPreferencesBackend backend(directory_, [this] { ++persisted_; });
  EXPECT_FALSE(backend.Save({{"level", 3}}));
  EXPECT_EQ(persisted_, 0);
  std::filesystem::remove(directory_);
}

}  // namespace
}  // namespace Engine
