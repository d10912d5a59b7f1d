/*
 * Checks loading, reloading and unloading of scenes, and type look-ups that skip inactive objects.
 * The fixture installs a build list and one scene source that gives each scene a root object with
 * a Marker, so tests can count roots by name and wakes through Marker::awakes. Scene requests take
 * effect during a later World::Step, so the scene tests ask, step, and only then look at the
 * result.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/type_builder.h"

namespace {
using namespace Engine;

class Marker : public Component {
 public:
  static inline int awakes = 0;
  void Awake() override { ++awakes; }
};

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The counter is static and would otherwise carry over from the test before.
    Marker::awakes = 0;
    world.Scenes().SetBuildList({"Game", "Level1", "Level2"});
    world.Scenes().SetSceneSource([](World& w, Scene& s) {
      // The root is created before the result is returned, so Level2 fails with an object already
      // in the world that has to be removed again.
      w.CreateObject(s.Name() + "-root").AddComponent<Marker>();
      return s.Name() != "Level2";  // Level2 stands for a scene that fails to build
    });
  }
  int Count(std::string_view name) {
    int n = 0;
    for (const auto& o : world.Objects()) n += o->Name() == name ? 1 : 0;
    return n;
  }
  World world;
};

TEST_F(SceneManagerTest, AdditiveLoadCompletesOnTheNextFrameWithItsCallback) {
  world.Scenes().LoadScene("Game");
  world.Step(0.016f);
  Scene* loaded = nullptr;
  uint64_t loadedInFrame = 0;
  auto op = world.Scenes().LoadScene("Level1", LoadSceneMode::Additive, [&](Scene* s) {
    loaded = s;
    loadedInFrame = world.GetTime().frameCount;
  });
  EXPECT_FALSE(op->Done()) << "never inside the call that asked";
  const uint64_t askedIn = world.GetTime().frameCount;
  world.Step(0.016f);
  ASSERT_NE(loaded, nullptr);
  // The count read between steps belongs to the last frame that ran, so a load done in the very
  // next step reports one more.
  EXPECT_EQ(loadedInFrame, askedIn + 1);
  EXPECT_TRUE(op->Done());
  EXPECT_EQ(loaded->Name(), "Level1");
  EXPECT_EQ(loaded->BuildIndex(), 1);
  EXPECT_EQ(world.Scenes().LoadedSceneCount(), 2);
  EXPECT_EQ(world.Scenes().ActiveScene()->Name(), "Game")
      << "an additive load keeps the active scene";
  // One wake for Game's root and one for Level1's.
  EXPECT_EQ(Marker::awakes, 2);
}

TEST_F(SceneManagerTest, ReloadingTheMainSceneUnloadsLevelsAndKeepsSurvivors) {
  world.Scenes().LoadScene("Game");
  world.Step(0.016f);
  world.Scenes().LoadScene("Level1", LoadSceneMode::Additive);
  world.Step(0.016f);
  SceneObject& survivor = world.CreateObject("survivor");
  world.Scenes().KeepAcrossLoads(survivor);
  Ref<SceneObject> keep(survivor);
  // Without a mode the load replaces what is there: both Game and Level1 go and a new Game is
  // built. A count of two for Game-root would mean the old root was left behind.
  world.Scenes().LoadScene("Game");
  world.Step(0.016f);
  EXPECT_EQ(Count("Level1-root"), 0);
  EXPECT_EQ(Count("Game-root"), 1) << "a fresh copy, the old one unloaded";
  EXPECT_TRUE(keep);
  EXPECT_EQ(world.Scenes().LoadedSceneCount(), 1);
}

TEST_F(SceneManagerTest, UnknownOrBrokenSceneFailsWithAnErrorAndLeavesTheRest) {
  world.Scenes().LoadScene("Game");
  world.Step(0.016f);
  ScopedLogCapture log;
  int failures = 0;
  // A failed load still calls back, with a null scene. The unlisted name and the builder that
  // returns false each add one, which makes two failures.
  world.Scenes().LoadScene("Nowhere", LoadSceneMode::Additive,
                           [&](Scene* s) { failures += s ? 0 : 1; });
  auto broken = world.Scenes().LoadScene("Level2", LoadSceneMode::Additive,
                                         [&](Scene* s) { failures += s ? 0 : 1; });
  world.Step(0.016f);
  EXPECT_EQ(failures, 2);
  EXPECT_TRUE(broken->Failed());
  EXPECT_EQ(Count("Level2-root"), 0) << "a half-built scene is removed again";
  EXPECT_EQ(Count("Game-root"), 1);
  EXPECT_TRUE(log.Contains("Nowhere"));
}

TEST_F(SceneManagerTest, UnloadRemovesOnlyThatScene) {
  world.Scenes().LoadScene("Game");
  world.Step(0.016f);
  Scene* level = nullptr;
  world.Scenes().LoadScene("Level1", LoadSceneMode::Additive, [&](Scene* s) { level = s; });
  world.Step(0.016f);
  ASSERT_NE(level, nullptr);
  bool done = false;
  world.Scenes().UnloadScene(*level, [&] { done = true; });
  world.Step(0.016f);
  EXPECT_TRUE(done);
  EXPECT_EQ(Count("Level1-root"), 0);
  EXPECT_EQ(Count("Game-root"), 1);
}

TEST_F(SceneManagerTest, FindObjectOfTypeSkipsInactiveUnlessAsked) {
  SceneObject& a = world.CreateObject("a");
  a.AddComponent<Marker>();
  a.SetActive(false);
  EXPECT_EQ(world.FindObjectOfType<Marker>(), nullptr);
  EXPECT_NE(world.FindObjectOfType<Marker>(true), nullptr);
  SceneObject& b = world.CreateObject("b");
  auto* m = b.AddComponent<Marker>();
  // The Marker on a was added earlier but is inactive, so the default look-up passes over it and
  // finds the one on b; passing true counts both.
  EXPECT_EQ(world.FindObjectOfType<Marker>(), m);
  EXPECT_EQ(world.FindObjectsOfType<Marker>(true).size(), 2u);
}

}  // namespace
