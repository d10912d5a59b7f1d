/*
 * Checks how a Singleton component claims its slot, gives way as a duplicate, is found or created
 * on demand, and outlives a scene load. One subclass keeps the inherited wake-up and counts its
 * created events; the other wakes without claiming, which forces Instance to search. The fixture
 * gives each test a fresh world and log capture, and the captured entries tell which path Instance
 * took.
 */
#include "framework/variables/singleton.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/type_builder.h"

namespace {
using Framework::Utilities::Singleton;

class Manager : public Singleton<Manager> {
 public:
  static constexpr const char* kTypeName = "Manager";
  static constexpr const char* kFullTypeName = "Tests::Manager";
  static void SetQuitting(bool quitting) { applicationIsQuitting = quitting; }
  bool DestroyedAsDuplicate() const { return m_IsDestroyed; }
  // Counted per component, so a duplicate that wrongly ran its created event shows up on its own
  // counter.
  int createdEvents = 0;

 protected:
  void OnCreatedEvent() override { ++createdEvents; }
};

// Never claims the slot when it wakes, so Instance has to go looking for it.
class LazyManager : public Singleton<LazyManager> {
 public:
  static constexpr const char* kTypeName = "LazyManager";
  static constexpr const char* kFullTypeName = "Tests::LazyManager";
  void Awake() override {}
};

class SingletonTest : public ::testing::Test {
 protected:
  // The flag is static and outlives the fixture, so leaving it set would make Instance return null
  // in later tests.
  void TearDown() override { Manager::SetQuitting(false); }
  Engine::World world;
  // Constructed after the world, so the exact entry counts below leave out anything logged while
  // the world was being built.
  Engine::ScopedLogCapture logs;
};

TEST_F(SingletonTest, FirstCreatedStaysAndTheDuplicateDestroysItsObjectWithoutCreatedEvent) {
  Engine::SceneObject& first = world.CreateObject("first");
  Engine::SceneObject& second = world.CreateObject("second");
  Engine::SceneObject& child = world.CreateObject("child of second", &second.GetTransform());
  auto* a = first.AddComponent<Manager>();
  auto* b = second.AddComponent<Manager>();
  // Taken while both objects are alive: a Ref turns false once its target is gone, whereas the
  // plain references must not be used after the step.
  const Engine::Ref<Engine::SceneObject> secondRef(second), childRef(child);

  EXPECT_EQ(Manager::Instance(), a);
  EXPECT_EQ(a->createdEvents, 1);
  EXPECT_EQ(b->createdEvents, 0);
  EXPECT_TRUE(b->DestroyedAsDuplicate());
  world.Step(1 / 60.f);
  EXPECT_FALSE(secondRef) << "the duplicate's whole object goes";
  EXPECT_FALSE(childRef);
  EXPECT_EQ(Manager::Instance(), a);
}

TEST_F(SingletonTest, InstanceWithNoneAnywhereCreatesANamedObjectOnce) {
  EXPECT_TRUE(Manager::IsInstanceNull());
  Manager* made = Manager::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetSceneObject().Name(), "[Singleton] Tests::Manager");
  EXPECT_EQ(made->createdEvents, 1);
  ASSERT_EQ(logs.Entries().size(), 1u);
  EXPECT_EQ(logs.Entries()[0].level, Engine::LogLevel::Info);
  EXPECT_EQ(logs.Entries()[0].text,
            "[Singleton] An instance of 'Tests::Manager' was created: [Singleton] Tests::Manager "
            "(SceneObject)");

  EXPECT_EQ(Manager::Instance(), made);
  EXPECT_EQ(logs.Entries().size(), 1u) << "a live instance is returned without a search";
  EXPECT_FALSE(Manager::IsInstanceNull());

  // Destroying the object from outside must empty the slot as well, or Instance would hand out a
  // dead pointer; made is not touched after this.
  world.Destroy(&made->GetSceneObject());
  world.Step(1 / 60.f);
  EXPECT_TRUE(Manager::IsInstanceNull());
}

TEST_F(SingletonTest, InstanceFindsAnActiveComponentThatDidNotClaimTheSlot) {
  auto* boss = world.CreateObject("boss").AddComponent<LazyManager>();
  EXPECT_EQ(LazyManager::Instance(), boss);
  ASSERT_EQ(logs.Entries().size(), 1u);
  EXPECT_EQ(logs.Entries()[0].text, "[Singleton] Found instance of 'Tests::LazyManager': boss");
  // Still one object, so the search result was used and no "[Singleton]" object was created beside
  // it.
  EXPECT_EQ(world.Objects().size(), 1u);
}

TEST_F(SingletonTest, WhileQuittingInstanceWarnsAndCreatesNothing) {
  Manager::SetQuitting(true);
  EXPECT_EQ(Manager::Instance(), nullptr);
  EXPECT_TRUE(world.Objects().empty());
  ASSERT_EQ(logs.Entries().size(), 1u);
  EXPECT_EQ(logs.Entries()[0].level, Engine::LogLevel::Warning);
  EXPECT_EQ(logs.Entries()[0].text,
            "[Singleton] IsQuitting Instance 'Tests::Manager' is null, returning.");
}

TEST_F(SingletonTest, KeptInstanceUnderAParentBecomesARootAndSurvivesSceneLoads) {
  world.Scenes().RegisterSceneBuilder("Game", [](Engine::World& w, Engine::Scene&) {
    w.CreateObject("level content");
    return true;
  });
  Engine::SceneObject& rig = world.CreateObject("rig");
  rig.GetTransform().SetPosition({5, 0, 0});
  Engine::SceneObject& holder = world.CreateObject("holder", &rig.GetTransform());
  holder.GetTransform().SetLocalPosition({1, 0, 0});
  // Inactive while the component is added, so KeepAcrossScenes is already set when SetActive(true)
  // wakes it.
  holder.SetActive(false);
  holder.AddComponent<Manager>()->KeepAcrossScenes = true;
  holder.SetActive(true);

  EXPECT_EQ(holder.GetTransform().Parent(), nullptr);
  // The rig at x 5 plus the local offset 1 gives 6; detaching without converting the position
  // would leave the holder at 1.
  EXPECT_EQ(holder.GetTransform().Position(), Engine::Vector3(6, 0, 0)) << "keeps its place";
  EXPECT_EQ(holder.GetScene(), &world.Scenes().KeepAliveScene());
  EXPECT_NE(rig.GetScene(), &world.Scenes().KeepAliveScene()) << "the old parent stays behind";

  const Engine::Ref<Engine::SceneObject> rigRef(rig), holderRef(holder);
  world.Scenes().LoadScene("Game");
  world.Step(1 / 60.f);
  EXPECT_FALSE(rigRef);
  EXPECT_TRUE(holderRef);
  EXPECT_EQ(Manager::Instance(), holder.GetComponent<Manager>());
}

}  // namespace
