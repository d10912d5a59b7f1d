/*
 * Checks that misuse of worlds, refs, transforms and components stops the program with a message
 * naming the broken rule. A table pairs each mistake with the text expected from it, and one loop
 * runs every row as a death test, so the crash happens in a child process and the test itself
 * carries on. A separate test covers legitimate use with two worlds alive at once.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/world.h"
#include "engine/data/type_builder.h"

namespace {
using namespace Engine;

// An empty component: one row constructs it directly, without an object, while the last test
// attaches it properly.
struct Loose : Component {};

// Each row breaks one rule of the engine; the program must stop there and say which.
TEST(CallerMistakes, StopAtTheCallWithTheReason) {
#ifdef NDEBUG
  GTEST_SKIP() << "assertions are off in this build";
#else
  // The child process starts the test binary afresh up to the death statement instead of
  // continuing from a bare fork, which matters if other threads are running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Row {
    const char* name;
    std::function<void()> mistake;
    // A regular expression searched for in the child's error output, which is why the asterisk in
    // one row is escaped.
    const char* says;
  };
  const Row rows[] = {
      {"world without a world", [] { World::Current(); }, "no world is running"},
      {"-> on a ref never set", [] { Ref<SceneObject>()->Name(); }, "-> on an empty ref"},
      {"* on a ref whose target is gone",
       [] {
         World world;
         Ref<SceneObject> ref(world.CreateObject("gone"));
         Destroy(ref.Get());
         // The step carries out the destruction, so the ref is dereferenced after its target has
         // gone.
         world.Step(0.02f);
         (*ref).Name();
       },
       "\\* on an empty ref"},
      {"parent to itself",
       [] {
         World world;
         Transform& t = world.CreateObject("a").GetTransform();
         t.SetParent(&t);
       },
       "cannot move under itself"},
      {"parent to a grandchild",
       [] {
         World world;
         SceneObject& a = world.CreateObject("a");
         SceneObject& child = world.CreateObject("child", &a.GetTransform());
         SceneObject& grandchild = world.CreateObject("grandchild", &child.GetTransform());
         // Would close a loop: a holds child, child holds grandchild, and grandchild would then
         // hold a.
         a.GetTransform().SetParent(&grandchild.GetTransform());
       },
       "cannot move under itself or its own subtree"},
      {"parent in another world",
       [] {
         World first;
         World second;
         second.CreateObject("b").GetTransform().SetParent(&first.CreateObject("a").GetTransform());
       },
       "parent belongs to another world"},
      {"create under a parent of another world",
       [] {
         World first;
         World second;
         // The same rule as the row above, reached through creation instead of SetParent.
         second.CreateObject("b", &first.CreateObject("a").GetTransform());
       },
       "parent belongs to another world"},
      {"component made outside AddComponent", [] { Loose().GetWorld(); }, "not on an object"},
      {"construction ended twice", [] { World().EndConstruction(); },
       "without a BeginConstruction"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Passes if the child dies and its output matches; a mistake that simply returns fails the
    // row.
    EXPECT_DEATH(row.mistake(), row.says);
  }
#endif
}

// A component acts on its own world even while another one is current.
TEST(CallerMistakes, ComponentsReachTheirOwnWorld) {
  World home;
  SceneObject& object = home.CreateObject("object");
  Loose* loose = object.AddComponent<Loose>();
  World elsewhere;  // newest, so current
  EXPECT_EQ(&loose->GetWorld(), &home);
  Destroy(loose);
  Destroy(&object);
  // Only home is stepped, so the object disappears only if both destructions were queued there and
  // not in the current world.
  home.Step(0.02f);
  EXPECT_TRUE(home.Objects().empty());
}

}  // namespace
