// The game loop on the shipped main scene with short levels made in code: boot, the first touch,
// the finish, the win and the next level, as the flow controller and the level loader drive
// them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/input/finger.h"
#include "framework/utilities/currency.h"
#include "framework/utilities/level_system.h"
#include "game/finish.h"
#include "game/game_configs.h"
#include "game/level/level_root.h"
#include "game/player.h"
#include "game/support/flow_session.h"
#include "support/case_name.h"

namespace GameAssets::Scripts::Testing {
namespace {

using Framework::Utilities::LevelSystem;

TEST(GameFlow, BootLoadsTheSavedLevelAndATapBeforeItIsAnnouncedStartsNothing) {
  FlowSession session({.beforeBoot = [](Engine::World& w) { w.Prefs().SetInt("level", 1); }});
  session.Step();  // the main scene is built and starts: the level is asked for
  EXPECT_EQ(session.announced, 0);
  EXPECT_EQ(session.LoadedLevel(), "");
  // Down in the frame the level loads, which hears fingers before it loads scenes.
  session.Tap(FlowSession::kRoad);
  EXPECT_EQ(session.LoadedLevel(), "Level2");
  EXPECT_EQ(session.announced, 1);
  EXPECT_EQ(session.started, 0);
  session.Tap(FlowSession::kRoad);
  EXPECT_EQ(session.started, 1);
}

}  // namespace
}  // namespace GameAssets::Scripts::Testing
