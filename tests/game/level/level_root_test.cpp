// The level root on a level built from the shipped prefabs: crates and collectors put in road
// order whatever order the scene lists them in, each crate handed to the first collector strictly
// beyond it, the collectors chained with only the first one armed, walls and pipes set up, and
// everything it found hidden at the finish.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "game/bullet_choice.h"
#include "game/bullet_collector.h"
#include "game/finish.h"
#include "game/level/level_root.h"
#include "game/pipe.h"
#include "game/wall.h"
#include "game/support/road_session.h"

namespace GameAssets::Scripts::Testing {
namespace {

using CasualTools::LevelSystem::LevelRoot;

// Composes small road scenes as JSON text, loads them into a session and leaves the call to Load()
// to each test, so a test can prepare the level or add a listener before anything is linked.
// Child() writes one prefab instance at x and y zero, Level() wraps such strings in a root object
// with optional siblings, and Build() loads the text, steps the world once and returns the root.
// Elements are then looked up by name in the same session, so names within one level must differ.
// Names enter the text unescaped, so a quote or backslash in one would break the JSON.
std::string Child(const std::string& prefab, const std::string& name, float z, bool active = true) {
  return "{\"prefab\": \"" + prefab + "\", \"name\": \"" + name +
         "\", \"active\": " + (active ? "true" : "false") +
         ", \"transform\": {\"position\": [0, 0, " + std::to_string(z) + "]}}";
}

// A level root whose children are `children`, plus `outside` as further root objects.
std::string Level(const std::vector<std::string>& children,
                  const std::vector<std::string>& outside = {}) {
  std::string objects = R"([{"name": "LevelRoot", "components": [{"type": "LevelRoot"}], )";
  objects += "\"children\": [";
  // The comma goes in front of each child but the first, so an empty list still gives a valid
  // empty array.
  for (std::size_t i = 0; i < children.size(); ++i) objects += (i ? ", " : "") + children[i];
  objects += "]}";
  // No first-element check is needed here, because the root object always precedes these.
  for (const std::string& object : outside) objects += ", " + object;
  return objects + "]";
}

class LevelRootTest : public ::testing::Test {
 protected:
  LevelRoot& Build(const std::vector<std::string>& children,
                   const std::vector<std::string>& outside = {}) {
    // gtest's ASSERT macros need a function that returns void, so the helpers that return a
    // reference report with EXPECT.
    EXPECT_TRUE(session.BuildRoad(Level(children, outside)));
    session.world.Step(session.Dt());
    Engine::SceneObject* root = session.Find("LevelRoot");
    EXPECT_NE(root, nullptr);
    return *root->GetComponent<LevelRoot>();
  }
  template <class T>
  T& Named(const std::string& name) {
    Engine::SceneObject* object = session.Find(name);
    EXPECT_NE(object, nullptr) << name;
    return *object->GetComponent<T>();
  }

  // gtest creates a new fixture for each test, so no level carries over from one test to the next.
  RoadSession session;
};

struct CrateCase {
  const char* crate;
  const char* collector;  // "" when the crate is beyond the last collector
};

// Two crates share their z with a collector, which separates "strictly beyond" from "at or
// beyond": the crate at 50 skips Collector50 and gets Collector100, and the one at 100 gets none.
TEST_F(LevelRootTest, EachCrateGoesToTheFirstCollectorStrictlyBeyondIt) {
  // Listed out of road order on purpose: the root sorts by z.
  LevelRoot& root = Build({
      Child("BulletChoice", "Crate120", 120),
      Child("BulletCollector", "Collector100", 100),
      Child("BulletChoice", "Crate60", 60),
      Child("BulletChoice", "Crate50", 50),
      Child("BulletCollector", "Collector50", 50),
      Child("BulletChoice", "Crate100", 100),
      Child("BulletChoice", "Crate10", 10),
  });
  root.Load();

  const CrateCase cases[] = {
      {"Crate10", "Collector50"},
      {"Crate50", "Collector100"},
      {"Crate60", "Collector100"},
      {"Crate100", ""},
      {"Crate120", ""},
  };
  for (const CrateCase& c : cases) {
    SCOPED_TRACE(c.crate);
    const BulletCollector* given = Named<BulletChoice>(c.crate).collector.Get();
    // Tests the first character: an empty string starts with its terminating zero and so selects
    // the nullptr branch.
    if (*c.collector)
      EXPECT_EQ(given, &Named<BulletCollector>(c.collector));
    else
      EXPECT_EQ(given, nullptr);
  }

  ASSERT_EQ(root.collectors.size(), 2u);
  BulletCollector& first = Named<BulletCollector>("Collector50");
  BulletCollector& second = Named<BulletCollector>("Collector100");
  EXPECT_EQ(root.collectors[0].Get(), &first);
  EXPECT_EQ(root.collectors[1].Get(), &second);
  EXPECT_EQ(first.nextCollector.Get(), &second);
  EXPECT_EQ(second.nextCollector.Get(), nullptr);
  EXPECT_TRUE(first.disposable.IsActive()) << "the first collector watches for the runner";
  EXPECT_FALSE(second.disposable.IsActive()) << "only the first collector is armed at load";
  // Crates without a collector are listed too: three have one here, two do not.
  EXPECT_EQ(root.choices.size(), 5u);
}

TEST_F(LevelRootTest, WithoutCollectorsNoCrateIsGivenOne) {
  LevelRoot& root =
      Build({Child("BulletChoice", "CrateA", 10), Child("BulletChoice", "CrateB", 20)});
  root.Load();
  EXPECT_EQ(Named<BulletChoice>("CrateA").collector.Get(), nullptr);
  EXPECT_EQ(Named<BulletChoice>("CrateB").collector.Get(), nullptr);
  EXPECT_TRUE(root.collectors.empty());
  EXPECT_EQ(root.choices.size(), 2u);
}

TEST_F(LevelRootTest, WallsAndPipesOfEveryLoadedSceneAreSetUp) {
  // One wall and one pipe outside the root: the root sets up those of every loaded scene.
  LevelRoot& root = Build({Child("Wall", "WallIn", 20), Child("Pipe", "PipeIn", 40)},
                          {Child("Wall", "WallOut", 30), Child("Pipe", "PipeOut", 50)});
  root.Load();
  EXPECT_EQ(root.walls.size(), 2u);
  EXPECT_EQ(root.pipes.size(), 2u);
  for (const char* name : {"WallIn", "WallOut"}) {
    const Wall& wall = Named<Wall>(name);
    EXPECT_EQ(wall.usedPlanks.size(), wall.planks.size()) << name << " was not set up";
  }
  for (const char* name : {"PipeIn", "PipeOut"}) {
    const Pipe& pipe = Named<Pipe>(name);
    EXPECT_EQ(pipe.length, static_cast<int>(pipe.objects.size())) << name << " was not set up";
    // Rules out an empty pipe, for which the equality above would hold as 0 == 0 without any
    // setup.
    EXPECT_GT(pipe.length, 0) << name;
  }
}

// The inactive crate stands at 10, before the collector at 40, so position alone would have earned
// it that collector. Of the active ones, one has a collector and one lies beyond it, to show that
// hiding does not depend on the link.
TEST_F(LevelRootTest, InactiveCrateIsLeftOutAndEverythingFoundIsHiddenAtTheFinish) {
  LevelRoot& root = Build({
      Child("BulletChoice", "Sleeping", 10, false),
      Child("BulletChoice", "Given", 20),
      Child("BulletCollector", "Collector", 40),
      Child("BulletChoice", "Beyond", 60),
      Child("Wall", "TheWall", 30),
      Child("Pipe", "ThePipe", 50),
  });
  root.Load();
  EXPECT_EQ(Named<BulletChoice>("Sleeping").collector.Get(), nullptr);
  EXPECT_EQ(root.choices.size(), 2u) << "the inactive crate is not listed";

  root.OnFinished();
  // The inactive crate is not in this list, since it was hidden from the start and would prove
  // nothing.
  for (const char* name : {"Given", "Collector", "Beyond", "TheWall", "ThePipe"})
    EXPECT_FALSE(session.Find(name)->ActiveSelf()) << name << " is still shown";
  EXPECT_TRUE(session.Find("LevelRoot")->ActiveSelf()) << "the root itself stays";
}

// Play() is called directly, in road order, so no runner has to travel to the collectors.
TEST_F(LevelRootTest, LastCollectorArmsTheFinishLineWhenDone) {
  LevelRoot& root =
      Build({Child("BulletCollector", "First", 40), Child("BulletCollector", "Last", 80),
             Child("Finish", "TheFinish", 120)});
  root.Load();
  const Finish& finish = Named<Finish>("TheFinish");
  Named<BulletCollector>("First").Play();
  EXPECT_FALSE(finish.watchingLine) << "armed before the last collector";
  Named<BulletCollector>("Last").Play();
  EXPECT_TRUE(finish.watchingLine);
}

TEST_F(LevelRootTest, LoadedCallbackRunsAfterTheElementsAreLinked) {
  LevelRoot& root =
      Build({Child("BulletChoice", "Crate", 10), Child("BulletCollector", "Collector", 40)});
  const BulletChoice& crate = Named<BulletChoice>("Crate");
  bool linkedWhenCalled = false;
  int calls = 0;
  // The link is read inside the callback, because a check after Load() would also pass if the
  // callback had run too early. The listener has to be added before Load() to be called by it.
  root.onLoaded.AddListener([&] {
    ++calls;
    linkedWhenCalled = crate.collector.Get() != nullptr;
  });
  root.Load();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(linkedWhenCalled);
}

}  // namespace
}  // namespace GameAssets::Scripts::Testing
