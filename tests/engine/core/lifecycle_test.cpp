#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/data/type_builder.h"

namespace {
using namespace Engine;

// Records every lifecycle call with the object's name, so tests can compare whole sequences.
std::vector<std::string>* g_calls = nullptr;

class Recorder : public Component {
 public:
  static constexpr const char* kTypeName = "Recorder";
  template <class B>
  static void Reflect(B& b) {
    b.Field("label", &Recorder::label);
  }
  std::string label = "r";
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override { Log("Update"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }

 private:
  void Log(const char* what) {
    if (g_calls) g_calls->push_back(label + ":" + what);
  }
};

class NoUpdate : public Component {};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls = &calls; }
  void TearDown() override { g_calls = nullptr; }
  Recorder* Add(SceneObject& o, std::string label) {
    auto* r = o.AddComponent<Recorder>();
    r->label = std::move(label);
    return r;
  }
  std::vector<std::string> calls;
  World world;
};

TEST_F(LifecycleTest, AwakeEnableStartUpdateInFrameOrder) {
  SceneObject& o = world.CreateObject("o");
  auto* r = o.AddComponent<Recorder>();
  // Awake and OnEnable run inside AddComponent, with the default label.
  EXPECT_EQ(calls, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
  r->label = "a";
  calls.clear();
  world.Step(0.016f);
  world.Step(0.016f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:Start", "a:Update", "a:Update"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
  SceneObject& o = world.CreateObject("o");
  o.SetActive(false);
  Add(o, "a");
  world.Step(0.016f);
  EXPECT_TRUE(calls.empty());
  o.SetActive(true);
  o.SetActive(false);
  o.SetActive(true);
  world.Step(0.016f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:OnDisable", "a:OnEnable",
                                             "a:Start", "a:Update"}));
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildrenAndActiveInHierarchy) {
  SceneObject& parent = world.CreateObject("p");
  SceneObject& child = world.CreateObject("c", &parent.GetTransform());
  Add(child, "c");
  calls.clear();
  parent.SetActive(false);
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_EQ(calls, (std::vector<std::string>{"c:OnDisable"}));
  world.Step(0.016f);
  EXPECT_EQ(calls.size(), 1u) << "no Start or Update while the parent is inactive";
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  SceneObject& o = world.CreateObject("o");
  Add(o, "a");
  Ref<SceneObject> ref(o);
  world.Step(0.016f);
  calls.clear();
  world.Destroy(&o);
  EXPECT_TRUE(ref) << "still usable until the flush";
  world.Step(0.016f);  // Destroy was asked before this frame's flush: Update still runs once
  EXPECT_FALSE(ref);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:Update", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyTakesChildrenChildrenFirst) {
  SceneObject& p = world.CreateObject("p");
  SceneObject& c = world.CreateObject("c", &p.GetTransform());
  Add(p, "p");
  Add(c, "c");
  Ref<SceneObject> child(c);
  world.Step(0.016f);
  calls.clear();
  world.Destroy(&p);
  world.Step(0.0f);
  EXPECT_FALSE(child);
  EXPECT_EQ(calls, (std::vector<std::string>{"p:Update", "c:Update", "p:OnDisable", "c:OnDisable",
                                             "c:OnDestroy", "p:OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
  SceneObject& o = world.CreateObject("o");
  auto* r = Add(o, "a");
  Ref<Recorder> ref(r);
  world.Destroy(r);
  world.Step(0.016f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
  world.Step(0.016f);  // no call into the freed component
}

// An object that destroys another one — and itself — from its Update.
class Destroyer : public Component {
 public:
  Ref<SceneObject> victim;
  int updates = 0;
  void Update() override {
    ++updates;
    GetSceneObject().GetWorld().Destroy(victim.Get());
    GetSceneObject().GetWorld().Destroy(&GetSceneObject());
    GetSceneObject().GetWorld().CreateObject("spawned").AddComponent<NoUpdate>();
  }
};

TEST_F(LifecycleTest, DestroyAndSpawnDuringUpdateAreSafe) {
  SceneObject& a = world.CreateObject("a");
  SceneObject& b = world.CreateObject("b");
  auto* d = a.AddComponent<Destroyer>();
  d->victim = &b;
  auto* vr = Add(b, "b");
  (void)vr;
  Ref<SceneObject> victim(b);
  Ref<Destroyer> destroyer(d);
  world.Step(0.016f);  // Start, then the Update that destroys both and spawns one
  world.Step(0.016f);
  EXPECT_FALSE(victim);
  EXPECT_FALSE(destroyer);
  ASSERT_EQ(world.Objects().size(), 1u) << "only the one spawned object is left";
  EXPECT_EQ(world.Objects()[0]->Name(), "spawned");
}

TEST_F(LifecycleTest, OnlyComponentsThatOverrideUpdateAreScheduled) {
  EXPECT_TRUE(TypeOf<Recorder>().hasUpdate);
  EXPECT_FALSE(TypeOf<NoUpdate>().hasUpdate);
  EXPECT_FALSE(TypeOf<Transform>().hasUpdate);
}

TEST_F(LifecycleTest, DisablingAComponentStopsUpdateAndCallsOnDisable) {
  SceneObject& o = world.CreateObject("o");
  auto* r = Add(o, "a");
  world.Step(0.016f);
  calls.clear();
  r->SetEnabled(false);
  world.Step(0.016f);
  r->SetEnabled(true);
  world.Step(0.016f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:OnDisable", "a:OnEnable", "a:Update"}));
}

TEST_F(LifecycleTest, WorldShutdownDestroysEverything) {
  const uint32_t before = Object::LiveCount();
  {
    World w;
    std::vector<std::string> local;
    SceneObject& o = w.CreateObject("o");
    Add(o, "a");
    w.CreateObject("child", &o.GetTransform());
    calls.clear();
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"a:OnDisable", "a:OnDestroy"}));
  EXPECT_EQ(Object::LiveCount(), before);
}

// A ref made early still finds its object after the object table has grown many times over,
// and reads empty once the object goes, whatever the table did in between.
TEST(ObjectTable, RefsResolveAcrossTableGrowthAndEmptyAfterDestroy) {
  World w;
  SceneObject& first = w.CreateObject("first");
  const Ref<SceneObject> early(&first);
  std::vector<Ref<SceneObject>> later;
  for (int i = 0; i < 5000; ++i) later.emplace_back(&w.CreateObject("more"));
  EXPECT_EQ(early.Get(), &first);
  for (const Ref<SceneObject>& r : later) ASSERT_NE(r.Get(), nullptr);
  w.Destroy(&first);
  w.Step(0.016f);
  EXPECT_EQ(early.Get(), nullptr);
  // A made-up id past the end of the table and the null id resolve to nothing.
  EXPECT_EQ(Object::Resolve(ObjectId{later.back().Id().index + 100000, 1}), nullptr);
  EXPECT_EQ(Object::Resolve(ObjectId{}), nullptr);
}

// Many objects destroyed in one frame leave the world's lists closed up: the survivors keep their
// creation order for updates and look-ups, and each can still be destroyed on its own later.
TEST_F(LifecycleTest, BatchDestroyKeepsSurvivorsInOrderAndDestroyableLater) {
  constexpr int kCount = 12;
  std::vector<SceneObject*> objects;
  for (int i = 0; i < kCount; ++i) {
    SceneObject& o = world.CreateObject(std::string("o").append(std::to_string(i)));
    Add(o, std::to_string(i));
    objects.push_back(&o);
  }
  world.Step(0.016f);
  for (int i = 0; i < kCount; i += 3) world.Destroy(objects[static_cast<std::size_t>(i)]);
  world.Destroy(objects[4]->GetComponent<Recorder>());  // a component alone, in the same frame
  world.Step(0.016f);

  calls.clear();
  world.Step(0.016f);
  EXPECT_EQ(calls, (std::vector<std::string>{"1:Update", "2:Update", "5:Update", "7:Update",
                                             "8:Update", "10:Update", "11:Update"}));
  std::vector<std::string> found;
  for (const Recorder* r : world.FindObjectsOfType<Recorder>()) found.push_back(r->label);
  EXPECT_EQ(found, (std::vector<std::string>{"1", "2", "5", "7", "8", "10", "11"}));

  // Destroyed after the lists were closed up: each takes out itself and nothing else.
  world.Destroy(objects[10]);
  world.Destroy(objects[2]->GetComponent<Recorder>());
  world.Step(0.016f);
  calls.clear();
  world.Step(0.016f);
  EXPECT_EQ(calls, (std::vector<std::string>{"1:Update", "5:Update", "7:Update", "8:Update",
                                             "11:Update"}));
  EXPECT_EQ(world.Objects().size(), static_cast<std::size_t>(kCount - 5));
}

}  // namespace
