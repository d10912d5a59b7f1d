// Bullet collectors on the shipped prefabs, in a running game: the runner slows down at a
// collector that has gathered crates, the crates fly into the gun, their numbers join the
// ammunition in their order of arrival and the runner is released; each collector hands over to
// the next and the last one to the finish line. The same road gives the same result at any frame
// rate.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "game/bullet_choice.h"
#include "game/bullet_collector.h"
#include "game/player.h"
#include "game/support/crate_track.h"
#include "game/support/load_reports.h"
#include "support/case_name.h"

namespace GameAssets::Scripts::Testing {
namespace {

// Crates stand beside the road, clear of the runner's line and of the collectors' bodies.
constexpr float kCrateX = 4;
// Crates of a road stand further apart than this.
constexpr float kShotDistance = 1.5f;

struct CrateAt {
  float z;
  float value;
};

struct Road {
  std::vector<CrateAt> crates;
  std::vector<float> collectors;  // their z, in road order
};

// What a run over the road showed.
struct Outcome {
  std::vector<float> added;  // what the collectors appended to the ammunition
  int enters = 0;
  int exits = 0;
  int finishArmed = 0;
  bool finishArmedEarly = false;    // before the runner reached the last collector
  bool slowWhileCollecting = true;  // the collect speed on every frame between enter and exit
  bool releasedAfter = false;       // the forward speed again after the last exit
  float collectSeconds = 0;         // from the first enter to the first exit
  float enterMargin = 0;            // how far before its collector the runner was at the enter
  int cratesLeft = 0;               // crates still active once everything has landed
  std::vector<LoadReport> reports;  // what the crates' and collectors' checks said at load
  int ownLines = 0;                 // lines the crates and collectors logged themselves
  std::vector<float> landings;      // per crate in road order: seconds from the first enter to its
                                    // arrival at the gun (-1: never arrived)
};

// Plays the road at `dt` seconds a frame, with more fields set on every crate and collector.
Outcome Play(const Road& road, float dt, const std::string& crateFields = "",
             const std::string& collectorFields = "") {
  Outcome out;
  CrateTrack track(dt);
  EXPECT_TRUE(track.loaded);
  std::vector<std::string> entries;
  for (std::size_t i = 0; i < road.crates.size(); ++i)
    entries.push_back(CrateTrack::Crate("Crate" + std::to_string(i), {kCrateX, 0, road.crates[i].z},
                                        "\"value\": " + std::to_string(road.crates[i].value) +
                                            (crateFields.empty() ? "" : ", ") + crateFields));
  for (std::size_t i = 0; i < road.collectors.size(); ++i)
    entries.push_back(CrateTrack::Collector("Collector" + std::to_string(i), road.collectors[i],
                                            collectorFields));
  Engine::ScopedLogCapture log;
  EXPECT_TRUE(track.Build(entries));
  out.reports = LoadReports(track.Diagnostics(), "CrateTrack.json");
  EXPECT_EQ(track.Boost(), 0);
  track.Link();

  Player& runner = track.Runner();
  const float collectSpeed = track.Configs().CollectSpeed();
  const float forwardSpeed = track.Configs().ForwardSpeed();
  bool collecting = false;
  float clock = 0;
  float enteredAt = -1;
  auto enter = track.Channel("CollectorEnter").Subscribe([&] {
    if (out.enters++ == 0) {
      enteredAt = clock;
      // Measured to the collector just ahead (or just passed).
      const float z = runner.GetTransform().Position().z;
      out.enterMargin = 1e9f;
      for (const float at : road.collectors)
        if (at - z > -1 && at - z < out.enterMargin) out.enterMargin = at - z;
    }
    collecting = true;
  });
  auto exit = track.Channel("CollectorExit").Subscribe([&] {
    if (out.exits++ == 0) out.collectSeconds = clock - enteredAt;
    collecting = false;
  });

  track.Start();
  const std::size_t base = runner.Powers().size();
  // A shot of nothing from just before each crate: the crate is marked as hit and is thrown
  // when the runner passes it.
  for (BulletChoice* crate : track.crates) track.Shoot(*crate, 0, kShotDistance);
  const float lastZ = road.collectors.back();
  std::vector<float> landedAt(track.crates.size(), -1);
  const auto sample = [&] {
    clock += dt;
    if (collecting && runner.Speed() != collectSpeed) out.slowWhileCollecting = false;
    if (track.finishArmed > 0 && runner.GetTransform().Position().z < lastZ - 0.5f)
      out.finishArmedEarly = true;
    for (std::size_t i = 0; i < track.crates.size(); ++i)
      if (landedAt[i] < 0 && !track.crates[i]->GetSceneObject().ActiveInHierarchy())
        landedAt[i] = clock;
  };
  const bool ended = track.RunUntil(
      [&] {
        sample();
        return track.collectors.back()->IsDone();
      },
      60);
  EXPECT_TRUE(ended) << "the last collector never finished";
  track.RunUntil(
      [&] {
        sample();
        return false;
      },
      3);
  for (const float at : landedAt) out.landings.push_back(at < 0 ? -1 : at - enteredAt);
  out.releasedAfter = runner.Speed() == forwardSpeed;
  out.finishArmed = track.finishArmed;
  out.added.assign(runner.Powers().begin() + static_cast<std::ptrdiff_t>(base),
                   runner.Powers().end());
  for (const BulletChoice* crate : track.crates)
    if (crate->GetSceneObject().ActiveInHierarchy()) ++out.cratesLeft;
  out.ownLines = OwnLines(log, "BulletChoice:") + OwnLines(log, "BulletCollector:");
  return out;
}

// ---------------------------------------------------------------------------------------------

struct CollectCase {
  const char* name;
  Road road;
  std::vector<float> added;
  int enters;                   // collectors that slowed the runner
  std::vector<float> landings;  // expected Outcome::landings; empty: not checked
};

void PrintTo(const CollectCase& c, std::ostream* out) { *out << c.name; }

class Collecting : public testing::TestWithParam<CollectCase> {};

TEST_P(Collecting, AddsTheCratesAndReleasesTheRunner) {
  const CollectCase& c = GetParam();
  const Outcome out = Play(c.road, 1.0f / 60.0f);
  EXPECT_EQ(out.added, c.added);
  EXPECT_EQ(out.enters, c.enters);
  EXPECT_EQ(out.exits, c.enters);
  EXPECT_TRUE(out.slowWhileCollecting);
  EXPECT_TRUE(out.releasedAfter);
  EXPECT_EQ(out.finishArmed, 1) << "the last collector arms the finish line once";
  EXPECT_FALSE(out.finishArmedEarly);
  EXPECT_EQ(out.cratesLeft, 0) << "every crate reached the gun";
  EXPECT_TRUE(out.reports.empty());
  EXPECT_EQ(out.ownLines, 0);
  ASSERT_EQ(out.landings.size(), c.road.crates.size());
  for (std::size_t i = 0; i < c.landings.size(); ++i)
    EXPECT_NEAR(out.landings[i], c.landings[i], 1.5f / 60.0f) << "crate " << i;
  if (c.enters > 0) {
    // The numbers are added a second (the prefab's duration) after the runner came within half
    // a unit of the collector.
    EXPECT_NEAR(out.collectSeconds, 1, 1.5f / 60.0f);
    EXPECT_GT(out.enterMargin, 0);
    EXPECT_LE(out.enterMargin, 0.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    ShippedCollector, Collecting,
    testing::Values(
        CollectCase{"three crates in order of arrival",
                    {{{20, 5}, {25, 8}, {30, 2}}, {60}},
                    {5, 8, 2},
                    1,
                    {1.0f, 1.3f, 1.6f}},
        CollectCase{"four crates on three slots",
                    {{{20, 1}, {24, 2}, {28, 3}, {32, 4}}, {70}},
                    {1, 2, 3, 4},
                    1,
                    {1.0f, 1.3f, 1.6f, 1.9f}},
        CollectCase{
            "hand-over to the next collector", {{{20, 5}, {60, 8}}, {50, 90}}, {5, 8}, 2, {}},
        CollectCase{
            "an empty collector hands over without slowing", {{{60, 8}}, {50, 90}}, {8}, 1, {}},
        CollectCase{"no crates at all", {{}, {50, 90}}, {}, 0, {}}),
    Tests::ByCaseName());

// ---------------------------------------------------------------------------------------------
// The same road at any frame rate: every thrown crate arrives and the same numbers are added.

class FrameRates : public testing::TestWithParam<int> {};

TEST_P(FrameRates, EveryCrateArrivesAndAddsTheSame) {
  const Road road{{{20, 5}, {25, 8}, {30, 2}, {60, 7}, {64, 3}}, {50, 100}};
  const Outcome out = Play(road, 1.0f / static_cast<float>(GetParam()));
  EXPECT_EQ(out.added, (std::vector<float>{5, 8, 2, 7, 3}));
  EXPECT_EQ(out.enters, 2);
  EXPECT_EQ(out.exits, 2);
  EXPECT_EQ(out.finishArmed, 1);
  EXPECT_TRUE(out.slowWhileCollecting);
  EXPECT_TRUE(out.releasedAfter);
  EXPECT_EQ(out.cratesLeft, 0);
}

INSTANTIATE_TEST_SUITE_P(Fps, FrameRates, testing::Values(20, 30, 60, 120));

// ---------------------------------------------------------------------------------------------
// Bad content: reported at load with the file and the field's path, one report per problem and
// nothing logged by the elements themselves, then a run that still ends, adds what it can and
// never divides by zero.

struct BadCase {
  const char* name;
  const char* crateFields;
  const char* collectorFields;
  const char* field;    // a field reported at load, on the crate when crateFields are set
  const char* message;  // a part of that report
  std::size_t reports;  // problems reported in all
  int enters;           // 0 when the collector has no channel to slow the runner
};

void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

class BadContent : public testing::TestWithParam<BadCase> {};

TEST_P(BadContent, IsReportedOnceAtLoadAndHarmsNothing) {
  const BadCase& c = GetParam();
  const Outcome out = Play({{{20, 5}}, {60}}, 1.0f / 60.0f, c.crateFields, c.collectorFields);
  // The road lists the crate first, then the collector.
  const std::string fields =
      std::string(c.crateFields[0] ? "/objects/0" : "/objects/1") + "/overrides/0/fields/";
  EXPECT_EQ(ReportsAt(out.reports, fields + c.field, c.message), 1);
  EXPECT_EQ(out.reports.size(), c.reports);
  for (const LoadReport& report : out.reports)
    EXPECT_EQ(ReportsAt(out.reports, report.path, report.message), 1) << report.message;
  EXPECT_EQ(out.ownLines, 0);
  EXPECT_EQ(out.added, (std::vector<float>{5}));
  EXPECT_EQ(out.enters, c.enters);
  EXPECT_EQ(out.exits, c.enters);
  EXPECT_TRUE(out.releasedAfter);
  EXPECT_EQ(out.finishArmed, 1);
}

INSTANTIATE_TEST_SUITE_P(
    ShippedElements, BadContent,
    testing::Values(
        BadCase{"crate without references",
                "\"configs\": null, \"upgradeConfigs\": null, \"hapticFeedback\": null, "
                "\"cameraFeedback\": null, \"valueText\": null, \"root\": null, "
                "\"renderer\": null, \"collider\": null, \"wall\": null, \"fractureFX\": null, "
                "\"particles\": [null]",
                "", "valueText", "no valueText", 11, 1},
        BadCase{"crate with zero speeds", "\"throwForce\": 0, \"pipeSpeed\": 0, \"moveSize\": 0",
                "", "throwForce", "a throwForce of 0", 3, 1},
        BadCase{"crate with negative speeds",
                "\"throwForce\": -1, \"pipeSpeed\": -15, \"moveSize\": -0.3", "", "pipeSpeed",
                "a pipeSpeed of -15", 3, 1},
        BadCase{"crate with a maximum below its number", "\"maxValue\": -1", "", "maxValue",
                "below the value 5", 1, 1},
        BadCase{"collector with no duration", "", "\"duration\": 0", "duration", "a duration of 0",
                1, 1},
        BadCase{"collector with a negative duration", "", "\"duration\": -1", "duration",
                "a duration of -1", 1, 1},
        BadCase{"collector without references", "",
                "\"hapticFeedback\": null, \"renderer\": null, \"points\": [], "
                "\"onCollectorEnter\": null, \"onCollectorExit\": null",
                "onCollectorEnter", "no onCollectorEnter", 5, 0},
        BadCase{"collector with empty slots", "", "\"points\": [null, null]", "points",
                "an empty entry", 1, 1}),
    Tests::ByCaseName());

}  // namespace
}  // namespace GameAssets::Scripts::Testing
