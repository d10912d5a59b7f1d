/*
 * Drives the player's movement from outside: a test builds a PlayerRig, adjusts its configs,
 * raises game events, queues finger drags and steps the world by hand, then reads transforms.
 * Forward motion is read from the body's world position, steering from the local x of root, the
 * body's child, so the two can be checked apart. The rig's constructor has already stepped one
 * frame, so config changes made by a test reach a player that is already live. Raising an event or
 * queueing a drag steps no frame; only Run and Step advance time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/data/type_builder.h"
#include "engine/input/dampen_factor.h"
#include "game/player.h"
#include "player_test_rig.h"
#include "support/case_name.h"

namespace GameAssets::Scripts {
namespace {

using Testing::PlayerRig;

struct SpeedCase {
  // Becomes the test name suffix, so it must be unique in the suite and hold only letters, digits
  // or underscores.
  std::string phase;
  // Brings a fresh rig into the phase without stepping it, so the whole measured second is spent
  // in that phase.
  std::function<void(PlayerRig&)> enter;
  float speed;
};

class PlayerPhaseSpeedTest : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(PlayerPhaseSpeedTest, RunsForwardAtThePhaseSpeed) {
  PlayerRig rig;
  GetParam().enter(rig);
  const Engine::Vector3 before = rig.BodyPosition();
  // One second is 64 frames of 1/64 s, so the distance covered equals the speed in units per
  // second.
  rig.Run(1.0f);
  const Engine::Vector3 moved = rig.BodyPosition() - before;
  EXPECT_NEAR(moved.z, GetParam().speed, 1e-3f);
  EXPECT_FLOAT_EQ(moved.x, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Phases, PlayerPhaseSpeedTest,
    ::testing::Values(
        SpeedCase{"BeforeTheStart", [](PlayerRig&) {}, 0},
        SpeedCase{"Running", [](PlayerRig& r) { r.gameStart.Raise(); }, 7},
        // A second start restarts the loop rather than adding one.
        SpeedCase{"StartedTwice",
                  [](PlayerRig& r) {
                    r.gameStart.Raise();
                    // A second loop moving the body alongside the first would show up as 14 units
                    // instead of 7.
                    r.gameStart.Raise();
                  },
                  7},
        SpeedCase{"InACollector",
                  [](PlayerRig& r) {
                    r.gameStart.Raise();
                    r.collectorEnter.Raise();
                  },
                  5},
        SpeedCase{"AfterACollector",
                  [](PlayerRig& r) {
                    r.gameStart.Raise();
                    r.collectorEnter.Raise();
                    r.collectorExit.Raise();
                  },
                  7},
        // The speed changes, but nothing moves before the run.
        SpeedCase{"CollectorBeforeTheStart", [](PlayerRig& r) { r.collectorEnter.Raise(); }, 0},
        SpeedCase{"AtTheFinish",
                  [](PlayerRig& r) {
                    r.gameStart.Raise();
                    r.player->UseFinishSpeed();
                  },
                  15},
        SpeedCase{"AfterTheGameEnded",
                  [](PlayerRig& r) {
                    r.gameStart.Raise();
                    r.gameEnded.Raise();
                  },
                  0},
        SpeedCase{"Disabled",
                  [](PlayerRig& r) {
                    r.gameStart.Raise();
                    // Disabling comes after the start here, so this covers stopping a run already
                    // under way, unlike the last case, where none has begun.
                    r.player->SetEnabled(false);
                  },
                  0},
        SpeedCase{"DisabledBeforeTheStart", [](PlayerRig& r) { r.player->SetEnabled(false); }, 0}),
    [](const ::testing::TestParamInfo<SpeedCase>& info) { return info.param.phase; });

struct CorridorCase {
  std::string name;
  // The left bound is in x and the right bound in y, both in root's local units.
  Engine::Vector2 area;
  float dragPixels;
  float restX;
};

class PlayerCorridorTest : public ::testing::TestWithParam<CorridorCase> {};

TEST_P(PlayerCorridorTest, RootNeverLeavesTheCorridor) {
  const CorridorCase& c = GetParam();
  PlayerRig rig;
  // Replaces the rig's own corridor of -10 to 10 before any steering happens.
  rig.configs.movementArea = c.area;
  rig.gameStart.Raise();
  rig.input.Drag(0, {270, 500}, {270 + c.dragPixels, 500}, 8);
  // Checks all 192 frames, not just the last, so a brief overshoot that is later corrected still
  // fails. ASSERT stops at the first bad frame.
  for (int frame = 0; frame < 3 * 64; ++frame) {
    rig.world.Step(PlayerRig::kFrame);
    const float x = rig.root->LocalPosition().x;
    ASSERT_GE(x, c.area.x) << "frame " << frame;
    ASSERT_LE(x, c.area.y) << "frame " << frame;
  }
  EXPECT_FLOAT_EQ(rig.root->LocalPosition().x, c.restX);
}

INSTANTIATE_TEST_SUITE_P(Corridors, PlayerCorridorTest,
                         ::testing::Values(CorridorCase{"FarRight", {-2, 2}, 3000, 2},
                                           CorridorCase{"FarLeft", {-2, 2}, -3000, -2},
                                           // The default corridor pins the character to the middle.
                                           CorridorCase{"DefaultArea", {0, 0}, 600, 0},
                                           CorridorCase{"OneSided", {0, 3}, -600, 0}),
                         [](const ::testing::TestParamInfo<CorridorCase>& info) {
                           return info.param.name;
                         });

TEST(PlayerSteeringTest, DisplacementAskedBeyondTheBoundIsUsedUpBeforeADragBackShows) {
  PlayerRig rig;
  rig.configs.movementArea = Engine::Vector2(-2, 2);
  rig.gameStart.Raise();
  // Asks for 3000 * 2 / 60 = 100 units to the right, of which the corridor allows 2.
  rig.input.Drag(0, {100, 500}, {3100, 500}, 4);
  // Asks for only 60 * 2 / 60 = 2 units back. Far more than that is still outstanding to the
  // right, so root stays pressed against the bound.
  rig.input.Drag(0, {300, 500}, {240, 500}, 4);
  rig.Run(10 * PlayerRig::kFrame);
  EXPECT_FLOAT_EQ(rig.root->LocalPosition().x, 2);
}

// The same finger movement over the same time must steer as far on a slow phone as on a fast
// one.
TEST(PlayerSteeringTest, SameDragSteersAsFarAtAnyFrameRate) {
  auto steer = [](float fps) {
    PlayerRig rig;
    rig.gameStart.Raise();
    const float dt = 1.0f / fps;
    // Half a second of movement at either rate: 5 moves at 10 frames per second, 60 at 120.
    rig.input.Drag(0, {100, 500}, {300, 500}, static_cast<int>(0.5f * fps));
    // Runs well past the end of the drag so that smoothing has time to settle. The expected 6.67
    // units fit inside the rig's corridor of 10, so clamping cannot hide a difference.
    rig.Run(3.0f, dt);
    return rig.root->LocalPosition().x;
  };
  const float slow = steer(10);
  const float fast = steer(120);
  // 200 pixels at sensitivity 2, tuned at 60 frames per second.
  EXPECT_NEAR(fast, 200 * 2 / 60.0f, 0.05f * 200 * 2 / 60.0f);
  EXPECT_NEAR(slow, fast, 0.05f * std::fabs(fast));
}

struct WindowCase {
  std::string name;
  Engine::Vector2 size;
};

class PlayerWindowSizeTest : public ::testing::TestWithParam<WindowCase> {};

// A drag across the same share of the screen's width steers the same distance on any window,
// and the default portrait window steers as it was tuned: 0.3 of 540 pixels at sensitivity 2.
TEST_P(PlayerWindowSizeTest, SameShareOfTheWidthSteersTheSame) {
  const Engine::Vector2 size = GetParam().size;
  PlayerRig rig;
  rig.world.Input().SetScreenSize(size);
  rig.gameStart.Raise();
  // The drag is 162 pixels on the 540 wide window but 324 on the 1080 wide one, and both must give
  // 162 * 2 / 60 = 5.4 units.
  rig.input.Drag(0, {0.2f * size.x, 0.5f * size.y}, {0.5f * size.x, 0.5f * size.y}, 10);
  rig.Run(3.0f);
  EXPECT_NEAR(rig.root->LocalPosition().x, 0.3f * 540 * 2 / 60.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Windows, PlayerWindowSizeTest,
                         ::testing::Values(WindowCase{"Default", {540, 960}},
                                           WindowCase{"TwiceAsWide", {1080, 1920}},
                                           WindowCase{"HalfAsWide", {270, 480}},
                                           // Landscape: still the share of the width.
                                           WindowCase{"Landscape", {1920, 1080}}),
                         Tests::ByCaseName{});

struct SmoothingCase {
  std::string name;
  float dampening;
  float translateSpeed;
};

class PlayerSmoothingTest : public ::testing::TestWithParam<SmoothingCase> {};

TEST_P(PlayerSmoothingTest, OutstandingDisplacementShrinksEveryFrame) {
  const SmoothingCase& c = GetParam();
  PlayerRig rig;
  rig.configs.horizontalMovementDampening = c.dampening;
  rig.configs.horizontalTranslateSpeed = c.translateSpeed;
  rig.gameStart.Raise();
  // Down, one move of 60 pixels (2 units at sensitivity 2), then up without moving.
  rig.input.Drag(0, {200, 500}, {260, 500}, 1);
  const float raw = 2;
  // The share of the outstanding displacement that root covers in one frame. The two config values
  // matter only through their product, 6.25 in the default case.
  const float t = Engine::DampenFactor(c.dampening * c.translateSpeed, PlayerRig::kFrame);
  // The first frame takes the finger going down, the second its single move.
  rig.Run(2 * PlayerRig::kFrame);
  EXPECT_NEAR(rig.root->LocalPosition().x, raw * t, 1e-4f);
  // The finger is still now, yet root glides on by t of what is outstanding.
  rig.Run(PlayerRig::kFrame);
  // After the first step raw * (1 - t) is left, and root covers t of that. With t = 0.5 it would
  // stand at 1, then 1.5; with t = 1 it is at 2 at once and stays there.
  EXPECT_NEAR(rig.root->LocalPosition().x, raw * t + raw * (1 - t) * t, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Rates, PlayerSmoothingTest,
                         ::testing::Values(SmoothingCase{"Default", 2.5f, 2.5f},
                                           SmoothingCase{"Slow", 1, 1},
                                           // A negative rate means no smoothing at all.
                                           SmoothingCase{"Negative", -1, 2.5f}),
                         [](const ::testing::TestParamInfo<SmoothingCase>& info) {
                           return info.param.name;
                         });

TEST(PlayerSteeringTest, FingerThatWentDownOnTheInterfaceDoesNotSteer) {
  PlayerRig rig;
  // Marks everything with y above 800 as interface. The first drag starts at 900 and ends at 300,
  // so it leaves that area while still moving.
  rig.world.Input().SetUiHitTest([](Engine::Vector2 p) { return p.y > 800; });
  rig.gameStart.Raise();
  // From a button at the bottom, dragged up over the road and sideways.
  rig.input.Drag(0, {270, 900}, {470, 300}, 10);
  rig.Run(1.0f);
  EXPECT_FLOAT_EQ(rig.root->LocalPosition().x, 0);
  // Any other finger steers.
  rig.input.Drag(1, {270, 500}, {470, 500}, 10);
  rig.Run(1.0f);
  // The 200 pixels ask for about 6.67 units, so this bound only tells steering from none.
  EXPECT_GT(rig.root->LocalPosition().x, 1);
}

TEST(PlayerSteeringTest, VerticalFingerMovementDoesNotSteer) {
  PlayerRig rig;
  rig.gameStart.Raise();
  rig.input.Drag(0, {270, 100}, {270, 900}, 10);
  rig.Run(1.0f);
  // Comparing the whole vector also shows that the run forward moves the body and leaves root's
  // local position alone.
  EXPECT_EQ(rig.root->LocalPosition(), Engine::Vector3(0, 0, 0));
}

TEST(PlayerMovementTest, FollowerTargetIsHeldAtItsOffset) {
  PlayerRig rig;
  rig.configs.followerOffset = Engine::Vector3(0, 0.5f, -1.5f);
  rig.gameStart.Raise();
  // Displaced after the start event, so only a write during the single frame that follows can
  // bring the target back to the offset.
  rig.followerTarget->SetLocalPosition(Engine::Vector3(3, 3, 3));
  rig.Run(PlayerRig::kFrame);
  EXPECT_EQ(rig.followerTarget->LocalPosition(), rig.configs.followerOffset);
}

TEST(PlayerMovementTest, EveryAuthoredFieldLoadsFromContent) {
  for (const Engine::FieldInfo& field : Engine::TypeOf<Player>().fields)
    EXPECT_TRUE(static_cast<bool>(field.read)) << field.name;
  // Catches an empty field list, which the loop above would pass. Adding or removing a reflected
  // field of Player means changing this number.
  EXPECT_EQ(Engine::TypeOf<Player>().fields.size(), 12u);
}

TEST(PlayerMovementTest, InstanceIsTheLivePlayer) {
  PlayerRig rig;
  EXPECT_EQ(Player::Instance(), rig.player);
  rig.world.Destroy(&rig.player->GetSceneObject());
  // Instance is checked only after a further frame, so the test does not require it to clear
  // within the Destroy call itself.
  rig.Run(PlayerRig::kFrame);
  EXPECT_EQ(Player::Instance(), nullptr);
}

}  // namespace
}  // namespace GameAssets::Scripts
