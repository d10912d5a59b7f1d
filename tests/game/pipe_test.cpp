// The pipe prefab of the shipped content, on the main scene: real bullets fly into its trigger,
// its bulges bend its tube, and its balls fly to the evolve bar and raise the player's level.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "game/bullet.h"
#include "game/bullet_pooling.h"
#include "game/pipe.h"
#include "game/support/load_reports.h"
#include "game/support/road_session.h"
#include "game/support/run_session.h"

namespace GameAssets::Scripts::Testing {
namespace {

const Engine::Vector3 kPipeAt{0, 0, 20};

// The shipped pipe, a copy of its prefab on the road, and bullets fired straight at its head.
class PipeRun {
 public:
  explicit PipeRun(float dt = RunSession::kFrame) : dt_(dt) {
    session.LoadLevel();
    pipe = Spawn();
  }

  // A fresh copy of the prefab at kPipeAt, not yet initialised.
  Pipe* Spawn() {
    Engine::SceneObject* prefab = Template();
    EXPECT_NE(prefab, nullptr) << "the content has no Pipe prefab";
    if (!prefab) return nullptr;
    Engine::SceneObject& copy =
        session.world.Instantiate(*prefab, kPipeAt, prefab->GetTransform().Rotation());
    return copy.GetComponent<Pipe>();
  }

  // One pooled bullet of `power` fired along +Z at the head, then half a second of play.
  void Hit(float power) {
    Bullet* bullet = BulletPooling::Instance()->Instantiate(kPipeAt + Engine::Vector3(0, 0.8f, -3),
                                                            Engine::Quaternion(1, 0, 0, 0));
    ASSERT_NE(bullet, nullptr);
    bullet->Move(power, 40, 0);
    Play(0.5f);
  }

  // Plays `seconds`, noting how far along the tube its mesh was bent.
  void Play(float seconds) {
    for (int i = 0; i < RunSession::Frames(seconds, dt_); ++i) {
      session.world.Step(dt_);
      NoteReach();
      NoteFlights();
    }
  }

  // The furthest point from the head (in the pipe's local z, so negative) that the tube mesh
  // was bent at since the last call, 0 when it was not bent.
  float TakeReach() {
    const float reach = reach_;
    reach_ = 0;
    return reach;
  }

  // Frames in which a ball on its way to the evolve bar ended farther from the bar than it was
  // the frame before: carried past it and coming back.
  int TurnsBack() const { return turnsBack_; }

  int BallsCaught() const {
    int caught = 0;
    for (const auto& ball : pipe->objects)
      if (ball && !ball->GetSceneObject().ActiveSelf()) ++caught;
    return caught;
  }
  float Level() { return session.PlayerInScene().GunLevel(); }
  std::string Shown() const { return pipe->valueText ? pipe->valueText->text : ""; }

  RunSession session;
  Pipe* pipe = nullptr;

 private:
  Engine::SceneObject* Template() {
    for (const auto& object : session.world.Objects())
      if (object->Name() == "[Prefabs]")
        if (Engine::Transform* found = object->GetTransform().Find("Pipe"))
          return &found->GetSceneObject();
    return nullptr;
  }

  void NoteReach() {
    const Engine::DeformableMesh* tube = pipe ? pipe->deformable.Get() : nullptr;
    if (!tube) return;
    const auto& bent = tube->Mesh().vertices;
    const auto& plain = tube->BaseMesh().vertices;
    const Engine::Transform& tubeT = tube->GetTransform();
    const Engine::Transform& pipeT = pipe->GetTransform();
    for (size_t i = 0; i < bent.size() && i < plain.size(); ++i) {
      if (glm::length(bent[i].position - plain[i].position) < 1e-3f) continue;
      const float z = pipeT.InverseTransformPoint(tubeT.TransformPoint(plain[i].position)).z;
      reach_ = std::min(reach_, z);
    }
  }

  // The bar stands still while the run has not started, so a flying ball only ever closes in.
  void NoteFlights() {
    if (!pipe) return;
    lastDistance_.resize(pipe->objects.size(), -1);
    for (size_t i = 0; i < pipe->objects.size() && i < pipe->movementObjects.size(); ++i) {
      const Engine::Transform* ball = pipe->objects[i].Get();
      if (!pipe->movementObjects[i] || !ball) {
        lastDistance_[i] = -1;
        continue;
      }
      const float distance = glm::length(pipe->worldPos - ball->Position());
      if (lastDistance_[i] >= 0 && distance > lastDistance_[i]) ++turnsBack_;
      lastDistance_[i] = distance;
    }
  }

  float dt_;
  float reach_ = 0;
  std::vector<float> lastDistance_;
  int turnsBack_ = 0;
};

// Capacity 10 over 20 balls; hits of 4 show 6, 2 and 0, take 4, 4 and 2 and bend the tube as far
// as the pipe is full: 40 %, 80 % and all of the way from -0.4 to -10.5.
TEST(PipeOnShippedContent, AbsorbsUpToItsCapacityAndBulgesAsFarAsItIsFull) {
  PipeRun run;
  ASSERT_NE(run.pipe, nullptr);
  run.pipe->Init();
  EXPECT_EQ(run.Shown(), "10");
  EXPECT_FLOAT_EQ(run.pipe->perValue, 0.5f);

  struct Step {
    float shown;
    const char* text;
    float absorbed, bulgeEnd;
  };
  const Step steps[] = {{6, "6", 4, -4.44f}, {2, "2", 4, -8.48f}, {0, "0", 2, -10.5f}};
  float lastReach = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.text);
    run.Hit(4);
    run.Play(1);
    EXPECT_FLOAT_EQ(run.pipe->value, step.shown);
    EXPECT_EQ(run.Shown(), step.text);
    EXPECT_FLOAT_EQ(run.pipe->amount, step.absorbed);
    const float reach = run.TakeReach();
    // The bulge's sphere bends the tube a little beyond where its centre stops.
    EXPECT_LT(reach, lastReach);
    EXPECT_NEAR(reach, step.bulgeEnd, 1.0f);
    lastReach = reach;
  }
  EXPECT_EQ(run.session.BulletsInFlight(), 0) << "every bullet went back to its pool";
}

// Past its capacity the pipe still swallows every bullet and sends full-length bulges, but its
// balls are thrown once and counted once: the level rises by the capacity and no more.
TEST(PipeOnShippedContent, AFullPipeSwallowsBulletsAndItsBallsRaiseTheLevelByItsCapacity) {
  PipeRun run;
  ASSERT_NE(run.pipe, nullptr);
  run.pipe->Init();
  const float before = run.Level();
  run.Hit(25);
  EXPECT_FLOAT_EQ(run.pipe->value, 0);
  EXPECT_EQ(run.Shown(), "0");
  EXPECT_FLOAT_EQ(run.pipe->amount, 10);
  run.Play(6);
  EXPECT_EQ(run.BallsCaught(), 20);
  EXPECT_FLOAT_EQ(run.Level(), before + 10);

  run.TakeReach();
  run.Hit(3);
  run.Play(2);
  EXPECT_FLOAT_EQ(run.pipe->value, 0);
  EXPECT_FLOAT_EQ(run.pipe->amount, 10) << "a full pipe takes nothing more";
  EXPECT_NEAR(run.TakeReach(), -10.5f, 1.0f);
  EXPECT_EQ(run.session.BulletsInFlight(), 0);
  EXPECT_FLOAT_EQ(run.Level(), before + 10);
}

// The frame rate changes neither which balls are thrown nor that every thrown ball arrives, and
// a long frame neither lets a bulge pass a ball without throwing it nor carries a flying ball
// past the evolve bar.
struct FrameRateCase {
  const char* name;
  float fps;
};
void PrintTo(const FrameRateCase& c, std::ostream* out) { *out << c.name; }

class PipeAtFrameRate : public testing::TestWithParam<FrameRateCase> {};

TEST_P(PipeAtFrameRate, EveryThrownBallArrivesAndTheEvolveGainIsTheSame) {
  PipeRun run(1.0f / GetParam().fps);
  ASSERT_NE(run.pipe, nullptr);
  run.pipe->Init();
  const float before = run.Level();
  // A quarter first: only the balls of the first stretch are thrown.
  run.Hit(2.5f);
  run.Play(4);
  const int firstStretch = run.BallsCaught();
  EXPECT_EQ(firstStretch, 5);
  EXPECT_FLOAT_EQ(run.Level(), before + 2.5f);
  run.Hit(7.5f);
  run.Play(6);
  EXPECT_EQ(run.BallsCaught(), 20);
  EXPECT_FLOAT_EQ(run.Level(), before + 10);
  EXPECT_EQ(run.TurnsBack(), 0) << "balls overshot the evolve bar and came back";
}

INSTANTIATE_TEST_SUITE_P(Rates, PipeAtFrameRate,
                         testing::Values(FrameRateCase{"fps20", 20}, FrameRateCase{"fps30", 30},
                                         FrameRateCase{"fps60", 60}, FrameRateCase{"fps120", 120}),
                         [](const auto& info) { return std::string(info.param.name); });

// Broken pipes are reported once, at load, with the file and the field's path; broken from code
// they are not reported, and either way they do no harm: bullets still go back to the pool and
// no evolve level is given or taken.
struct BrokenCase {
  const char* name;
  void (*breakIt)(Pipe&);
  const char* fields;  // the same break, as an override of the instance's Pipe
  const char* field;   // the field the load-time report is about
  const char* reported;
};

TEST(PipeOnShippedContent, ABrokenPipeIsReportedOnceAtLoadAndDoesNoHarm) {
  const BrokenCase cases[] = {
      {"no capacity", [](Pipe& p) { p.value = 0; }, R"({"value": 0})", "value", "a capacity of 0"},
      {"negative capacity", [](Pipe& p) { p.value = -5; }, R"({"value": -5})", "value",
       "a capacity of -5"},
      {"no balls", [](Pipe& p) { p.objects.clear(); }, R"({"objects": []})", "objects", "no balls"},
      {"no parts",
       [](Pipe& p) {
         p.deformable = nullptr;
         p.deformers.clear();
         p.valueText = nullptr;
         p.headRoot = nullptr;
       },
       R"({"deformable": null, "deformers": [], "valueText": null, "headRoot": null})",
       "deformable", "no deformable"},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.name);
    {
      RoadSession road;
      ASSERT_TRUE(road.BuildRoad(std::string(R"([{"prefab": "Pipe", "overrides": [
          {"type": "Pipe", "fields": )") +
                                 c.fields + "}]}]"));
      const std::vector<LoadReport> reports =
          LoadReports(road.loader->Diagnostics(), "scenes/TestRoad.json");
      EXPECT_EQ(ReportsAt(reports, std::string("/objects/0/overrides/0/fields/") + c.field,
                          "Pipe: " + std::string(c.reported)),
                1);
    }
    PipeRun run;
    ASSERT_NE(run.pipe, nullptr);
    c.breakIt(*run.pipe);
    const float before = run.Level();
    Engine::ScopedLogCapture log;
    run.pipe->Init();
    run.Hit(4);
    run.Hit(4);
    run.Play(6);
    EXPECT_TRUE(std::isfinite(run.pipe->value));
    EXPECT_FALSE(std::isnan(run.pipe->FilledFraction()));
    EXPECT_EQ(run.session.BulletsInFlight(), 0);
    EXPECT_FLOAT_EQ(run.Level(), before) << "no evolve level given or taken";
    EXPECT_EQ(OwnLines(log, "Pipe:"), 0);
  }
}

}  // namespace
}  // namespace GameAssets::Scripts::Testing
