/*
 * Pins the behaviour of the game's tuning record and of the camera framing nested in it. One
 * parameterised suite feeds thresholds, a colour count and a power into a fresh record and checks
 * the tier that comes back. The other tests read the defaults through the accessors, walk the
 * reflected field list that content loading uses, and load one framing from JSON. The last two
 * turn a framing's Euler angles into a rotation and look at where its forward axis ends up. Each
 * test builds its own records, so no state passes between them.
 */
#include "game/game_configs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/field_read_context.h"
#include "engine/data/type_builder.h"
#include "game/camera_step.h"
#include "support/case_name.h"

namespace GameAssets::Scripts {
namespace {

// One row of the tier table: the record's thresholds and number of colours, the power asked about,
// and the tier expected for it.
struct TierCase {
  std::vector<float> thresholds;
  int materialCount;
  float value;
  int tier;
};

class GetBulletTierTest : public ::testing::TestWithParam<TierCase> {};

// GoogleTest needs a distinct name for each row of a suite. The colour count has to be part of it:
// power 1000 appears with 4 and with 3 colours over the same thresholds, and power 60 with 2 and
// with 0.
std::string TierCaseName(const ::testing::TestParamInfo<TierCase>& info) {
  const TierCase& c = info.param;
  return Tests::CaseIdentifier("power " + Tests::NumberWords(c.value) + " thresholds " +
                               std::to_string(c.thresholds.size()) + " colours " +
                               std::to_string(c.materialCount));
}

TEST_P(GetBulletTierTest, MapsPowerToTier) {
  const TierCase& c = GetParam();
  GameConfigs configs;
  configs.bulletTierValues = c.thresholds;
  // The colours can all be the default one, because the expected tiers depend on how many there
  // are, not on what they look like.
  configs.bulletMaterials.assign(static_cast<size_t>(c.materialCount), Engine::Color{});
  EXPECT_EQ(configs.GetBulletTier(c.value), c.tier) << "value " << c.value;
}

// With four colours, 99.5 has passed 10 and 50 but not 100, so it is tier 2. Power 60 has passed
// the same two, yet with two colours the highest index is 1, so the tier is held at 1.
INSTANTIATE_TEST_SUITE_P(
    Tiers, GetBulletTierTest,
    ::testing::Values(
        // A threshold belongs to the tier above it.
        TierCase{{10, 50, 100}, 4, 9, 0}, TierCase{{10, 50, 100}, 4, 10, 1},
        TierCase{{10, 50, 100}, 4, 99.5f, 2}, TierCase{{10, 50, 100}, 4, 100, 3},
        TierCase{{10, 50, 100}, 4, 1000, 3}, TierCase{{10, 50, 100}, 4, -5, 0},
        // Without thresholds every power is the top tier.
        TierCase{{}, 4, -1, 3}, TierCase{{}, 4, 0, 3}, TierCase{{}, 4, 1e6f, 3},
        // Only as many colours as thresholds: the top powers share the last colour.
        TierCase{{10, 50, 100}, 3, 1000, 2},
        // Fewer colours than tiers, or none: the result still indexes the colour list.
        TierCase{{10, 50, 100}, 2, 60, 1}, TierCase{{10, 50, 100}, 0, 60, 0},
        TierCase{{}, 0, 5, 0}),
    TierCaseName);

TEST(GameConfigsTest, NewRecordHoldsTheTuningDefaults) {
  const GameConfigs c;
  // Carries the field's name beside its value, so a failure inside the loop says which default
  // moved.
  struct FloatDefault {
    const char* name;
    float value;
    float expected;
  };
  const FloatDefault floats[] = {
      {"forwardSpeed", c.ForwardSpeed(), 7},
      {"finishSpeed", c.FinishSpeed(), 15},
      {"collectSpeed", c.CollectSpeed(), 5},
      {"horizontalMovementDampening", c.HorizontalMovementDampening(), 2.5f},
      {"horizontalTranslateSpeed", c.HorizontalTranslateSpeed(), 2.5f},
      {"sensitivity", c.Sensitivity(), 2},
      {"followerMinDistance", c.FollowerMinDistance(), 0.5f},
      {"followerSpeed", c.FollowerSpeed(), 8},
      {"pitchRotationSpeed", c.PitchRotationSpeed(), 8},
      {"yawRotationSpeed", c.YawRotationSpeed(), 8},
      {"minFireRange", c.MinFireRange(), 50},
      {"maxFireRange", c.MaxFireRange(), 100},
      {"minFireRate", c.MinFireRate(), 0.15f},
      {"maxFireRate", c.MaxFireRate(), 1},
      {"gunDestroyDuration", c.GunDestroyDuration(), 5},
      {"gunDropDuration", c.GunDropDuration(), 0.25f},
      {"gunHoldDuration", c.GunHoldDuration(), 0.25f},
      {"wallFireRateMin", c.WallFireRateMin(), -0.01f},
      {"wallFireRangeMin", c.WallFireRangeMin(), 0.5f},
      {"wallDamageMin", c.WallDamageMin(), 1},
      {"roadStartPosition", c.RoadStartPosition(), -30},
      {"roadNextStep", c.RoadNextStep(), 10},
      {"finishDistance", c.FinishDistance(), 22},
      {"finishMinDistance", c.FinishMinDistance(), -30},
      {"finishMaxDistance", c.FinishMaxDistance(), 250},
      {"nextFinishValue", c.NextFinishValue(), 0},
      {"moneyValue", c.MoneyValue(), 8},
      {"moneyDestroyDuration", c.MoneyDestroyDuration(), 10},
      {"moneyMovementDuration", c.MoneyMovementDuration(), 0.4f},
  };
  for (const FloatDefault& f : floats) EXPECT_FLOAT_EQ(f.value, f.expected) << f.name;
  EXPECT_EQ(c.BulletCount(), 4);
  EXPECT_EQ(c.FinishWallCount(), 100);
  EXPECT_EQ(c.MovementArea(), Engine::Vector2(0, 0));
  EXPECT_EQ(c.FollowerOffset(), Engine::Vector3(0, 0, 0));
  EXPECT_TRUE(c.Guns().empty());
  EXPECT_TRUE(c.BulletMaterials().empty());
  EXPECT_TRUE(c.FinishValues().empty());
  EXPECT_FALSE(c.BulletPrefab());
  // The three framings start as the default framing, so a camera is never without one.
  for (const CameraStep* step : {&c.MainStep(), &c.GameStep(), &c.FinishStep()}) {
    EXPECT_FLOAT_EQ(step->MoveSpeed(), 5);
    EXPECT_EQ(step->Position(), Engine::Vector3(0, 0, 0));
  }
}

TEST(GameConfigsTest, EveryTuningFieldLoadsFromContent) {
  // A field registered without a reader could never be filled from content, and this reports it by
  // name.
  for (const Engine::FieldInfo& field : Engine::TypeOf<GameConfigs>().fields)
    EXPECT_TRUE(static_cast<bool>(field.read)) << field.name;
  // The exact count catches a field that was added or dropped without registration. Whoever
  // changes the registered set has to change this number too.
  EXPECT_EQ(Engine::TypeOf<GameConfigs>().fields.size(), 50u);
}

TEST(GameConfigsTest, CameraStepLoadsAsNestedRecord) {
  GameConfigs configs;
  Engine::FieldReadContext ctx;
  // If no field is called gameStep, nothing is read and the move speed stays at its default of 5,
  // so the check for 2 below still fails.
  for (const Engine::FieldInfo& field : Engine::TypeOf<GameConfigs>().fields)
    if (field.name == "gameStep")
      field.read(configs, nlohmann::json::parse(R"({"moveSpeed": 2, "position": [0, 8, -6],
                                                  "rotation": [35, 0, 0]})"),
                 ctx);
  EXPECT_EQ(ctx.ErrorCount(), 0);
  EXPECT_FLOAT_EQ(configs.GameStep().MoveSpeed(), 2);
  EXPECT_EQ(configs.GameStep().Position(), Engine::Vector3(0, 8, -6));
  // The neighbouring framing keeps its default of 5, which shows that the read wrote to the
  // gameStep record alone.
  EXPECT_FLOAT_EQ(configs.MainStep().MoveSpeed(), 5);
}

TEST(CameraStepTest, DefaultRotationLooksStraightDown) {
  const CameraStep step;
  // A camera looks along its local +Z, so rotating that axis gives the view direction; straight
  // down is -Y.
  const Engine::Vector3 forward = step.Rotation() * Engine::Vector3(0, 0, 1);
  EXPECT_NEAR(forward.x, 0, 1e-5f);
  EXPECT_NEAR(forward.y, -1, 1e-5f);
  EXPECT_NEAR(forward.z, 0, 1e-5f);
}

// The order matters. Pitching first gives about (0.866, -0.5, 0). Turning first would put forward
// on +X, where a pitch about X no longer moves it, and y would come out as 0.
TEST(CameraStepTest, RotationPitchesBeforeItTurns) {
  CameraStep step;
  step.rotation = Engine::Vector3(30, 90, 0);
  // Tipped 30 degrees down, then turned to face +X.
  const Engine::Vector3 forward = step.Rotation() * Engine::Vector3(0, 0, 1);
  EXPECT_NEAR(forward.x, std::cos(30 * Engine::kDeg2Rad), 1e-5f);
  EXPECT_NEAR(forward.y, -std::sin(30 * Engine::kDeg2Rad), 1e-5f);
  EXPECT_NEAR(forward.z, 0, 1e-5f);
}

}  // namespace
}  // namespace GameAssets::Scripts
