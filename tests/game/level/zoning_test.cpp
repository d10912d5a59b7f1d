// Zones: which look each ChangeZone applies, how the saved zone and its steps move on, and what
// a saved zone the content no longer has shows.

#include "game/level/zoning.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/material.h"
#include "engine/core/texture.h"
#include "engine/core/world.h"
#include "support/case_name.h"

namespace GameAssets::Scripts {
namespace {

struct ZoneCase {
  const char* name;
  int zones;
  int savedIndex;
  int savedExp;
  std::vector<int> shown;  // the zone whose look each call applies, in order
  int indexAfter;
  int expAfter;
};

class ZoneSequence : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(ZoneSequence, AppliesTheSavedZoneThenCountsAStep) {
  const ZoneCase& c = GetParam();
  Engine::World world;
  auto& sky = world.Assets().Create<Engine::Material>("Sky");
  auto& ground = world.Assets().Create<Engine::Material>("Ground");
  auto& zoning = world.Assets().Create<Zoning>("Zoning");
  zoning.skyMaterial = &sky;
  zoning.groundMaterial = &ground;
  for (int z = 0; z < c.zones; ++z) {
    ZoneValue& value = zoning.values.emplace_back();
    // Each zone is told apart by its exposure; the colour checks the ground gets it too.
    value.exposure = static_cast<float>(z + 1);
    value.groundColor = Engine::Color(0, 0, static_cast<float>(z + 1) / 10, 1);
  }
  world.Prefs().SetInt("currentZoneIndex", c.savedIndex);
  world.Prefs().SetInt("currentZoneExp", c.savedExp);

  std::vector<int> shown;
  for (std::size_t i = 0; i < c.shown.size(); ++i) {
    zoning.ChangeZone();
    const int zone = static_cast<int>(sky.GetFloat("_Exposure", 0)) - 1;
    shown.push_back(zone);
    EXPECT_EQ(ground.GetColor("_BaseColor", {}), Engine::Color(0, 0, (zone + 1) / 10.0f, 1));
  }
  EXPECT_EQ(shown, c.shown);
  EXPECT_EQ(Zoning::GetIndex(), c.indexAfter);
  EXPECT_EQ(Zoning::GetExp(), c.expAfter);
}

std::string ZoneCaseName(const ::testing::TestParamInfo<ZoneCase>& info) {
  return Tests::CaseIdentifier(info.param.name);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, ZoneSequence,
    ::testing::Values(
        ZoneCase{"three zones from a fresh install", 3, 0, 0, {0, 0, 0, 1, 1, 1, 2, 2, 2, 0}, 0, 1},
        ZoneCase{"one zone cycles its steps", 1, 0, 0, {0, 0, 0, 0}, 0, 1},
        ZoneCase{"the third step of a zone moves on", 3, 1, 2, {1, 2}, 2, 1},
        // Zones removed from the content: the last one shows until the count wraps round.
        ZoneCase{"a saved zone beyond the list", 3, 7, 1, {2, 2, 0}, 0, 1}),
    ZoneCaseName);

TEST(Zoning, WritesEverySkyAndGroundPropertyOfTheZone) {
  Engine::World world;
  auto& sky = world.Assets().Create<Engine::Material>("Sky");
  auto& ground = world.Assets().Create<Engine::Material>("Ground");
  auto& cube = world.Assets().Create<Engine::Texture>("Cube");
  auto& grass = world.Assets().Create<Engine::Texture>("Grass");
  ZoneValue zone;
  zone.skyTexture = &cube;
  zone.skyColor = Engine::Color(0.5f, 0.6f, 0.7f, 1);
  zone.exposure = 0.8f;
  zone.rotation = 90;
  zone.groundTexture = &grass;
  zone.groundColor = Engine::Color(0.1f, 0.2f, 0.3f, 1);
  zone.scale = 2;
  zone.SetMaterials(&sky, &ground);
  EXPECT_EQ(sky.GetTexture("_Tex"), &cube);
  EXPECT_EQ(sky.GetColor("_Tint", {}), zone.skyColor);
  EXPECT_EQ(sky.GetFloat("_Exposure", 0), 0.8f);
  EXPECT_EQ(sky.GetFloat("_Rotation", 0), 90);
  EXPECT_EQ(ground.GetTexture("_Texture"), &grass);
  EXPECT_EQ(ground.GetColor("_BaseColor", {}), zone.groundColor);
  EXPECT_EQ(ground.GetFloat("_Scale", 0), 2);
  zone.SetMaterials(nullptr, nullptr);  // no materials: nothing to write, nothing breaks
}

TEST(Zoning, WithoutZonesStillCountsTheStep) {
  Engine::World world;
  auto& zoning = world.Assets().Create<Zoning>("Zoning");
  zoning.ChangeZone();
  EXPECT_EQ(Zoning::GetExp(), 1);
  EXPECT_EQ(Zoning::GetIndex(), 0);
}

}  // namespace
}  // namespace GameAssets::Scripts
