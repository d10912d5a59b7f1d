// The zones' materials as the renderer reads them: the sky's tint, exposure and turn, and the
// ground's tile size from its scale, with the camera's colour and plain ground when content
// leaves them out or gives numbers that cannot be drawn.

#include "engine/render/sky_look.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/material.h"
#include "support/case_name.h"

namespace {
using namespace Engine;

// A plain sum of the channels, enough to order two colours by brightness.
float Brightness(glm::vec3 c) { return c.r + c.g + c.b; }

// Blue is the strongest channel and red the weakest, which the tint test relies on when it expects
// a blue zenith without a tint.
const Color kBackground{0.55f, 0.75f, 0.95f, 1};

TEST(SkyLook, TheTintColoursTheSkyAndTheCameraStandsInWithoutOne) {
  Material tinted;
  tinted.SetColor("_Tint", Color(0.95f, 0.8f, 0.6f, 1));
  // A material that exists but sets no tint has to give the same sky as no material.
  const Material untinted;
  const SkyLook warm = MakeSkyLook(&tinted, kBackground);
  const SkyLook none = MakeSkyLook(nullptr, kBackground);
  const SkyLook plain = MakeSkyLook(&untinted, kBackground);
  EXPECT_EQ(plain.horizon, none.horizon);
  EXPECT_EQ(plain.zenith, none.zenith);
  // A warm tint gives a warm sky, the blue background a blue one.
  EXPECT_GT(warm.zenith.r, warm.zenith.b);
  EXPECT_GT(none.zenith.b, none.zenith.r);
  for (const SkyLook& look : {warm, none}) {
    EXPECT_GT(Brightness(look.horizon), Brightness(look.zenith)) << "paler at the horizon";
  }
}

TEST(SkyLook, ExposureBrightensTheSkyUpToALimit) {
  const std::vector<float> exposures{0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
  // Starts below any sum of non-negative channels, so even a black sky at exposure 0 passes the
  // first strict comparison.
  float last = -1;
  for (float e : exposures) {
    Material m;
    m.SetFloat("_Exposure", e);
    const float now = Brightness(MakeSkyLook(&m, kBackground).zenith);
    EXPECT_GT(now, last) << "exposure " << e;
    last = now;
  }
  Material over, broken;
  // The zenith still brightens from 0.75 to 1, yet 40 must look exactly like 1, so the limit sits
  // at 1. An exposure that is not a number counts as unset and gives the sky of no material.
  over.SetFloat("_Exposure", 40);
  broken.SetFloat("_Exposure", std::numeric_limits<float>::quiet_NaN());
  Material one;
  one.SetFloat("_Exposure", 1);
  EXPECT_EQ(MakeSkyLook(&over, kBackground).zenith, MakeSkyLook(&one, kBackground).zenith);
  EXPECT_EQ(MakeSkyLook(&broken, kBackground).zenith, MakeSkyLook(nullptr, kBackground).zenith);
  for (float c :
       {MakeSkyLook(&over, kBackground).horizon.r, MakeSkyLook(&over, kBackground).zenith.b})
    EXPECT_LE(c, 1.0f);
}

// Empty degrees leave the rotation out of the material; radians is the turn expected back.
struct TurnCase {
  std::string name;
  std::optional<float> degrees;
  float radians;
};

class SkyTurnTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(SkyTurnTest, TurnsTheCloudsByTheRotationInDegrees) {
  Material m;
  if (GetParam().degrees) m.SetFloat("_Rotation", *GetParam().degrees);
  EXPECT_NEAR(MakeSkyLook(&m, kBackground).rotation, GetParam().radians, 1e-5f);
}

constexpr float kPi = std::numbers::pi_v<float>;

std::vector<TurnCase> TurnCases() {
  // The turn is wrapped into one full circle: 400 degrees becomes 400 - 360 = 40, and -90 becomes
  // 360 - 90 = 270, which is 1.5 pi. An infinite rotation falls back to 0, as an unset one does.
  return {
      {"unset", std::nullopt, 0},     {"zone default", 45, kPi / 4},
      {"half turn", 180, kPi},        {"more than a turn", 400, glm::radians(40.0f)},
      {"backwards", -90, 1.5f * kPi}, {"not a number", std::numeric_limits<float>::infinity(), 0},
  };
}

std::string TurnCaseName(const ::testing::TestParamInfo<TurnCase>& info) {
  return Tests::CaseIdentifier(info.param.name);
}

INSTANTIATE_TEST_SUITE_P(Turns, SkyTurnTest, ::testing::ValuesIn(TurnCases()), TurnCaseName);

struct TileCase {
  std::string name;
  std::optional<float> scale;
  float tileSize;
};

class GroundTileTest : public ::testing::TestWithParam<TileCase> {};

TEST_P(GroundTileTest, TilesAreTheInverseOfTheScale) {
  Material m;
  // The colour is set in each case, so "no scale" checks a material that has other properties but
  // lacks this one.
  m.SetColor("_BaseColor", Color(0.4f, 0.7f, 0.4f, 1));
  if (GetParam().scale) m.SetFloat("_Scale", *GetParam().scale);
  EXPECT_FLOAT_EQ(GroundTileSize(&m), GetParam().tileSize);
}

// The size is 1 / scale: 0.25 gives 4 and 2 gives 0.5. A result of 0 means plain ground, and it is
// what a missing, zero, negative or NaN scale must give rather than an infinite or negative tile.
std::vector<TileCase> TileCases() {
  return {
      {"zone default", 0.25f, 4},    {"fine tiles", 2, 0.5f},
      {"no scale", std::nullopt, 0}, {"zero", 0, 0},
      {"negative", -1, 0},           {"not a number", std::numeric_limits<float>::quiet_NaN(), 0},
  };
}

std::string TileCaseName(const ::testing::TestParamInfo<TileCase>& info) {
  return Tests::CaseIdentifier(info.param.name);
}

INSTANTIATE_TEST_SUITE_P(Scales, GroundTileTest, ::testing::ValuesIn(TileCases()), TileCaseName);

TEST(GroundTiles, NoMaterialIsPlainGround) { EXPECT_EQ(GroundTileSize(nullptr), 0.0f); }

}  // namespace
