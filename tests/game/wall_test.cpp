// Stat walls on the shipped Wall prefab: bullets raise or unlock them, the runner claims their
// stat once, planks come off in their order, and the same play gives the same grants at any
// frame rate. Bad wall content is reported once at load and harms nothing.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "game/support/load_reports.h"
#include "game/support/wall_track.h"
#include "game/wall.h"
#include "support/case_name.h"

namespace GameAssets::Scripts::Testing {
namespace {

// The stat a wall type feeds, read as a float.
float Stat(WallTrack& track, WallType type) {
  switch (type) {
    case WallType::Damage:
      return track.Float("damageValue").Value();
    case WallType::FireRate:
      return track.Float("fireRateValue").Value();
    case WallType::FireRange:
      return track.Float("fireRangeValue").Value();
    case WallType::DoubleShoot:
    case WallType::TripleShoot:
      return static_cast<float>(track.Int("shootCountValue").Value());
  }
  return 0;
}

const char* TypeName(WallType type) {
  switch (type) {
    case WallType::Damage:
      return "Damage";
    case WallType::FireRate:
      return "FireRate";
    case WallType::FireRange:
      return "FireRange";
    case WallType::DoubleShoot:
      return "DoubleShoot";
    case WallType::TripleShoot:
      return "TripleShoot";
  }
  return "";
}

bool Shown(const Engine::Component* c) { return c && c->GetSceneObject().ActiveInHierarchy(); }

// Into the wall, a step back out and in again while it sinks, then time for it to go.
void ClaimTwice(WallTrack& track, const Wall& wall) {
  const Engine::Vector3 at = wall.GetTransform().Position();
  track.WalkAlong(at.x, at.z - 3, at.z);
  track.WalkAlong(at.x, at.z, at.z - 1);
  track.WalkAlong(at.x, at.z - 1, at.z + 1);
  track.Run(1);
}

// ---------------------------------------------------------------------------------------------
// A wall shot with some bullets shows the raised number in the colours of its sign, and walking
// through it grants the stat once.

struct ShotCase {
  const char* name;
  WallType type;
  float value;                // starting number authored on the wall
  float boost;                // the level's wall boost (stored boost values)
  float perPoint;             // the tuning's gain per point of this type; 0 keeps the content's
  std::vector<float> powers;  // bullets, in order
  const char* shows;          // the number shown before the walk; nullptr for a shot wall
  bool enableColors;          // value walls: enable (true) or disable colours
  float grant;                // what walking through adds to the stat
};

void PrintTo(const ShotCase& c, std::ostream* out) { *out << c.name; }

class WallShot : public testing::TestWithParam<ShotCase> {};

TEST_P(WallShot, ShowsTheRaisedNumberAndGrantsItOnce) {
  const ShotCase& c = GetParam();
  WallTrack track;
  ASSERT_TRUE(track.loaded);
  track.world.Prefs().SetFloat("extraWallValue", c.boost);
  GameConfigs& configs = track.Configs();
  if (c.perPoint != 0) {
    configs.wallDamageMin = c.perPoint;
    configs.wallFireRateMin = c.perPoint;
    configs.wallFireRangeMin = c.perPoint;
  }
  const std::vector<Wall*> walls =
      track.Build(WallTrack::Entry("Wall", {0, 0, 20},
                                   "\"type\": \"" + std::string(TypeName(c.type)) +
                                       "\", \"value\": " + std::to_string(c.value)));
  ASSERT_EQ(walls.size(), 1u);
  Wall& wall = *walls[0];
  wall.Init();
  EXPECT_EQ(wall.titleText->text, Wall::Title(c.type));

  track.ShootAll(wall, c.powers);
  EXPECT_EQ(track.BulletsInFlight(), 0) << "every bullet went back to the pool";
  const bool valueWall = c.shows != nullptr;
  EXPECT_EQ(Shown(wall.valueText.Get()), valueWall);
  EXPECT_EQ(Shown(wall.doubleIcon.Get()), c.type == WallType::DoubleShoot);
  EXPECT_EQ(Shown(wall.tripleIcon.Get()), c.type == WallType::TripleShoot);
  if (valueWall) {
    EXPECT_EQ(wall.valueText->text, c.shows);
    EXPECT_EQ(wall.panelRenderer->color,
              c.enableColors ? wall.enablePanelColor : wall.disablePanelColor);
    EXPECT_EQ(wall.pipeRenderer->color,
              c.enableColors ? wall.enablePipeColor : wall.disablePipeColor);
  } else {
    EXPECT_EQ(wall.panelRenderer->color, wall.powerPanelColor);
    EXPECT_EQ(wall.pipeRenderer->color, wall.powerPipeColor);
  }

  const float before = Stat(track, c.type);
  ClaimTwice(track, wall);
  EXPECT_FLOAT_EQ(Stat(track, c.type) - before, c.grant);
  EXPECT_FALSE(wall.GetSceneObject().ActiveSelf()) << "the claimed wall sank out of the road";
}

INSTANTIATE_TEST_SUITE_P(
    ShippedWall, WallShot,
    testing::Values(
        // 0 + boost 2 shows "+2"; 3 and 4 raise it to 9; at half a point each, 4.5 gives 4.
        ShotCase{
            "damage boosted and truncated", WallType::Damage, 0, 2, 0.5f, {3, 4}, "+9", true, 4},
        ShotCase{"damage unshot", WallType::Damage, 5, 0, 0, {}, "+5", true, 5},
        ShotCase{"damage halves", WallType::Damage, 0.5f, 0, 0, {2}, "+2.5", true, 2},
        // Below zero: never below the start, no grant while negative, "+0" in enable colours.
        ShotCase{"negative stays negative", WallType::Damage, -5, 0, 0, {2}, "-3", false, 0},
        ShotCase{"negative shot to zero", WallType::FireRange, -5, 0, 0, {2, 3}, "+0", true, 0},
        ShotCase{"never below the start", WallType::Damage, 2, 0, 0, {-3}, "+2", true, 2},
        ShotCase{"held at the maximum", WallType::Damage, 40, 0, 0, {8, 8, 8}, "+50", true, 50},
        ShotCase{"fire rate", WallType::FireRate, 5, 0, 0, {2.5f}, "+7.5", true, -0.075f},
        ShotCase{"fire range", WallType::FireRange, 10, 0, 0, {4}, "+14", true, 7},
        // A later chapter's boost pulls the start below zero.
        ShotCase{"boost below zero", WallType::FireRange, 10, -25, 0, {5}, "-10", false, 0},
        // Shot walls get no boost and no number; bullets only punch them.
        ShotCase{"double shoot", WallType::DoubleShoot, 0, -25, 0, {3, 3}, nullptr, true, 1},
        ShotCase{"triple shoot", WallType::TripleShoot, 7, 0, 0, {4}, nullptr, true, 2}),
    Tests::ByCaseName());

// ---------------------------------------------------------------------------------------------
// A locked wall counts its hits down and sheds its planks from the end of the list; only the
// hit after the last plank raises the number.

struct LockCase {
  const char* name;
  int unlockValue;
  // For each unlocking hit, the planks it throws (indices into the prefab's three planks).
  std::vector<std::vector<int>> thrown;
};

void PrintTo(const LockCase& c, std::ostream* out) { *out << c.name; }

class LockedWall : public testing::TestWithParam<LockCase> {};

TEST_P(LockedWall, ShedsItsPlanksFirstThenRisesAndGrants) {
  const LockCase& c = GetParam();
  WallTrack track;
  ASSERT_TRUE(track.loaded);
  const std::vector<Wall*> walls = track.Build(WallTrack::Entry(
      "Wall", {0, 0, 20},
      "\"value\": 1, \"locked\": true, \"unlockValue\": " + std::to_string(c.unlockValue)));
  ASSERT_EQ(walls.size(), 1u);
  Wall& wall = *walls[0];
  wall.Init();
  ASSERT_EQ(wall.planks.size(), 3u);
  Engine::Transform& plankRoot = wall.plankRoot->GetTransform();
  EXPECT_TRUE(wall.plankRoot->ActiveInHierarchy());
  EXPECT_EQ(wall.plankValueText->text, fmt::format("-{}", c.unlockValue));

  std::vector<bool> off(3, false);
  for (size_t hit = 0; hit < c.thrown.size(); ++hit) {
    track.ShootAll(wall, {5});
    for (int i : c.thrown[hit]) off[static_cast<size_t>(i)] = true;
    for (size_t i = 0; i < 3; ++i)
      EXPECT_EQ(wall.planks[i]->Parent() != &plankRoot, off[i]) << "hit " << hit << ", plank " << i;
    const int left = c.unlockValue - static_cast<int>(hit) - 1;
    if (left > 0) {
      EXPECT_EQ(wall.plankValueText->text, fmt::format("-{}", left));
    }
    EXPECT_EQ(Shown(wall.plankValueText.Get()), left > 0);
    EXPECT_EQ(wall.valueText->text, "+1") << "unlocking hits do not raise the number";
  }
  EXPECT_FALSE(wall.locked);

  track.ShootAll(wall, {5});
  EXPECT_EQ(wall.valueText->text, "+6");
  const float before = track.Float("damageValue").Value();
  track.WalkThrough(wall);
  EXPECT_FLOAT_EQ(track.Float("damageValue").Value() - before, 6);
}

INSTANTIATE_TEST_SUITE_P(
    ShippedWall, LockedWall,
    testing::Values(LockCase{"one plank a hit", 3, {{2}, {1}, {0}}},
                    LockCase{"two hits", 2, {{2}, {0, 1}}}, LockCase{"one hit", 1, {{0, 1, 2}}},
                    LockCase{"more hits than planks", 5, {{}, {2}, {}, {1}, {0}}}),
    Tests::ByCaseName());

TEST(LockedWallPlanks, ComeBackUnderTheirRootInactiveEvenWithTheGameTimeStopped) {
  WallTrack track;
  ASSERT_TRUE(track.loaded);
  const std::vector<Wall*> walls =
      track.Build(WallTrack::Entry("Wall", {0, 0, 20}, "\"locked\": true, \"unlockValue\": 1"));
  ASSERT_EQ(walls.size(), 1u);
  Wall& wall = *walls[0];
  wall.Init();
  track.ShootAll(wall, {1});
  Engine::Transform& plankRoot = wall.plankRoot->GetTransform();
  for (const auto& plank : wall.planks) {
    ASSERT_NE(plank->Parent(), &plankRoot);
    // In the air, or landed behind the wall towards the runner.
    EXPECT_LT(plank->Position().z, 20.0f);
  }
  track.world.GetTime().timeScale = 0;
  track.Run(3.1f);
  for (const auto& plank : wall.planks) {
    EXPECT_EQ(plank->Parent(), &plankRoot);
    EXPECT_FALSE(plank->GetSceneObject().ActiveSelf());
  }
}

TEST(LockedWallClaim, WalkingIntoALockedWallGrantsNothingAndSinksIt) {
  WallTrack track;
  ASSERT_TRUE(track.loaded);
  const std::vector<Wall*> walls = track.Build(
      WallTrack::Entry("Wall", {0, 0, 20}, "\"value\": 9, \"locked\": true, \"unlockValue\": 2"));
  ASSERT_EQ(walls.size(), 1u);
  Wall& wall = *walls[0];
  wall.Init();
  track.ShootAll(wall, {5});
  const float before = track.Float("damageValue").Value();
  track.WalkThrough(wall);
  EXPECT_FLOAT_EQ(track.Float("damageValue").Value(), before);
  EXPECT_FALSE(wall.collider->Enabled());
  EXPECT_FALSE(wall.GetSceneObject().ActiveSelf());
}

// ---------------------------------------------------------------------------------------------
// The same play at any frame rate: bullets at fixed moments, the runner at a fixed pace down
// the left lane past a row of walls, the right lane's walls untouched.

class WallFrameRate : public testing::TestWithParam<int> {};

TEST_P(WallFrameRate, SamePlayGivesTheSameGrants) {
  WallTrack track(1.0f / static_cast<float>(GetParam()));
  ASSERT_TRUE(track.loaded);
  const std::vector<Wall*> walls = track.Build(
      WallTrack::Entry("Damage", {-2, 0, 20}, "\"value\": 1") + ", " +
      WallTrack::Entry("Untouched", {2, 0, 20}, "\"type\": \"FireRate\", \"value\": 30") + ", " +
      WallTrack::Entry("LockedRange", {-2, 0, 35},
                       "\"type\": \"FireRange\", \"locked\": true, \"unlockValue\": 3") +
      ", " + WallTrack::Entry("Double", {-2, 0, 50}, "\"type\": \"DoubleShoot\"") + ", " +
      WallTrack::Entry("Triple", {2, 0, 50}, "\"type\": \"TripleShoot\""));
  ASSERT_EQ(walls.size(), 5u);
  for (Wall* wall : walls) wall->Init();

  // A burst a tenth of a second apart, bullets still in the air while the next ones start.
  struct Shot {
    int wall;
    float power;
  };
  const std::vector<Shot> shots = {{0, 3}, {0, 4}, {0, 2.5f}, {2, 1}, {2, 1},
                                   {2, 1}, {2, 6}, {2, 4},    {3, 9}, {1, 5}};
  for (const Shot& shot : shots) {
    track.Shoot(*walls[static_cast<size_t>(shot.wall)], shot.power);
    track.Run(0.1f);
  }
  track.Run(0.5f);
  EXPECT_EQ(track.BulletsInFlight(), 0);
  EXPECT_EQ(walls[0]->valueText->text, "+10.5");
  EXPECT_EQ(walls[2]->valueText->text, "+10");

  const float damage = track.Float("damageValue").Value();
  const float rate = track.Float("fireRateValue").Value();
  const float range = track.Float("fireRangeValue").Value();
  const int count = track.Int("shootCountValue").Value();
  track.WalkAlong(-2, 10, 60);
  track.Run(1);
  EXPECT_FLOAT_EQ(track.Float("damageValue").Value() - damage, 10);
  EXPECT_FLOAT_EQ(track.Float("fireRangeValue").Value() - range, 5);
  EXPECT_EQ(track.Int("shootCountValue").Value() - count, 1);
  EXPECT_FLOAT_EQ(track.Float("fireRateValue").Value(), rate) << "the right lane was not claimed";
  EXPECT_TRUE(walls[1]->GetSceneObject().ActiveSelf());
  EXPECT_TRUE(walls[4]->GetSceneObject().ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, WallFrameRate, testing::Values(20, 30, 60, 120),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param) + "fps";
                         });

// ---------------------------------------------------------------------------------------------
// Bad content: reported once at load with the file and the field's path, then nothing harmful
// when the wall is shot and walked through, and nothing more logged.

struct BadCase {
  const char* name;
  const char* fields;   // set on the wall's instance
  const char* field;    // a field reported at load; nullptr: nothing to report
  const char* message;  // a part of that report
  float grant;          // damage claimed after four bullets of 2
};

void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

class BadWall : public testing::TestWithParam<BadCase> {};

TEST_P(BadWall, IsReportedOnceAtLoadAndHarmsNothing) {
  const BadCase& c = GetParam();
  WallTrack track;
  ASSERT_TRUE(track.loaded);
  Engine::ScopedLogCapture log;
  const std::vector<Wall*> walls = track.Build(WallTrack::Entry("BadWall", {0, 0, 20}, c.fields));
  ASSERT_EQ(walls.size(), 1u);
  const std::vector<LoadReport> reports = LoadReports(track.Diagnostics(), "WallTrack.json");
  if (c.field) {
    EXPECT_EQ(
        ReportsAt(reports, std::string("/objects/0/overrides/0/fields/") + c.field, c.message), 1);
  } else {
    EXPECT_TRUE(reports.empty());
  }
  for (const LoadReport& report : reports) {
    EXPECT_EQ(report.message.rfind("Wall: ", 0), 0u) << report.message;
    EXPECT_EQ(ReportsAt(reports, report.path, report.message), 1) << report.message;
  }

  Wall& wall = *walls[0];
  wall.Init();
  track.ShootAll(wall, {2, 2, 2, 2});
  EXPECT_EQ(track.BulletsInFlight(), 0) << "every bullet went back to the pool";
  const float before = track.Float("damageValue").Value();
  ClaimTwice(track, wall);
  EXPECT_FLOAT_EQ(track.Float("damageValue").Value() - before, c.grant);
  EXPECT_FALSE(wall.GetSceneObject().ActiveSelf());
  track.Run(4);
  EXPECT_EQ(OwnLines(log, "Wall:"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    ShippedWall, BadWall,
    testing::Values(
        BadCase{"clean", "", nullptr, nullptr, 8},
        // Two hits unlock it, two raise it to 4 (the tuning's default gain without configs).
        BadCase{"no references",
                "\"configs\": null, \"upgradeConfigs\": null, \"hapticFeedback\": null, "
                "\"cameraFeedback\": null, \"collider\": null, \"panelRenderer\": null, "
                "\"pipeRenderer\": null, \"titleText\": null, \"valueText\": null, "
                "\"plankValueText\": null, \"plankRoot\": null, "
                "\"locked\": true, \"unlockValue\": 2",
                "configs", "no configs", 4},
        BadCase{"no stat", "\"damageValue\": null", "damageValue", "no damageValue", 0},
        // Never opened: the runner only sinks it.
        BadCase{"locked with no hits", "\"locked\": true, \"unlockValue\": 0", "unlockValue",
                "unlockValue of 0", 0},
        BadCase{"locked with negative hits", "\"locked\": true, \"unlockValue\": -3", "unlockValue",
                "unlockValue of -3", 0},
        BadCase{"locked without planks", "\"locked\": true, \"planks\": []", "planks",
                "without planks", 2},
        BadCase{"empty plank entries",
                "\"locked\": true, \"unlockValue\": 2, \"planks\": [null, null]", "planks",
                "empty entry", 4},
        BadCase{"shot wall without its icon and stat",
                "\"type\": \"TripleShoot\", \"tripleIcon\": null, \"shootCountValue\": null",
                "tripleIcon", "no tripleIcon", 0}),
    Tests::ByCaseName());

}  // namespace
}  // namespace GameAssets::Scripts::Testing
