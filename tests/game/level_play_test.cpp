// Two shipped levels that hold every kind of track element, played from the start line to the
// finish wall that stops the run, on the real content, with a finger that changes lanes at set
// points of the road. The level root links the level as the loader will have it do; the test plays
// the game flow's part (the finish prepares its steps at the start; at the line the track is hidden
// and the runner speeds up).
//
// Every frame rate must play the same run as 60 frames a second: the same walls grant the same
// values once, every crate is thrown and reaches its collector, the collectors add the crates'
// values to the ammunition and let the runner go, every ball of every pipe reaches the evolve
// bar, the money is paid, the finish is announced once and the run ends at the same step, with
// the high score stored once.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "framework/utilities/currency.h"
#include "framework/variables/float_variable.h"
#include "framework/variables/int_variable.h"
#include "game/bullet_choice.h"
#include "game/bullet_collector.h"
#include "game/finish.h"
#include "game/finish_step.h"
#include "game/level/level_root.h"
#include "game/money.h"
#include "game/pipe.h"
#include "game/player.h"
#include "game/wall.h"
#include "game/support/run_session.h"
#include "support/case_name.h"

namespace GameAssets::Scripts::Testing {
namespace {

using CasualTools::LevelSystem::LevelRoot;
using Framework::ScriptableVariables::FloatVariable;
using Framework::ScriptableVariables::IntVariable;

// Once the runner has passed `atZ`, the finger drags it to X = `toX`. The gun's muzzle sits
// 0.58 to the right of the runner, so a runner at X = lane - 0.58 shoots down the middle of
// that lane: 1.42 and -2.58 for the two halves of the road, -1.5 and 0.5 for the middle of a
// finish wall, where the punch of the wall being shot never reaches out to the next bullet.
struct LaneChange {
  float atZ;
  float toX;
};

struct LevelScript {
  const char* level;
  std::vector<LaneChange> lanes;
  std::set<std::string> wallsWalkedThrough;
};

const LevelScript kLevels[] = {
    {"Level6", {{0, 1.42f}, {111, -2.58f}, {208, -1.5f}}, {"DamageWall1"}},
    {"Level7", {{0, -2.58f}, {123, 1.42f}, {215, 0.5f}}, {"FireRangeWall1", "DamageWall1"}},
};

const LevelScript& ScriptOf(const std::string& level) {
  for (const LevelScript& script : kLevels)
    if (level == script.level) return script;
  ADD_FAILURE() << "no script for " << level;
  return kLevels[0];
}

// Sums of ball shares are rounded before they are compared: balls caught in another order add
// up in another order.
float Rounded(float value) { return std::round(value * 1000.0f) / 1000.0f; }

struct WallEnd {
  bool retired = false, locked = false;
  float value = 0;
  bool operator==(const WallEnd&) const = default;
};
struct CrateEnd {
  bool thrown = false;
  float value = 0;
  std::string collector;  // the one it was given
  bool reached = false;   // it is among the crates that collector gathered
  bool operator==(const CrateEnd&) const = default;
};
struct PipeEnd {
  float value = 0;
  int balls = 0, thrown = 0, caught = 0;
  bool operator==(const PipeEnd&) const = default;
};

// What a run did, in terms that must not depend on the frame rate.
struct Tally {
  std::map<std::string, WallEnd> walls;
  std::map<std::string, CrateEnd> crates;
  std::map<std::string, PipeEnd> pipes;
  std::vector<float> powers;  // the ammunition's power cycle at the end
  float damage = 0, fireRate = 0, fireRange = 0;
  int shootCount = 0;
  float evolveGain = 0;
  float wallet = 0;
  int moneyCollected = 0;
  int collectorEnter = 0, collectorExit = 0, finished = 0;
  int stoppedAtStep = -1;
  float highScore = 0;
  int highScoreChanges = 0;
  bool operator==(const Tally&) const = default;
};

void PrintTo(const Tally& t, std::ostream* out) {
  for (const auto& [name, w] : t.walls)
    *out << "\n"
         << name << ": " << (w.retired ? "retired" : "standing") << (w.locked ? " locked" : "")
         << " at " << w.value;
  for (const auto& [name, c] : t.crates)
    *out << "\n"
         << name << ": " << (c.thrown ? "thrown" : "kept") << " at " << c.value << ", "
         << (c.reached ? "reached " : "missed ") << c.collector;
  for (const auto& [name, p] : t.pipes)
    *out << "\n"
         << name << ": at " << p.value << ", " << p.thrown << " thrown and " << p.caught
         << " caught of " << p.balls;
  *out << "\npowers:";
  for (const float p : t.powers) *out << " " << p;
  *out << "\ndamage " << t.damage << ", fire rate " << t.fireRate << ", fire range " << t.fireRange
       << ", shoot count " << t.shootCount << ", evolve +" << t.evolveGain << "\nwallet "
       << t.wallet << " from " << t.moneyCollected << " pickups"
       << "\ncollector enter " << t.collectorEnter << ", exit " << t.collectorExit << ", finished "
       << t.finished << "\nstopped at step " << t.stoppedAtStep << ", high score " << t.highScore
       << " (changed " << t.highScoreChanges << " times)\n";
}

constexpr float kPixelsPerUnit = 270.0f / 7.0f;  // half the screen steers across the corridor

class LevelPlay {
 public:
  LevelPlay(const std::string& level, float fps) : dt_(1.0f / fps), script_(ScriptOf(level)) {
    EXPECT_TRUE(session.started);
    Engine::World& world = session.world;
    world.Scenes().LoadScene(level, Engine::LoadSceneMode::Additive);
    world.Step(dt_);
    for (const auto& object : world.Objects())
      if (object->Name() == "LevelRoot" && object->GetScene())
        root = object->GetComponent<LevelRoot>();
    if (!root) return;
    root->Load();
    finish = world.FindObjectOfType<Finish>();
    if (!finish) return;

    Listen("GameStarted", [this] { finish->UpdateSteps(); });
    Listen("Finished", [this] {
      ++tally_.finished;
      if (finishedAt < 0) finishedAt = seconds;
      root->OnFinished();
      session.PlayerInScene().UseFinishSpeed();
    });
    Listen("CollectorEnter", [this] { ++tally_.collectorEnter; });
    Listen("CollectorExit", [this] { ++tally_.collectorExit; });
    session.Channel("NextLevelLoaded").Raise();
    levelAtStart_ = session.PlayerInScene().GunLevel();
    session.Channel("GameStarted").Raise();
  }

  // Plays until the run has ended and three more seconds have passed (for the balls, crates and
  // coins still on their way), at most `limit` seconds.
  void Play(float limit) {
    Player& player = session.PlayerInScene();
    int afterEnd = RunSession::Frames(3, dt_);
    float highScore = finish->GetHighScore();
    for (int i = 0; i < RunSession::Frames(limit, dt_) && afterEnd > 0; ++i) {
      Steer(player);
      session.world.Step(dt_);
      seconds += dt_;
      if (!player.IsRunning()) --afterEnd;
      if (finish->GetHighScore() != highScore) ++tally_.highScoreChanges;
      highScore = finish->GetHighScore();
    }
  }

  Tally Take() {
    Tally t = tally_;
    for (const auto& ref : root->walls) {
      const Wall& wall = *ref;
      t.walls[wall.GetSceneObject().Name()] = {wall.collider && !wall.collider->Enabled(),
                                               wall.locked, wall.value};
    }
    for (const auto& ref : root->choices) {
      const BulletChoice& crate = *ref;
      CrateEnd end{crate.thrown, crate.Value(), "", false};
      if (const BulletCollector* collector = crate.collector.Get()) {
        end.collector = collector->GetSceneObject().Name();
        end.reached = std::any_of(collector->choices.begin(), collector->choices.end(),
                                  [&](const auto& c) { return c.Get() == &crate; });
      }
      t.crates[crate.GetSceneObject().Name()] = end;
    }
    for (const auto& ref : root->pipes) {
      const Pipe& pipe = *ref;
      PipeEnd end{pipe.value, static_cast<int>(pipe.objects.size()), 0, 0};
      for (size_t i = 0; i < pipe.objects.size(); ++i) {
        if (i < pipe.throwedObjects.size() && pipe.throwedObjects[i]) ++end.thrown;
        if (pipe.objects[i] && !pipe.objects[i]->GetSceneObject().ActiveSelf()) ++end.caught;
      }
      t.pipes[pipe.GetSceneObject().Name()] = end;
    }
    Player& player = session.PlayerInScene();
    t.powers = player.Powers();
    t.damage = session.Asset<FloatVariable>("damageValue").Value();
    t.fireRate = session.Asset<FloatVariable>("fireRateValue").Value();
    t.fireRange = session.Asset<FloatVariable>("fireRangeValue").Value();
    t.shootCount = session.Asset<IntVariable>("shootCountValue").Value();
    t.evolveGain = Rounded(player.GunLevel() - levelAtStart_);
    t.wallet = Framework::Utilities::Currency::Value();
    for (const Money* money : session.world.FindObjectsOfType<Money>(true))
      if (money->Collected()) ++t.moneyCollected;
    for (size_t i = 0; i < finish->steps.size(); ++i)
      if (finish->steps[i].Get() == finish->targetStep.Get()) t.stoppedAtStep = static_cast<int>(i);
    t.highScore = finish->GetHighScore();
    return t;
  }

  RunSession session;
  LevelRoot* root = nullptr;
  Finish* finish = nullptr;
  float seconds = 0;
  float finishedAt = -1;  // when the finished channel was first raised

 private:
  template <class F>
  void Listen(const char* channel, F reaction) {
    subscriptions_.push_back(session.Channel(channel).Subscribe(reaction));
  }
  void Steer(Player& player) {
    if (nextLane_ >= script_.lanes.size()) return;
    const LaneChange& change = script_.lanes[nextLane_];
    if (player.GetTransform().Position().z < change.atZ) return;
    const float pixels = (change.toX - session.SteeredRoot().LocalPosition().x) * kPixelsPerUnit;
    session.input.Drag(0, kScreenMiddle, kScreenMiddle + Engine::Vector2(pixels, 0),
                       RunSession::Frames(0.3f, dt_));
    ++nextLane_;
  }

  float dt_;
  const LevelScript& script_;
  size_t nextLane_ = 0;
  float levelAtStart_ = 0;
  Tally tally_;
  std::vector<Engine::Subscription> subscriptions_;
};

constexpr float kLongestRun = 90;

// The run at 60 frames a second, played once per level and program.
const Tally& ReferenceRun(const std::string& level) {
  static std::map<std::string, Tally> runs;
  auto found = runs.find(level);
  if (found != runs.end()) return found->second;
  LevelPlay play(level, 60);
  if (play.root && play.finish) play.Play(kLongestRun);
  return runs[level] = play.root && play.finish ? play.Take() : Tally{};
}

struct PlayCase {
  const char* level;
  float fps;
};
void PrintTo(const PlayCase& c, std::ostream* out) { *out << c.level << " at " << c.fps; }

class LevelAtFrameRate : public testing::TestWithParam<PlayCase> {};

TEST_P(LevelAtFrameRate, PlaysTheSameRunFromTheStartToTheFinishWall) {
  const std::string level = GetParam().level;
  // Played first: the game's single objects (the player, the pools) belong to one world at a time.
  const Tally& reference = ReferenceRun(level);
  LevelPlay play(level, GetParam().fps);
  ASSERT_NE(play.root, nullptr) << level << " has no root object with a LevelRoot";
  ASSERT_NE(play.finish, nullptr) << level << " has no finish";
  const LevelScript& script = ScriptOf(level);
  const GameConfigs& tuning = play.session.Configs();
  const float bulletValue = play.session.Upgrades().Bullet().GetValue();
  const float moneyAmount = tuning.MoneyValue() * play.session.Upgrades().Income().GetValue();
  const float rangeAtStart = play.session.Asset<FloatVariable>("fireRangeValue").Value();
  const float rateAtStart = play.session.Asset<FloatVariable>("fireRateValue").Value();
  const int shotsAtStart = play.session.Asset<IntVariable>("shootCountValue").Value();

  // The level as authored: two collectors, the first linked to the second.
  ASSERT_EQ(play.root->collectors.size(), 2u);
  EXPECT_EQ(play.root->collectors[0]->nextCollector.Get(), play.root->collectors[1].Get());
  EXPECT_GE(play.root->pipes.size(), 2u);
  EXPECT_GE(play.root->walls.size(), 2u);
  EXPECT_GE(play.root->choices.size(), 4u);

  play.Play(kLongestRun);
  Player& player = play.session.PlayerInScene();
  ASSERT_FALSE(player.IsRunning()) << "no finish wall stopped the run";
  EXPECT_GE(play.finishedAt, 30) << "a short level, but not that short";
  EXPECT_LE(play.finishedAt, 60) << "the finish line is reached within a minute";
  const Tally t = play.Take();

  // The walls walked through granted their value once; the others still stand.
  float damage = 0, fireRate = rateAtStart, fireRange = rangeAtStart;
  int shootCount = shotsAtStart;
  for (const auto& ref : play.root->walls) {
    const Wall& wall = *ref;
    const std::string& name = wall.GetSceneObject().Name();
    const WallEnd& end = t.walls.at(name);
    SCOPED_TRACE(name);
    EXPECT_EQ(end.retired, script.wallsWalkedThrough.count(name) == 1);
    if (!end.retired) continue;
    EXPECT_FALSE(end.locked) << "a wall walked through while locked grants nothing";
    const float value = std::max(0.0f, end.value);
    switch (wall.type) {
      case WallType::Damage:
        damage += std::trunc(value * tuning.WallDamageMin());
        break;
      case WallType::FireRate:
        fireRate += value * tuning.WallFireRateMin();
        break;
      case WallType::FireRange:
        fireRange += value * tuning.WallFireRangeMin();
        break;
      case WallType::DoubleShoot:
        shootCount += 1;
        break;
      case WallType::TripleShoot:
        shootCount += 2;
        break;
    }
  }
  EXPECT_FLOAT_EQ(t.damage, damage);
  EXPECT_FLOAT_EQ(t.fireRate, fireRate);
  EXPECT_FLOAT_EQ(t.fireRange, fireRange);
  EXPECT_EQ(t.shootCount, shootCount);

  // Every crate went into the side pipe and on to its collector; the collectors added their
  // crates' values, in order of arrival, after the bullet upgrade's own.
  std::vector<float> powers{bulletValue};
  for (const auto& collector : play.root->collectors)
    for (const auto& crate : collector->choices) powers.push_back(crate->Value());
  EXPECT_EQ(t.powers, powers);
  EXPECT_EQ(t.powers.size(), 1 + t.crates.size());
  for (const auto& [name, crate] : t.crates) {
    EXPECT_TRUE(crate.thrown) << name;
    EXPECT_FALSE(crate.collector.empty()) << name << " lies beyond the last collector";
    EXPECT_TRUE(crate.reached) << name << " never reached " << crate.collector;
  }
  EXPECT_EQ(t.collectorEnter, 2);
  EXPECT_EQ(t.collectorExit, 2) << "a collector kept the runner";

  // Every pipe was filled, and all its balls reached the evolve bar.
  float capacity = 0;
  for (const auto& ref : play.root->pipes) capacity += ref->startValue;
  for (const auto& [name, pipe] : t.pipes) {
    EXPECT_FLOAT_EQ(pipe.value, 0) << name;
    EXPECT_EQ(pipe.thrown, pipe.balls) << name;
    EXPECT_EQ(pipe.caught, pipe.balls) << name;
  }
  EXPECT_FLOAT_EQ(t.evolveGain, Rounded(capacity));

  // The level's own pickups and those of the finish walls shot open in the runner's lane.
  int onTheRoad = 0;
  for (const Money* pickup : play.session.world.FindObjectsOfType<Money>(true)) {
    if (pickup->GetTransform().Parent() != &play.root->GetTransform()) continue;
    ++onTheRoad;
    EXPECT_TRUE(pickup->Collected()) << pickup->GetSceneObject().Name();
  }
  EXPECT_GE(onTheRoad, 2);
  EXPECT_GT(t.moneyCollected, 2);
  EXPECT_FLOAT_EQ(t.wallet, moneyAmount * static_cast<float>(t.moneyCollected));

  // The line was crossed once, the track hidden, and the first wall touched ended the run in
  // front of it with its distance stored as the high score, once.
  EXPECT_EQ(t.finished, 1);
  const auto hidden = [](const auto& elements) {
    return std::none_of(elements.begin(), elements.end(),
                        [](const auto& ref) { return ref->GetSceneObject().ActiveSelf(); });
  };
  // (No crate is left by then: every one flew into the gun.)
  EXPECT_TRUE(hidden(play.root->pipes) && hidden(play.root->walls) && hidden(play.root->collectors))
      << "the track is still out after the finish line";
  ASSERT_GE(t.stoppedAtStep, 0);
  const FinishStep& reached = *play.finish->steps[static_cast<size_t>(t.stoppedAtStep)];
  const float runnerZ = player.GetTransform().Position().z;
  EXPECT_LT(runnerZ, reached.GetTransform().Position().z);
  EXPECT_GT(runnerZ, reached.GetTransform().Position().z - 2);
  EXPECT_FLOAT_EQ(t.highScore, reached.Position() - 3);
  EXPECT_EQ(t.highScoreChanges, 1);

  EXPECT_EQ(t, reference) << "the run at 60 frames a second went otherwise";
}

std::string CaseName(const testing::TestParamInfo<PlayCase>& info) {
  return Tests::CaseIdentifier(std::string(info.param.level) + " fps " +
                               std::to_string(static_cast<int>(info.param.fps)));
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelAtFrameRate,
                         testing::Values(PlayCase{"Level6", 20}, PlayCase{"Level6", 30},
                                         PlayCase{"Level6", 60}, PlayCase{"Level6", 120},
                                         PlayCase{"Level7", 20}, PlayCase{"Level7", 30},
                                         PlayCase{"Level7", 60}, PlayCase{"Level7", 120}),
                         CaseName);

}  // namespace
}  // namespace GameAssets::Scripts::Testing
