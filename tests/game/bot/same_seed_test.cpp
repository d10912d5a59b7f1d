// One seed, one run: the bot plays the first shipped level twice on fresh profiles with the same
// seed, and every frame matches, the camera included. The camera's shake is where a run used to
// part from the next: it jittered from a generator of its own seeded from the clock, and the
// pipes' balls fly to the evolve bar through the shaken camera, so a ball was caught a frame
// sooner or later and the gun's level, and at times the whole level, came out different.

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/prefs/scoped_temp_directory.h"
#include "game/bot/simulation.h"
#include "game/game_status_handler.h"
#include "game/player.h"

namespace GameAssets::Scripts::Testing {
namespace {

// What a frame left behind: where the camera and the runner stand and what the run has earned.
struct FrameState {
  Engine::Vector3 camera{0};
  Engine::Vector3 runner{0};
  float gunLevel = 0;
  int shots = 0;
  float earned = 0;
  bool operator==(const FrameState&) const = default;
};

struct PlayedLevel {
  LevelRecord record;
  std::vector<FrameState> frames;
};

PlayedLevel PlayFirstLevelWithSeed(uint64_t seed) {
  TestSupport::ScopedTempDirectory profile;
  PlayedLevel played;
  Simulation game({.contentDir = TRACER_CONTENT_DIR, .dataDir = profile.Path(), .seed = seed});
  if (!game.Start()) return played;
  Engine::World& world = game.World();
  // The end of each frame's work, before the flush: everything the frame moved has moved.
  world.SetPhaseObserver([&](Engine::FramePhase phase) {
    if (phase != Engine::FramePhase::Flush) return;
    FrameState state;
    if (const Engine::Camera* camera = Engine::Camera::Main(world))
      state.camera = camera->GetTransform().Position();
    if (const Player* player = Player::Instance()) {
      state.runner = player->GetTransform().Position();
      state.gunLevel = player->GunLevel();
      state.shots = player->ShotsFired();
    }
    if (const GameStatusHandler* flow = GameStatusHandler::Instance())
      state.earned = flow->GetCollectCurrency();
    played.frames.push_back(state);
  });
  played.record = game.PlayLevel();
  world.SetPhaseObserver({});
  return played;
}

TEST(BotWithOneSeed, PlaysTheSameFramesTwice) {
  const PlayedLevel first = PlayFirstLevelWithSeed(7);
  const PlayedLevel second = PlayFirstLevelWithSeed(7);
  ASSERT_TRUE(first.record.won) << "the level was not played to its win";
  ASSERT_GT(first.frames.size(), 1000u);
  EXPECT_EQ(first.record.frames, second.record.frames);
  EXPECT_EQ(first.record.earnings, second.record.earnings);
  EXPECT_EQ(first.record.shotsFired, second.record.shotsFired);
  ASSERT_EQ(first.frames.size(), second.frames.size());
  for (size_t i = 0; i < first.frames.size(); ++i) {
    const FrameState& a = first.frames[i];
    const FrameState& b = second.frames[i];
    ASSERT_EQ(a, b) << "the runs part at frame " << i << ": camera (" << a.camera.x << ", "
                    << a.camera.y << ", " << a.camera.z << ") against (" << b.camera.x << ", "
                    << b.camera.y << ", " << b.camera.z << "), gun level " << a.gunLevel
                    << " against " << b.gunLevel;
  }
}

}  // namespace
}  // namespace GameAssets::Scripts::Testing
