// The bot plays the first two shipped levels and the last one headless through the real content,
// each on a fresh profile put on that level, and wins; what the win saved is read back from the
// profile's file by a new world: the level moved on (past the last level: back to the restart
// level in the next chapter), the wallet holds what the run ended with and the finish left a
// high score.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/prefs/file_preferences_backend.h"
#include "engine/prefs/scoped_temp_directory.h"
#include "framework/utilities/level_system.h"
#include "game/bot/simulation.h"
#include "support/case_name.h"

namespace GameAssets::Scripts::Testing {
namespace {

enum class Which { First, Second, Last };
struct ShippedCase {
  const char* name;
  Which level;
};
void PrintTo(const ShippedCase& c, std::ostream* out) { *out << c.name; }

class BotOnAShippedLevel : public testing::TestWithParam<ShippedCase> {};

TEST_P(BotOnAShippedLevel, WinsAndTheProfileKeepsTheWin) {
  TestSupport::ScopedTempDirectory profile;
  LevelRecord record;
  int level = 0, shipped = 0, restartIndex = 0;
  {
    SimulationOptions options{.contentDir = TRACER_CONTENT_DIR, .dataDir = profile.Path()};
    // The shipped count is known once the content is in: a first look tells which is last.
    {
      Simulation look(options);
      ASSERT_TRUE(look.Start());
      shipped = look.ShippedLevels();
      auto* levels = look.World().Assets().Find<Framework::Utilities::LevelSystem>("LevelSystem");
      ASSERT_NE(levels, nullptr);
      restartIndex = levels->restartLevelIndex;
    }
    std::filesystem::remove_all(profile.Path());
    std::filesystem::create_directories(profile.Path());
    level = GetParam().level == Which::First ? 1 : GetParam().level == Which::Second ? 2 : shipped;
    options.firstLevel = level;
    Simulation game(options);
    ASSERT_TRUE(game.Start());
    record = game.PlayLevel();
  }
  EXPECT_EQ(record.level, level);
  EXPECT_TRUE(record.won) << "Level" << level;
  EXPECT_GT(record.runTime, 20) << "the run reached the finish wall at once";
  EXPECT_GT(record.shotsFired, 20);
  EXPECT_GT(record.earnings, 0);
  EXPECT_GE(record.balance, record.earnings) << "the finish walls' money comes on top";

  Engine::WorldOptions reread;
  reread.preferences = std::make_unique<Engine::FilePreferencesBackend>(profile.Path());
  Engine::World world(std::move(reread));
  const bool last = level == shipped;
  EXPECT_EQ(world.Prefs().GetInt("level"), last ? restartIndex : level);
  EXPECT_EQ(world.Prefs().GetInt("chapter"), last ? 1 : 0);
  EXPECT_EQ(world.Prefs().GetInt("virtualLevel"), level);
  EXPECT_FLOAT_EQ(world.Prefs().GetFloat("currency"), record.balance);
  EXPECT_GT(world.Prefs().GetFloat("_highScore"), 0);
}

INSTANTIATE_TEST_SUITE_P(ShippedContent, BotOnAShippedLevel,
                         testing::Values(ShippedCase{"level 1", Which::First},
                                         ShippedCase{"level 2", Which::Second},
                                         ShippedCase{"the last level", Which::Last}),
                         Tests::ByCaseName());

}  // namespace
}  // namespace GameAssets::Scripts::Testing
