// The finish zone on the shipped Finish prefab: steps built from the template with their numbers,
// multipliers and colour bands; only the steps near the runner shown, looked at once a second;
// bullets count the brick walls down and a wall at zero bursts into money; the first wall the
// runner touches ends the run and the furthest step touched becomes the high score, once, and
// only when it beats the stored one.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/mesh_renderer.h"
#include "engine/core/world.h"
#include "framework/utilities/number_format.h"
#include "game/money.h"
#include "game/support/finish_track.h"
#include "game/support/load_reports.h"

namespace GameAssets::Scripts::Testing {
namespace {

const float kFrameRates[] = {20, 30, 60, 120};

std::vector<int> Range(int first, int last) {
  std::vector<int> out;
  for (int i = first; i <= last; ++i) out.push_back(i);
  return out;
}

// ---- Steps as built ----

TEST(FinishSteps, BuiltHiddenWithTheirNumbersMultipliersAndBands) {
  FinishTrack track;
  Finish* finish = track.Build();
  ASSERT_EQ(finish->steps.size(), 100u);
  EXPECT_TRUE(track.ShownSteps().empty());
  EXPECT_FALSE(finish->highScore->GetSceneObject().ActiveSelf()) << "no stored high score";

  struct Case {
    int index;
    const char* label;
    int band;
    float count;  // the shipped finishValues
  };
  const Case cases[] = {{0, "X1", 0, 10},  {1, "X1.1", 0, 12},   {9, "X1.9", 1, 52},
                        {10, "X2", 2, 62}, {15, "X2.5", 3, 150}, {20, "X3", 3, 380}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    FinishStep& step = track.Step(c.index);
    EXPECT_FLOAT_EQ(step.Position(), 22.0f * static_cast<float>(c.index + 1));
    EXPECT_EQ(step.multipleText->text, c.label);
    EXPECT_EQ(step.multipleText->color, step.colors.at(static_cast<size_t>(c.band)));
    ASSERT_EQ(step.walls.size(), 4u);
    for (const auto& wall : step.walls) {
      EXPECT_EQ(wall->step.Get(), &step);
      EXPECT_FLOAT_EQ(wall->Value(), c.count);
      EXPECT_EQ(wall->countText->text, NumberFormat::Current().General(c.count));
      EXPECT_EQ(wall->modelRenderers[0]->color,
                wall->brick01Materials.at(static_cast<size_t>(c.band)));
      EXPECT_EQ(wall->modelRenderers[1]->color,
                wall->brick02Materials.at(static_cast<size_t>(c.band)));
      EXPECT_FALSE(wall->IsImmortal());
    }
  }
  for (const auto& wall : track.Step(99).walls) EXPECT_TRUE(wall->IsImmortal());
}

// ---- Step visibility ----

TEST(FinishSteps, OnlyTheStepsInsideTheWindowShowLookedAtOnceASecond) {
  struct Case {
    float runnerZ;
    std::vector<int> shown;  // steps stand at 22, 44, ...; the window is (-30, 250) strictly
  };
  const Case cases[] = {{0, Range(0, 10)},  {14, Range(0, 10)}, {15, Range(0, 11)},
                        {51, Range(0, 12)}, {52, Range(1, 12)}, {500, Range(21, 33)},
                        {5000, {}}};
  for (const float fps : kFrameRates) {
    SCOPED_TRACE(fps);
    FinishTrack track(1.0f / fps);
    Finish* finish = track.Build();
    track.PutRunner(0, 0);
    finish->UpdateSteps();
    track.session.Run(0.9f);
    EXPECT_TRUE(track.ShownSteps().empty()) << "the first look is after a second";
    track.session.Run(0.2f);
    EXPECT_EQ(track.ShownSteps(), Range(0, 10));
    track.PutRunner(0, 500);
    track.session.Run(0.5f);
    EXPECT_EQ(track.ShownSteps(), Range(0, 10)) << "the next look is a second after the first";
    track.session.Run(0.5f);
    EXPECT_EQ(track.ShownSteps(), Range(21, 33));
    for (const Case& c : cases) {
      SCOPED_TRACE(c.runnerZ);
      track.PutRunner(0, c.runnerZ);
      track.session.Run(1);
      EXPECT_EQ(track.ShownSteps(), c.shown);
    }
  }
}

// ---- Bullets ----

TEST(FinishWalls, ShotDownWallBurstsIntoMoneyTheRunnerCanCollect) {
  for (const float fps : kFrameRates) {
    SCOPED_TRACE(fps);
    FinishTrack track(1.0f / fps);
    track.Build();
    track.Step(0).GetSceneObject().SetActive(true);
    FinishWall& wall = track.Wall(0, 1);  // count 10
    Money* money = wall.money.Get();
    ASSERT_NE(money, nullptr);
    const Engine::Vector3 at = wall.GetTransform().Position();

    const char* shown[] = {"6", "2", "-2"};
    for (int hit = 0; hit < 3; ++hit) {
      track.ShootAndWait(wall, 4);
      EXPECT_EQ(wall.countText->text, shown[hit]);
      EXPECT_EQ(wall.GetSceneObject().ActiveSelf(), hit < 2);
      EXPECT_EQ(money->GetSceneObject().ActiveInHierarchy(), hit == 2);
    }
    EXPECT_EQ(track.BulletsInFlight(), 0) << "every bullet went back to the pool";
    EXPECT_TRUE(track.Wall(0, 0).GetSceneObject().ActiveSelf()) << "its neighbours stand";
    EXPECT_FLOAT_EQ(track.Wall(0, 0).Value(), 10);

    track.session.Run(0.5f);
    const Engine::Vector3 dropped = money->GetTransform().Position();
    EXPECT_NEAR(dropped.y, 0, 1e-4f) << "the money lies on the road";
    EXPECT_NEAR(dropped.x, at.x, 1e-4f);
    EXPECT_NEAR(dropped.z, at.z, 1e-4f);
    ASSERT_TRUE(money->GetSceneObject().ActiveInHierarchy());
    ASSERT_FALSE(money->Collected());
    track.WalkRunner(at.x, at.z - 3, at.z + 1);
    EXPECT_TRUE(money->Collected());
  }
}

TEST(FinishWalls, LastStepNeverBursts) {
  FinishTrack track;
  track.Build();
  track.Step(99).GetSceneObject().SetActive(true);
  FinishWall& wall = track.Wall(99, 2);
  wall.value = 3;
  track.ShootAndWait(wall, 4);
  track.ShootAndWait(wall, 4);
  EXPECT_EQ(wall.countText->text, "-5");
  EXPECT_TRUE(wall.GetSceneObject().ActiveSelf());
  EXPECT_FALSE(wall.money->GetSceneObject().ActiveInHierarchy());
}

// ---- The end of the run ----

struct RunEnd {
  int step = -1;           // the step the run ended at
  float highScore = -1;    // stored after the run
  int finishedRaised = 0;  // times the finished channel was raised
};

// A real run into the finish (line at Z 20): the runner runs and shoots until a wall stops it.
RunEnd RunIntoTheFinish(FinishTrack& track) {
  RunEnd end;
  Finish* finish = track.Build(20);
  Engine::Subscription finished =
      track.session.Channel("Finished").Subscribe([&end] { ++end.finishedRaised; });
  finish->CheckPlayer();
  track.session.Start();
  finish->UpdateSteps();
  Player* player = Player::Instance();
  for (int second = 0; second < 120 && player->IsRunning(); ++second) track.session.Run(1);
  EXPECT_FALSE(player->IsRunning()) << "no wall stopped the run";
  for (size_t i = 0; i < finish->steps.size(); ++i)
    if (finish->steps[i].Get() == finish->targetStep.Get()) end.step = static_cast<int>(i);
  end.highScore = finish->GetHighScore();
  return end;
}

TEST(FinishRun, FirstWallTouchedEndsTheRunAndRecordsTheStepReached) {
  RunEnd atSixty;
  for (const float fps : {60.0f, 20.0f, 30.0f, 120.0f}) {
    SCOPED_TRACE(fps);
    FinishTrack track(1.0f / fps);
    const RunEnd end = RunIntoTheFinish(track);
    ASSERT_GE(end.step, 0);
    EXPECT_EQ(end.finishedRaised, 1);
    FinishStep& reached = track.Step(end.step);
    EXPECT_FLOAT_EQ(end.highScore, reached.Position() - 3);

    // The runner stands right in front of the step that stopped it, and every earlier step was
    // shot open in its lane.
    const Engine::Vector3 runner = track.Runner().Position();
    const float wallZ = reached.GetTransform().Position().z;
    EXPECT_LT(runner.z, wallZ);
    EXPECT_GT(runner.z, wallZ - 2);
    for (int i = 0; i < end.step; ++i) {
      bool open = false;
      for (const auto& wall : track.Step(i).walls)
        if (!wall->GetSceneObject().ActiveSelf() &&
            std::fabs(wall->GetTransform().Position().x - runner.x) < 1.5f)
          open = true;
      EXPECT_TRUE(open) << "step " << i << " stands in the runner's lane";
    }
    track.session.Run(0.6f);
    EXPECT_TRUE(track.finish->highScore->GetSceneObject().ActiveSelf());
    EXPECT_NEAR(track.finish->highScore->LocalPosition().z, end.highScore, 1e-3f);

    // A later touch of a further wall changes nothing: the run has ended and the score is kept.
    FinishStep& further = track.Step(end.step + 1);
    further.GetSceneObject().SetActive(true);
    track.WalkRunner(runner.x, further.GetTransform().Position().z - 2,
                     further.GetTransform().Position().z);
    EXPECT_FLOAT_EQ(track.finish->GetHighScore(), end.highScore);

    if (fps == 60.0f) {
      atSixty = end;
    } else {
      EXPECT_EQ(end.step, atSixty.step) << "the run ends at the same step at every frame rate";
    }
  }
}

TEST(FinishRun, TheHighScoreIsOnlyEverRaised) {
  struct Case {
    float stored;
    float kept;         // stored after the runner was stopped by step 2 (local Z 66)
    float markerStart;  // the marker's Z right after the check
  };
  const Case cases[] = {{0, 63, 48}, {62.5f, 63, 48}, {63, 63, 63}, {100, 100, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    FinishTrack track;
    track.session.world.Prefs().SetFloat(Finish::kHighScoreKey, c.stored);
    Finish* finish = track.Build();
    EXPECT_EQ(finish->highScore->GetSceneObject().ActiveSelf(), c.stored > 0);
    finish->OnTriggerPlayer(track.Step(2));
    finish->OnTriggerPlayer(track.Step(1));  // a nearer step never lowers the mark
    finish->CheckHighScore();
    EXPECT_FLOAT_EQ(finish->GetHighScore(), c.kept);
    EXPECT_FLOAT_EQ(finish->highScore->LocalPosition().z, c.markerStart);
    track.session.Run(0.6f);
    EXPECT_FLOAT_EQ(finish->highScore->LocalPosition().z, c.kept);
  }
}

// ---- Bad content ----

// Reported once at load, at the field's path in the road, and nothing logged by the finish zone
// itself; the run still ends.
TEST(FinishContent, BadContentIsReportedAtLoadAndTheRunStillEnds) {
  struct Case {
    const char* name;
    std::function<void(GameConfigs&)> tune;
    std::string overrides;
    const char* field;     // the field of the road's first override reported at load
    const char* reported;  // a part of that report
    size_t steps;
  };
  const auto keep = [](GameConfigs&) {};
  // A finish that names the tuning itself, so that its tuning is checked with the road.
  const std::string tuned =
      R"([{"type": "Finish", "fields": {"configs": {"asset": "GameConfigs"}}}])";
  const Case cases[] = {
      {"no steps", [](GameConfigs& g) { g.finishWallCount = 0; }, tuned, "configs",
       "a finishWallCount of 0", 0},
      {"negative steps", [](GameConfigs& g) { g.finishWallCount = -3; }, tuned, "configs",
       "a finishWallCount of -3", 0},
      {"zero distance", [](GameConfigs& g) { g.finishDistance = 0; }, tuned, "configs",
       "a finishDistance of 0", 100},
      {"closed window",
       [](GameConfigs& g) {
         g.finishMinDistance = 250;
         g.finishMaxDistance = -30;
       },
       tuned, "configs", "a finishMinDistance of 250", 100},
      {"no template", keep, R"([{"type": "Finish", "fields": {"step": null}}])", "step", "no step",
       0},
      {"no walls", keep, R"([{"type": "FinishStep", "child": "Step", "fields": {"walls": []}}])",
       "walls", "no walls", 100},
      {"no colours", keep, R"([{"type": "FinishStep", "child": "Step", "fields": {"colors": []}}])",
       "colors", "0 colors", 100},
      {"no brick colours", keep,
       R"j([{"type": "FinishWall", "child": "Step/Wall (2)", "fields": {"brick01Materials": []}}])j",
       "brick01Materials", "0 brick01Materials", 100},
      {"no money", keep,
       R"j([{"type": "FinishWall", "child": "Step/Wall (2)", "fields": {"money": null}}])j",
       "money", "no money", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FinishTrack track;
    c.tune(track.session.Configs());
    Engine::ScopedLogCapture log;
    Finish* finish = track.Build(20, c.overrides);
    const std::vector<LoadReport> reports =
        LoadReports(track.session.loader->Diagnostics(), "scenes/TestRoad.json");
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(
        ReportsAt(reports, std::string("/objects/0/overrides/0/fields/") + c.field, c.reported), 1);
    EXPECT_EQ(finish->steps.size(), c.steps);
    if (c.steps > 1) {
      EXPECT_FLOAT_EQ(track.Step(1).Position(), 44) << "the steps keep their spacing";
    }
    finish->CheckPlayer();
    track.session.Start();
    finish->UpdateSteps();
    track.session.Run(5);
    finish->CheckHighScore();
    EXPECT_GE(finish->GetHighScore(), 0);
    EXPECT_EQ(
        OwnLines(log, "Finish:") + OwnLines(log, "FinishStep:") + OwnLines(log, "FinishWall:"), 0);
  }
}

}  // namespace
}  // namespace GameAssets::Scripts::Testing
