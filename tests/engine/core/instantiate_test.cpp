/*
 * Checks what World::Instantiate carries into a copy, and what a Ref yields after its target is
 * destroyed. Linker supplies the cases: a plain value, refs into and out of the copied tree, and
 * members left out of Reflect. The copy tests set up an original, instantiate it and inspect the
 * result, using the value captured in Awake to tell whether the fields were filled in by then.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/data/type_builder.h"

namespace {
using namespace Engine;

class Linker : public Component {
 public:
  static constexpr const char* kTypeName = "Linker";
  template <class B>
  static void Reflect(B& b) {
    b.Field("speed", &Linker::speed);
    b.Field("target", &Linker::target);
    b.Field("outside", &Linker::outside);
    b.Field("targets", &Linker::targets);
  }
  float speed = 1;
  Ref<Transform> target;
  Ref<SceneObject> outside;
  std::vector<Ref<Linker>> targets;
  int notSerialised = 0;
  // Stays -1 until Awake runs; after that it holds the speed Awake saw, which would be the default
  // 1 if a copy woke before its fields were set.
  int awakeSawSpeed = -1;
  void Awake() override { awakeSawSpeed = static_cast<int>(speed); }
};

TEST(Instantiate, CopiesTheTreeAndPointsInnerRefsIntoTheCopy) {
  World world;
  SceneObject& elsewhere = world.CreateObject("elsewhere");
  SceneObject& root = world.CreateObject("root");
  SceneObject& child = world.CreateObject("child", &root.GetTransform());
  root.SetTag("Player");
  root.SetLayer(3);
  child.GetTransform().SetLocalPosition({1, 2, 3});
  auto* link = root.AddComponent<Linker>();
  link->speed = 7;
  link->notSerialised = 99;
  link->target = &child.GetTransform();
  link->outside = &elsewhere;
  auto* childLink = child.AddComponent<Linker>();
  // One ref leads to another object in the tree and one back to this component, so the copy needs
  // both remapped: the first to the copied child's Linker, the second to the copied Linker itself.
  link->targets = {childLink, link};

  SceneObject& copy = world.Instantiate(root);
  auto* copied = copy.GetComponent<Linker>();
  ASSERT_NE(copied, nullptr);
  ASSERT_EQ(copy.GetTransform().ChildCount(), 1);
  Transform* copiedChild = copy.GetTransform().GetChild(0);
  EXPECT_EQ(copy.Tag(), "Player");
  EXPECT_EQ(copy.Layer(), 3);
  EXPECT_EQ(copied->speed, 7);
  EXPECT_EQ(copied->awakeSawSpeed, 7) << "fields are set before Awake";
  EXPECT_EQ(copied->notSerialised, 0) << "only declared fields are copied";
  EXPECT_EQ(copied->target.Get(), copiedChild);
  EXPECT_EQ(copied->outside.Get(), &elsewhere) << "refs out of the tree stay";
  ASSERT_EQ(copied->targets.size(), 2u);
  EXPECT_EQ(copied->targets[0].Get(), copiedChild->GetSceneObject().GetComponent<Linker>());
  EXPECT_EQ(copied->targets[1].Get(), copied);
  EXPECT_EQ(copiedChild->LocalPosition(), Vector3(1, 2, 3));
}

TEST(Instantiate, InactiveOriginalGivesInactiveCopyThatWakesLater) {
  World world;
  SceneObject& templ = world.CreateObject("template");
  // The original is active here, so its own Awake has already run with speed 1. The -1 read from
  // the copy below therefore shows that the copy is still asleep and did not inherit the value.
  templ.AddComponent<Linker>()->speed = 3;
  templ.SetActive(false);
  SceneObject& copy = world.Instantiate(templ);
  EXPECT_FALSE(copy.ActiveSelf());
  EXPECT_EQ(copy.GetComponent<Linker>()->awakeSawSpeed, -1);
  copy.SetActive(true);
  EXPECT_EQ(copy.GetComponent<Linker>()->awakeSawSpeed, 3);
}

TEST(Instantiate, PlacesTheCopyWhereAsked) {
  World world;
  SceneObject& parent = world.CreateObject("parent");
  parent.GetTransform().SetPosition({10, 0, 0});
  SceneObject& original = world.CreateObject("o");
  original.GetTransform().SetPosition({1, 1, 1});
  SceneObject& free = world.Instantiate(original);
  EXPECT_EQ(free.GetTransform().Position(), Vector3(1, 1, 1));
  // The original's (1, 1, 1) becomes a local position under the parent at (10, 0, 0), so x ends up
  // as 10 + 1 = 11.
  SceneObject& under = world.Instantiate(original, &parent.GetTransform());
  EXPECT_EQ(under.GetTransform().Position(), Vector3(11, 1, 1)) << "local pose under the parent";
  SceneObject& placed = world.Instantiate(original, {0, 0, 5}, Euler(0, 90, 0));
  EXPECT_EQ(placed.GetTransform().Position(), Vector3(0, 0, 5));
}

TEST(Ref, ReadsEmptyOnceTheTargetIsGoneAndNeverAliasesANewObject) {
  World world;
  Ref<SceneObject> ref;
  EXPECT_FALSE(ref);
  SceneObject* o = &world.CreateObject("a");
  ref = o;
  EXPECT_EQ(ref.Get(), o);
  world.Destroy(o);
  // Destroy takes effect in the flush of a step, and a step of zero length is enough to run it.
  world.Step(0);
  EXPECT_FALSE(ref);
  // The freed slot is reused by the next object; the old ref must not see it.
  world.CreateObject("b");
  EXPECT_FALSE(ref);
}

}  // namespace
