/*
 * Raises the channels the camera shares with the player and measures where the camera stands
 * against the configured framings. Placing the camera, at set-up or on a level load, puts it at
 * the bare step position in world space, while frames ease it towards the target's position plus
 * that offset. Tests may edit a step after construction, because the camera holds a pointer to the
 * player rig's configs. The last test builds its own world without a player.
 */
#include "game/camera_movement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/world.h"
#include "engine/data/type_builder.h"
#include "game/camera_step.h"
#include "game/game_configs.h"
#include "player_test_rig.h"

namespace GameAssets::Scripts {
namespace {

using Testing::PlayerRig;

CameraStep Step(float moveSpeed, Engine::Vector3 position, Engine::Vector3 rotation) {
  CameraStep step;
  step.moveSpeed = moveSpeed;
  step.position = position;
  step.rotation = rotation;
  return step;
}

// Whether two rotations turn everything the same way (q and -q are the same rotation).
bool SameRotation(const Engine::Quaternion& a, const Engine::Quaternion& b, float tolerance) {
  // For unit quaternions this dot product is the cosine of half the angle between them: a
  // tolerance of 1e-6 admits about 0.16 degrees, 1e-3 about 5 degrees.
  return std::fabs(glm::dot(a, b)) > 1 - tolerance;
}

// The player's rig with a camera rig on the same channels, the player standing at Z 20.
class CameraRig {
 public:
  CameraRig() {
    player.configs.mainStep = Step(5, {0, 10, -8}, {40, 0, 0});
    player.configs.gameStep = Step(5, {0, 6, -5}, {30, 0, 0});
    player.configs.finishStep = Step(5, {2, 12, -14}, {25, 10, 0});
    // Away from the origin, target + offset differs from the offset alone, so the tests can tell
    // placing from following.
    player.player->GetTransform().SetPosition({0, 0, 20});
    // Keep the assignments inside this block: the camera is expected to be placed from configs
    // before any frame runs, yet configs is only set after AddComponent returns.
    player.world.BeginConstruction();
    rig = player.world.CreateObject("Camera").AddComponent<CameraMovement>();
    rig->configs = &player.configs;
    rig->onNextLevelLoaded = &player.nextLevelLoaded;
    rig->onGameStart = &player.gameStart;
    rig->onGameEnded = &player.gameEnded;
    rig->onFinished = &player.finished;
    player.world.EndConstruction();
  }
  Engine::Transform& Camera() const { return rig->GetTransform(); }
  // Uses the target's place at the time of the call, so the result goes stale once the player
  // moves.
  Engine::Vector3 Framed(const CameraStep& step) const {
    return player.cameraTarget->Position() + step.Position();
  }

  PlayerRig player;
  CameraMovement* rig = nullptr;
};

TEST(CameraMovementTest, SetUpStandsAtTheMenuFramingInWorldSpace) {
  CameraRig c;
  EXPECT_EQ(c.Camera().Position(), Engine::Vector3(0, 10, -8));
  EXPECT_TRUE(
      SameRotation(c.Camera().LocalRotation(), c.player.configs.mainStep.Rotation(), 1e-6f));
  EXPECT_EQ(c.rig->Target(), c.player.cameraTarget);
  // From the first frame on it heads for the target + the offset.
  const Engine::Vector3 goal = c.Framed(c.player.configs.mainStep);
  const float before = glm::length(goal - c.Camera().Position());
  c.player.Run(PlayerRig::kFrame);
  EXPECT_LT(glm::length(goal - c.Camera().Position()), before);
}

struct PhaseCase {
  std::string name;
  std::function<void(PlayerRig&)> enter;
  // A member pointer, because the table is built without a rig; each test applies it to its own
  // configs.
  CameraStep GameConfigs::*step;
};

class CameraPhaseTest : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(CameraPhaseTest, ConvergesOnThePhaseFraming) {
  CameraRig c;
  GetParam().enter(c.player);
  // The game ending stops the character, so the camera can settle on a still target.
  c.player.gameEnded.Raise();
  // At 5 per second, four seconds leave about e^-20 of the gap. The framing reached is the one
  // chosen before gameEnded, so that event must not change it.
  c.player.Run(4);
  const CameraStep& step = c.player.configs.*GetParam().step;
  const Engine::Vector3 goal = c.Framed(step);
  EXPECT_LT(glm::length(goal - c.Camera().Position()), 1e-3f);
  EXPECT_TRUE(SameRotation(c.Camera().LocalRotation(), step.Rotation(), 1e-6f));
}

INSTANTIATE_TEST_SUITE_P(
    Phases, CameraPhaseTest,
    ::testing::Values(PhaseCase{"Menu", [](PlayerRig&) {}, &GameConfigs::mainStep},
                      PhaseCase{"Run",
                                [](PlayerRig& r) {
                                  r.gameStart.Raise();
                                  r.Run(1);
                                },
                                &GameConfigs::gameStep},
                      PhaseCase{"Finish",
                                [](PlayerRig& r) {
                                  r.gameStart.Raise();
                                  r.Run(1);
                                  r.finished.Raise();
                                },
                                &GameConfigs::finishStep}),
    [](const ::testing::TestParamInfo<PhaseCase>& info) { return info.param.name; });

TEST(CameraMovementTest, TrailsARunningTarget) {
  CameraRig c;
  c.player.gameStart.Raise();
  // Three seconds leave about e^-15 of the starting gap, so what remains is the steady lag.
  c.player.Run(3);
  const Engine::Vector3 goal = c.Framed(c.player.configs.gameStep);
  const float lag = goal.z - c.Camera().Position().z;
  // At 7 units per second and 5 per second of the gap closed, the lag settles near 7 / 5.
  EXPECT_GT(lag, 1.0f);
  EXPECT_LT(lag, 2.0f);
}

struct SpeedCase {
  std::string name;
  float moveSpeed;
};

class CameraSpeedTest : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(CameraSpeedTest, ZeroFreezesAndAFastFramingSnaps) {
  CameraRig c;
  c.player.configs.mainStep.moveSpeed = GetParam().moveSpeed;
  // The camera already stands at the menu's 40 degrees; without a new goal the rotation checks
  // would pass with no turning at all.
  c.player.configs.mainStep.rotation = Engine::Vector3(60, 0, 0);
  const Engine::Vector3 start = c.Camera().Position();
  const Engine::Quaternion startRotation = c.Camera().LocalRotation();
  c.player.Run(PlayerRig::kFrame);
  if (GetParam().moveSpeed == 0) {
    EXPECT_EQ(c.Camera().Position(), start);
    EXPECT_TRUE(SameRotation(c.Camera().LocalRotation(), startRotation, 1e-7f));
  } else {
    // At 1000 per second, a frame of 1/60 s would ask for about 16.7 times the gap, so the step
    // has to be held at the goal or it would overshoot.
    EXPECT_LT(glm::length(c.Framed(c.player.configs.mainStep) - c.Camera().Position()), 1e-4f);
    EXPECT_TRUE(
        SameRotation(c.Camera().LocalRotation(), c.player.configs.mainStep.Rotation(), 1e-6f));
  }
}

INSTANTIATE_TEST_SUITE_P(Speeds, CameraSpeedTest,
                         ::testing::Values(SpeedCase{"Zero", 0}, SpeedCase{"Fast", 1000}),
                         [](const ::testing::TestParamInfo<SpeedCase>& info) {
                           return info.param.name;
                         });

TEST(CameraMovementTest, LevelLoadedDuringTheRunJumpsToTheRunFraming) {
  CameraRig c;
  c.player.gameStart.Raise();
  c.player.Run(0.5f);
  // No frame runs before the checks, so the jump must happen inside Raise. It lands on (0, 6, -5)
  // itself, not on target + offset.
  c.player.nextLevelLoaded.Raise();
  EXPECT_EQ(c.Camera().Position(), c.player.configs.gameStep.Position());
  EXPECT_TRUE(
      SameRotation(c.Camera().LocalRotation(), c.player.configs.gameStep.Rotation(), 1e-6f));
}

TEST(CameraMovementTest, EveryAuthoredFieldLoadsFromContent) {
  for (const Engine::FieldInfo& field : Engine::TypeOf<CameraMovement>().fields)
    EXPECT_TRUE(static_cast<bool>(field.read)) << field.name;
  // Pins the count, so adding or dropping a described field means updating this test.
  EXPECT_EQ(Engine::TypeOf<CameraMovement>().fields.size(), 5u);
}

TEST(CameraMovementTest, WithoutAPlayerOnlyTurns) {
  Engine::World world;
  world.Scenes().CreateScene("Game");
  auto& configs = world.Assets().Create<GameConfigs>("GameConfigs");
  configs.mainStep = Step(5, {0, 4, -4}, {20, 0, 0});
  world.BeginConstruction();
  auto* rig = world.CreateObject("Camera").AddComponent<CameraMovement>();
  rig->configs = &configs;
  world.EndConstruction();
  // Undoes the 20 degrees given at set-up, so there is a turn to make. One second at 5 per second
  // leaves about e^-5 of it, roughly 0.13 degrees.
  rig->GetTransform().SetLocalRotation(Engine::Quaternion(1, 0, 0, 0));
  world.RunFrames(64, 1.0f / 64);
  EXPECT_EQ(rig->GetTransform().Position(), Engine::Vector3(0, 4, -4));
  EXPECT_TRUE(
      SameRotation(rig->GetTransform().LocalRotation(), configs.mainStep.Rotation(), 1e-3f));
}

}  // namespace
}  // namespace GameAssets::Scripts
