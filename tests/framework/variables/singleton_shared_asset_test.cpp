/*
 * Checks the static Instance() lookup, which takes no world and yet finds the asset of its type in
 * the world the test has made. A table covers none, one and two assets, with the error expected
 * for each. The other tests call Instance() twice to show what is kept between calls. Every test
 * makes a new world and expects that world's asset, so a result stored in an earlier test must not
 * come back.
 */
#include "framework/variables/singleton_shared_asset.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/type_builder.h"
#include "framework/variables/screenshot.h"

namespace {
using Framework::Utilities::SingletonSharedAsset;

class Tuning : public SingletonSharedAsset<Tuning> {
 public:
  static constexpr const char* kTypeName = "Tuning";
  // The error messages name the type by this string rather than by kTypeName.
  static constexpr const char* kFullTypeName = "Tests::Tuning";
};

struct FindCase {
  int assets;
  bool found;
  std::string error;  // empty: nothing logged
};

class SingletonSharedAssetFind : public ::testing::TestWithParam<FindCase> {};

TEST_P(SingletonSharedAssetFind, ReturnsTheFirstAndLogsUnlessThereIsExactlyOne) {
  const FindCase& c = GetParam();
  Engine::World world;
  // Stays null when no asset is created, which is then the expected result.
  Tuning* first = nullptr;
  for (int i = 0; i < c.assets; ++i) {
    Tuning& t = world.Assets().Create<Tuning>("Tuning" + std::to_string(i));
    if (!first) first = &t;
  }
  // Opened after the assets exist, so that only what Instance() logs is counted.
  Engine::ScopedLogCapture logs;
  EXPECT_EQ(Tuning::Instance(), first);
  if (c.error.empty()) {
    EXPECT_TRUE(logs.Entries().empty());
  } else {
    // Stops the test unless there is an entry, as the next lines index the first one.
    ASSERT_EQ(logs.Entries().size(), 1u);
    EXPECT_EQ(logs.Entries()[0].level, Engine::LogLevel::Error);
    EXPECT_EQ(logs.Entries()[0].text, c.error);
  }
}

INSTANTIATE_TEST_SUITE_P(
    ByCount, SingletonSharedAssetFind,
    ::testing::Values(
        FindCase{0, false,
                 "Something is wrong. Can't find the object - Tests::Tuning. Make sure it's on the "
                 "Resources folder."},
        FindCase{1, true, ""},
        FindCase{2, true, "You have more than 1 object of type - Tests::Tuning. Choosing first."}),
    [](const ::testing::TestParamInfo<FindCase>& info) {
      // Gives test names such as 0Assets; googletest wants them unique for each parameter.
      return std::to_string(info.param.assets) + "Assets";
    });

TEST(SingletonSharedAsset, StoredAssetIsReturnedLaterWithoutSearching) {
  Engine::World world;
  Tuning& first = world.Assets().Create<Tuning>("A");
  world.Assets().Create<Tuning>("B");
  Engine::ScopedLogCapture logs;
  EXPECT_EQ(Tuning::Instance(), &first);
  world.Assets().Create<Tuning>("C");
  // A new search would find three assets and log a second error, so the count of one below shows
  // that the stored asset was used.
  EXPECT_EQ(Tuning::Instance(), &first);
  EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 1) << "the error about more than one, once";
}

TEST(SingletonSharedAsset, MissingAssetIsSearchedForAgainNextTime) {
  Engine::World world;
  Engine::ScopedLogCapture logs;
  EXPECT_EQ(Tuning::Instance(), nullptr);
  Tuning& late = world.Assets().Create<Tuning>("Late");
  // A failed lookup is not remembered: the first call logs the single error, and the second finds
  // exactly one asset and adds none.
  EXPECT_EQ(Tuning::Instance(), &late);
  EXPECT_EQ(logs.Count(Engine::LogLevel::Error), 1);
}

TEST(SingletonSharedAsset, ScreenshotSettingsAssetIsFoundByType) {
  Engine::World world;
  auto& shot = world.Assets().Create<Framework::Tools::ScreenShot::Screenshot>("Screenshot");
  EXPECT_EQ(Framework::Tools::ScreenShot::Screenshot::Instance(), &shot);
}

}  // namespace
