/*
 * Checks how saved progress turns into the amounts added to bullets, pipes and walls. Progress
 * goes in through the preferences "chapter" and "bulletUpgradeLevel"; Load computes a chapter part
 * and a boost part from them and stores both, and the Extra getters return their sum. A changed
 * preference shows in the getters only after another Load, so the order of these calls matters.
 */
#include "game/upgrade_configs.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/data/field_read_context.h"

namespace GameAssets::Scripts {
namespace {

class UpgradeConfigsTest : public ::testing::Test {
 protected:
  Engine::World world;
  UpgradeConfigs& configs = world.Assets().Create<UpgradeConfigs>("UpgradeConfigs");
};

TEST_F(UpgradeConfigsTest, NothingIsAddedBeforeTheFirstLoad) {
  EXPECT_EQ(configs.ExtraBulletValue(), 0);
  EXPECT_EQ(configs.ExtraPipeValue(), 0);
  EXPECT_EQ(configs.ExtraWallValue(), 0);
}

TEST_F(UpgradeConfigsTest, BoostsGrowWithTheChapterAndSwitchOnTheBulletPartFromChapterOne) {
  struct Case {
    int chapter, bulletLevel;
    float bullet, pipe, wall;
  };
  // Bullet level 3 is worth 1.5, level 1 is 0.5; the boost part is 25 times that from chapter 1
  // on, the chapter part is 25 for each chapter.
  const Case cases[] = {
      {0, 3, 0, 0, 0},
      {0, 9, 0, 0, 0},
      {1, 3, -62.5f, 62.5f, -62.5f},
      {2, 3, -87.5f, 87.5f, -87.5f},
      {5, 3, -162.5f, 162.5f, -162.5f},
      {1, 1, -37.5f, 37.5f, -37.5f},
  };
  // One asset serves every row, so Load has to replace the earlier amounts: after chapter 5 the
  // last row falls from 162.5 to 0.5 * 25 + 25 = 37.5.
  for (const Case& c : cases) {
    world.Prefs().SetInt("chapter", c.chapter);
    world.Prefs().SetInt("bulletUpgradeLevel", c.bulletLevel);
    configs.Load();
    EXPECT_FLOAT_EQ(configs.ExtraBulletValue(), c.bullet) << c.chapter << " " << c.bulletLevel;
    EXPECT_FLOAT_EQ(configs.ExtraPipeValue(), c.pipe) << c.chapter << " " << c.bulletLevel;
    EXPECT_FLOAT_EQ(configs.ExtraWallValue(), c.wall) << c.chapter << " " << c.bulletLevel;
  }
}

TEST_F(UpgradeConfigsTest, ChapterAndBoostPartsAreStoredApart) {
  world.Prefs().SetInt("chapter", 2);
  world.Prefs().SetInt("bulletUpgradeLevel", 3);
  // Different factors make a mixed-up pair show: the chapter part is 2 * 10 = 20 for bullets, the
  // boost part 1.5 * 2 = 3 for pipes and 1.5 * 4 = 6 for walls.
  configs.decreaseBulletValuePerChapter = 10;
  configs.increasePipeValuePerBoost = 2;
  configs.decreaseWallValuePerBoost = 4;
  configs.Load();
  // The fallback 99 matches no expected number, so a part that was never saved fails its check.
  const auto saved = [this](const char* key) { return world.Prefs().GetFloat(key, 99); };
  EXPECT_FLOAT_EQ(saved("chapterBulletValue"), -20);
  EXPECT_FLOAT_EQ(saved("chapterPipeValue"), 50);
  EXPECT_FLOAT_EQ(saved("chapterWallValue"), -50);
  EXPECT_FLOAT_EQ(saved("extraBulletValue"), -37.5f);
  EXPECT_FLOAT_EQ(saved("extraPipeValue"), 3);
  EXPECT_FLOAT_EQ(saved("extraWallValue"), -6);
}

TEST_F(UpgradeConfigsTest, BoostsChangeOnlyWithTheNextLoad) {
  world.Prefs().SetInt("chapter", 1);
  configs.Load();
  const float before = configs.ExtraBulletValue();
  // Level 2 is worth 0.5 more, which makes 0.5 * 25 = 12.5 in the boost part, but the getter keeps
  // the amount of the last Load.
  configs.Bullet().IncreaseLevel();
  EXPECT_EQ(configs.ExtraBulletValue(), before);
  configs.Load();
  EXPECT_FLOAT_EQ(configs.ExtraBulletValue(), before - 12.5f);
}

TEST_F(UpgradeConfigsTest, ResetSavesPutsEveryItemBackButKeepsTheGunModel) {
  configs.FireRate().currencyList = {10};
  configs.Income().currencyList = {20};
  configs.Evolve().currencyList = {30};
  configs.Bullet().currencyList = {40};
  configs.Evolve().evolveCount = 1;
  configs.Evolve().evolveUpCounts = {0, 1, 5};
  for (int i = 0; i < 3; ++i) {
    configs.FireRate().IncreaseLevel();
    configs.Income().IncreaseLevel();
    configs.Evolve().IncreaseLevel();
    configs.Bullet().IncreaseLevel();
  }
  // Three purchases bring evolve to level 4; the reset drops the level to 1, yet the index must
  // still be 1.
  ASSERT_EQ(configs.Evolve().GetEvolveIndex(), 1);
  configs.ResetSaves();
  const IUpgradeItem* items[] = {&configs.FireRate(), &configs.Income(), &configs.Evolve(),
                                 &configs.Bullet()};
  const float firstPrices[] = {10, 20, 30, 40};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(items[i]->GetLevel(), 1) << i;
    EXPECT_EQ(items[i]->CurrencyRequired(), firstPrices[i]) << i;
  }
  EXPECT_EQ(configs.Evolve().GetEvolveIndex(), 1);
}

TEST_F(UpgradeConfigsTest, ItemsAndFactorsAreAuthoredInContent) {
  const nlohmann::json content = nlohmann::json::parse(R"({
    "fireRate": {"currencyList": [50, 75], "maxLevel": 3, "decreaseUpgradePerClick": 0.5},
    "evolve": {"evolveCount": 2, "evolveUpCounts": [0, 4], "damageList": [0, 2],
               "evolveIcons": ["a", "b"]},
    "bullet": {"firstUpgradeValue": 2, "increaseUpgradePerClick": 1},
    "increasePipeValuePerChapter": 10
  })");
  Engine::FieldReadContext ctx;
  for (const auto& [name, value] : content.items()) {
    const Engine::FieldInfo* field = configs.Type().FindField(name);
    ASSERT_TRUE(field && field->read) << name;
    field->read(configs, value, ctx);
  }
  EXPECT_EQ(ctx.ErrorCount(), 0);
  EXPECT_EQ(configs.FireRate().CurrencyRequired(), 50);
  world.Prefs().SetInt("fireRateUpgradeLevel", 10);
  // Level 10 means nine purchases, but maxLevel 3 caps them: 12 - 3 * 0.5 = 10.5.
  EXPECT_FLOAT_EQ(configs.FireRate().GetValue(), 10.5f);
  EXPECT_EQ(configs.Evolve().GetEvolveCount(5), 4);
  EXPECT_EQ(configs.Evolve().GetEvolveIcon(1), "b");
  world.Prefs().SetInt("chapter", 1);
  configs.Load();
  // No bullet level was saved, so it counts as 1 and is worth firstUpgradeValue 2; the content
  // leaves out the pipe boost factor, which stays 25.
  EXPECT_FLOAT_EQ(configs.ExtraPipeValue(), 25 * 2 + 10);
}

}  // namespace
}  // namespace GameAssets::Scripts
