// Bullet crates on the shipped prefab: bullets raise (and unlock) them, walking into a crate or
// passing a crate that was shot throws it along the side pipe onto its collector's first free
// slot, and a crate still locked at that moment stays stuck on the road.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "game/bullet_choice.h"
#include "game/bullet_collector.h"
#include "game/game_configs.h"
#include "game/support/crate_track.h"
#include "support/case_name.h"

namespace GameAssets::Scripts::Testing {
namespace {

constexpr float kCrateZ = 20;
constexpr float kCollectorZ = 60;

struct ThrowCase {
  const char* name;
  float value;                // the authored starting number
  float x;                    // where the crate stands across the road
  std::vector<float> powers;  // bullets, in order
  float walkX;                // the runner's line past the crate
  const char* shows;          // the number shown once the bullets are in
  bool arrives;               // ends on the collector's first slot
  bool thrown;                // the collider went off (thrown or stuck)
};

void PrintTo(const ThrowCase& c, std::ostream* out) { *out << c.name; }

class CrateThrow : public testing::TestWithParam<ThrowCase> {};

TEST_P(CrateThrow, FliesToItsCollectorOnlyOnceFilled) {
  const ThrowCase& c = GetParam();
  CrateTrack track;
  ASSERT_TRUE(track.loaded);
  ASSERT_TRUE(track.Build(
      {CrateTrack::Crate("Crate", {c.x, 0, kCrateZ}, "\"value\": " + std::to_string(c.value)),
       CrateTrack::Collector("Collector", kCollectorZ)}));
  ASSERT_EQ(track.crates.size(), 1u);
  ASSERT_EQ(track.collectors.size(), 1u);
  ASSERT_EQ(track.Boost(), 0) << "a fresh device has no crate boost";
  track.Link();
  BulletChoice& crate = *track.crates[0];
  BulletCollector& collector = *track.collectors[0];
  const Engine::Vector3 slot = collector.points.at(0)->GetTransform().Position();

  track.ShootAll(crate, c.powers);
  EXPECT_EQ(crate.valueText->text, c.shows);
  track.WalkAlong(c.walkX, kCrateZ - 3, kCrateZ + 3);
  track.Run(5);

  const Engine::Vector3 at = crate.GetTransform().Position();
  EXPECT_EQ(!crate.collider->Enabled(), c.thrown);
  ASSERT_EQ(collector.choices.size(), c.arrives ? 1u : 0u);
  if (c.arrives) {
    EXPECT_EQ(collector.choices[0].Get(), &crate);
    EXPECT_NEAR(glm::length(at - slot), 0, 1e-3f) << "rests on the first slot";
    EXPECT_FALSE(collector.points[0]->ActiveSelf()) << "the slot is taken";
    EXPECT_NEAR(crate.root->LocalPosition().y, 0, 1e-3f) << "no longer raised";
  } else {
    EXPECT_NEAR(at.x, c.x, 1e-4f);
    EXPECT_NEAR(at.z, kCrateZ, 1e-4f);
    EXPECT_TRUE(collector.points[0]->ActiveSelf());
  }
  EXPECT_TRUE(crate.GetSceneObject().ActiveSelf());
  EXPECT_EQ(crate.wall->ActiveSelf(), c.value < 0 && !c.arrives);
}

INSTANTIATE_TEST_SUITE_P(
    ShippedCrate, CrateThrow,
    testing::Values(ThrowCase{"walked into", 3, 0, {}, 0, "3", true, true},
                    ThrowCase{"shot once then passed beside", 3, 3, {4}, 0, "7", true, true},
                    ThrowCase{"raised to its maximum", 3, 3, {4, 100}, 0, "100", true, true},
                    ThrowCase{"unlocked then walked into", -6, 0, {4, 4}, 0, "2", true, true},
                    ThrowCase{"unlocked then passed beside", -6, 3, {4, 4}, 0, "2", true, true},
                    ThrowCase{"partly filled then passed beside", -6, 3, {4}, 0, "-2", false, true},
                    ThrowCase{"partly filled then walked into", -6, 0, {4}, 0, "-2", false, true},
                    ThrowCase{"never shot and passed beside", 3, 3, {}, 0, "3", false, false}),
    Tests::ByCaseName());

// A stuck crate stays where it is: later bullets pass through it and do not raise it.
TEST(CrateStuck, TakesNoMoreHits) {
  CrateTrack track;
  ASSERT_TRUE(track.loaded);
  ASSERT_TRUE(track.Build({CrateTrack::Crate("Crate", {0, 0, kCrateZ}, "\"value\": -6"),
                           CrateTrack::Collector("Collector", kCollectorZ)}));
  track.Link();
  BulletChoice& crate = *track.crates[0];
  track.ShootAll(crate, {4});
  track.WalkAlong(0, kCrateZ - 3, kCrateZ + 3);
  track.Runner().GetTransform().SetPosition(Engine::Vector3(0, 0, kCrateZ - 30));
  track.ShootAll(crate, {4, 4});
  track.Run(5);
  EXPECT_EQ(crate.Value(), -2);
  EXPECT_TRUE(crate.IsLocked());
  EXPECT_TRUE(track.collectors[0]->choices.empty());
}

// The level's crate boost joins the authored number at Init; bullets raise it up to the
// maximum and the crate takes the colour of its bullet tier on the way.
TEST(CrateValue, TakesTheBoostAndTheTierColour) {
  CrateTrack track;
  ASSERT_TRUE(track.loaded);
  track.world.Prefs().SetFloat("extraBulletValue", 2);  // the stored crate boost
  ASSERT_TRUE(track.Build({CrateTrack::Crate("Crate", {0, 0, kCrateZ}, "\"value\": 3"),
                           CrateTrack::Collector("Collector", kCollectorZ)}));
  track.Link();
  BulletChoice& crate = *track.crates[0];
  const GameConfigs& configs = track.Configs();
  const auto tierColour = [&configs](float value) {
    return configs.BulletMaterials().at(static_cast<std::size_t>(configs.GetBulletTier(value)));
  };
  EXPECT_EQ(crate.valueText->text, "5");
  EXPECT_EQ(crate.renderer->color, tierColour(5));
  track.ShootAll(crate, {4});
  EXPECT_EQ(crate.valueText->text, "9");
  EXPECT_EQ(crate.renderer->color, tierColour(9));
  track.ShootAll(crate, {100});
  EXPECT_EQ(crate.valueText->text, "100");
  EXPECT_EQ(crate.renderer->color, tierColour(100));
  EXPECT_NE(tierColour(5), tierColour(100)) << "the content's tiers tell these numbers apart";
}

// Arriving crates take the slots in their order, and once they are all taken the collector's
// own place.
TEST(CrateSlots, FillInOrderThenTheCollectorItself) {
  CrateTrack track;
  ASSERT_TRUE(track.loaded);
  std::vector<std::string> road;
  for (int i = 0; i < 4; ++i)
    road.push_back(CrateTrack::Crate("Crate" + std::to_string(i),
                                     {0, 0, kCrateZ + 4 * static_cast<float>(i)}, "\"value\": 1"));
  road.push_back(CrateTrack::Collector("Collector", kCollectorZ));
  ASSERT_TRUE(track.Build(road));
  track.Link();
  const BulletCollector& collector = *track.collectors[0];
  ASSERT_EQ(collector.points.size(), 3u);
  track.WalkAlong(0, kCrateZ - 3, kCrateZ + 15);
  track.Run(5);
  ASSERT_EQ(collector.choices.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    const Engine::Vector3 rest = i < 3 ? collector.points[i]->GetTransform().Position()
                                       : collector.GetTransform().Position();
    EXPECT_EQ(collector.choices[i].Get(), track.crates[i]);
    EXPECT_NEAR(glm::length(track.crates[i]->GetTransform().Position() - rest), 0, 1e-3f)
        << "crate " << i;
  }
}

}  // namespace
}  // namespace GameAssets::Scripts::Testing
