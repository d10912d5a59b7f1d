// A world label that shows another label's text: what a rolling block's other faces rely on.

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/world_text.h"

namespace Engine {
namespace {

TEST(WorldTextShown, FollowsTheLabelItNamesWhileThatLabelLives) {
  World world;
  SceneObject& first = world.CreateObject("first");
  SceneObject& face = world.CreateObject("face");
  auto* source = first.AddComponent<WorldText>();
  auto* copy = face.AddComponent<WorldText>();
  source->SetText("4");
  copy->SetText("own");
  EXPECT_EQ(copy->ShownText(), "own") << "no label named: its own text";

  copy->sameTextAs = Ref<WorldText>(*source);
  EXPECT_EQ(copy->ShownText(), "4");
  source->SetText("2.5");
  EXPECT_EQ(copy->ShownText(), "2.5") << "a relabel shows at once, with no copy to go stale";

  // Two labels naming each other show each other's own text, one step, never a loop.
  source->sameTextAs = Ref<WorldText>(*copy);
  EXPECT_EQ(source->ShownText(), "own");
  EXPECT_EQ(copy->ShownText(), "2.5");

  world.Destroy(&first);
  world.Step(0.016f);
  EXPECT_EQ(copy->ShownText(), "own") << "the named label is gone: its own text again";
}

}  // namespace
}  // namespace Engine
