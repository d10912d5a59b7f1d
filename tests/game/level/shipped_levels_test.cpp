// The levels the game ships, as the loader brings them: the build list holds them all, each has
// its root, a finish last on the road and a collector to arm it, takes half a minute to a
// minute at the forward speed, and is won by a runner who never steers. The first levels bring
// in one kind of track element each.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "framework/utilities/level_system.h"
#include "game/bullet_choice.h"
#include "game/bullet_collector.h"
#include "game/finish.h"
#include "game/game_configs.h"
#include "game/level/level_root.h"
#include "game/pipe.h"
#include "game/player.h"
#include "game/wall.h"
#include "game/support/flow_session.h"
#include "support/case_name.h"

namespace GameAssets::Scripts::Testing {
namespace {

using CasualTools::LevelSystem::LevelRoot;
using Framework::Utilities::LevelSystem;

constexpr int kShippedLevels = 25;

// The shipped game, booted at level `number` (1-based) of its own build list.
FlowOptions AtLevel(int number) {
  FlowOptions options;
  options.levels = 0;
  options.beforeBoot = [number](Engine::World& w) { w.Prefs().SetInt("level", number - 1); };
  return options;
}

LevelRoot* RootOf(FlowSession& session) {
  for (LevelRoot* root : session.world.FindObjectsOfType<LevelRoot>())
    if (root->GetSceneObject().GetScene() &&
        root->GetSceneObject().GetScene()->Name() == session.LoadedLevel())
      return root;
  return nullptr;
}

// The kinds of track element a loaded level holds. A collector counts as one on the road only
// when it is not the last: the last one, before the finish, is where every level gathers its
// remaining crates and arms the finish line.
std::set<std::string> KindsOf(const LevelRoot& root) {
  std::set<std::string> kinds;
  for (const auto& wall : root.walls) kinds.insert(wall->locked ? "locked wall" : "wall");
  if (!root.choices.empty()) kinds.insert("crate");
  if (root.collectors.size() > 1) kinds.insert("collector");
  if (!root.pipes.empty()) kinds.insert("pipe");
  return kinds;
}

TEST(ShippedLevels, TheBuildListHoldsTheMainSceneAndTwentyFiveLevels) {
  FlowSession session({.levels = 0});
  ASSERT_TRUE(session.WaitForLevel(0));
  std::vector<std::string> expected{"Game"};
  for (int n = 1; n <= kShippedLevels; ++n) expected.push_back("Level" + std::to_string(n));
  EXPECT_EQ(session.world.Scenes().BuildList(), expected);
  const int restart = session.Asset<LevelSystem>("LevelSystem").restartLevelIndex;
  EXPECT_GE(restart, 0);
  EXPECT_LT(restart, kShippedLevels) << "the restart level is not in the build";
}

// Level N brings in the element of row N and keeps those of the levels before it.
TEST(ShippedLevels, TheFirstLevelsBringInOneElementEach) {
  const char* const introduced[] = {"wall", "locked wall", "crate", "collector", "pipe"};
  std::set<std::string> known;
  for (int n = 1; n <= static_cast<int>(std::size(introduced)); ++n) {
    SCOPED_TRACE("Level" + std::to_string(n));
    FlowSession session(AtLevel(n));
    ASSERT_TRUE(session.WaitForLevel(0));
    ASSERT_EQ(session.LoadedLevel(), "Level" + std::to_string(n));
    const LevelRoot* root = RootOf(session);
    ASSERT_NE(root, nullptr);
    known.insert(introduced[n - 1]);
    EXPECT_EQ(KindsOf(*root), known);
  }
}

class ShippedLevel : public testing::TestWithParam<int> {};

TEST_P(ShippedLevel, HasItsFinishLastAndIsWonWalkingStraight) {
  const int number = GetParam();
  FlowSession session(AtLevel(number));
  ASSERT_TRUE(session.WaitForLevel(0));
  ASSERT_EQ(session.LoadedLevel(), "Level" + std::to_string(number));
  const LevelRoot* root = RootOf(session);
  ASSERT_NE(root, nullptr) << "no root object with a LevelRoot";
  const std::vector<Finish*> finishes = session.world.FindObjectsOfType<Finish>();
  ASSERT_EQ(finishes.size(), 1u);
  ASSERT_FALSE(root->collectors.empty()) << "no collector arms the finish line";

  // The finish comes after every element, and the line lies half a minute to a minute away.
  const float finishZ = finishes[0]->GetTransform().Position().z;
  float lastElement = 0;
  const auto reach = [&](const auto& elements) {
    for (const auto& e : elements)
      lastElement = std::max(lastElement, e->GetTransform().Position().z);
  };
  reach(root->walls);
  reach(root->choices);
  reach(root->collectors);
  reach(root->pipes);
  EXPECT_LT(lastElement, finishZ);
  const float seconds = finishZ / session.Asset<GameConfigs>("GameConfigs").ForwardSpeed();
  EXPECT_GE(seconds, 30);
  EXPECT_LE(seconds, 60);

  // A tap that never moves: the runner keeps to the middle of the road all the way.
  session.Tap(FlowSession::kRoad);
  ASSERT_EQ(session.started, 1);
  EXPECT_TRUE(session.StepUntil([&] { return session.won > 0; }, 60 * 120))
      << "the run never reached a finish wall";
  EXPECT_EQ(session.finished, 1) << "the finish line was not crossed";
  EXPECT_EQ(LevelSystem::VirtualLevelIndex(), 1);
}

std::string LevelName(const testing::TestParamInfo<int>& info) {
  return "Level" + std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, ShippedLevel, testing::Range(1, kShippedLevels + 1),
                         LevelName);

}  // namespace
}  // namespace GameAssets::Scripts::Testing
