// A label placing itself finds its frame by walking up to its canvas, while the layout that draws
// it goes down from the canvas. Whatever the tree looks like, both must put every element in the
// same frame, and the frame a label's parent gives it must be the one the parent is drawn in.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_layout.h"

namespace {
using namespace Engine;

// Uneven anchors, pivots, offsets, sizes and scales, different at every depth, so that a frame
// resolved in the wrong parent or in the wrong order lands elsewhere.
void Place(SceneObject& object, int level) {
  auto* rect = object.AddComponent<RectTransform>();
  const float f = static_cast<float>(level % 5);
  rect->anchorMin = {0.1f * f, 0.05f + 0.1f * f};
  rect->anchorMax = {0.1f * f + (level % 2 ? 0.5f : 0.1f * f), 0.3f + 0.1f * f};
  rect->pivot = {0.25f + 0.1f * f, 0.75f - 0.1f * f};
  rect->anchoredPosition = {3.5f * f - 4, 7 - 2.25f * f};
  rect->sizeDelta = {20 + 11 * f, 35 - 6 * f};
  object.GetTransform().SetLocalScale(Vector3(1 + 0.125f * f, 1.25f - 0.0625f * f, 1));
}

SceneObject& Child(World& world, SceneObject* parent, const std::string& name) {
  SceneObject& o = world.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
  o.AddComponent<Image>();
  return o;
}

SceneObject& MakeCanvas(World& world, SceneObject* parent) {
  SceneObject& o = Child(world, parent, "canvas");
  o.AddComponent<Canvas>()->scaleFactor = 1.5f;
  return o;
}

// Hangs a chain of placed objects under `top`, `links` deep; returns the last.
SceneObject& Chain(World& world, SceneObject& top, int links) {
  SceneObject* at = &top;
  for (int i = 0; i < links; ++i) {
    at = &Child(world, at, "link" + std::to_string(i));
    Place(*at, i);
  }
  return *at;
}

// Field by field, so that a failure names the coordinate that differs.
void ExpectSameFrame(const UiFrame& got, const UiFrame& want) {
  EXPECT_EQ(got.rect.x, want.rect.x);
  EXPECT_EQ(got.rect.y, want.rect.y);
  EXPECT_EQ(got.rect.width, want.rect.width);
  EXPECT_EQ(got.rect.height, want.rect.height);
  EXPECT_EQ(got.unitScale, want.unitScale);
}

struct TreeCase {
  const char* name;
  std::function<void(World&)> build;
};

const std::vector<TreeCase>& TreeCases() {
  static const std::vector<TreeCase> cases = {
      {"placed objects above the canvas are left out",
       [](World& w) {
         SceneObject& top = Child(w, nullptr, "top");
         Place(top, 3);
         SceneObject& between = Child(w, &top, "between");
         Place(between, 1);
         Chain(w, MakeCanvas(w, &between), 3);
       }},
      {"a rect on the canvas itself is left out",
       [](World& w) {
         SceneObject& canvas = MakeCanvas(w, nullptr);
         Place(canvas, 2);
         Chain(w, canvas, 2);
       }},
      {"an object without a rect passes its parent's frame on",
       [](World& w) {
         SceneObject& panel = Chain(w, MakeCanvas(w, nullptr), 2);
         Chain(w, Child(w, &panel, "plain"), 2);
       }},
      {"a nested canvas with its rect after the canvas",
       [](World& w) {
         SceneObject& inner = Child(w, &Chain(w, MakeCanvas(w, nullptr), 1), "inner");
         inner.AddComponent<Canvas>();
         Place(inner, 4);
         Chain(w, inner, 2);
       }},
      {"a nested canvas with its rect before the canvas",
       [](World& w) {
         SceneObject& inner = Child(w, &Chain(w, MakeCanvas(w, nullptr), 1), "inner");
         Place(inner, 4);
         inner.AddComponent<Canvas>();
         Chain(w, inner, 2);
       }},
      {"a rect queued for destruction gives way to the next",
       [](World& w) {
         SceneObject& panel = Chain(w, MakeCanvas(w, nullptr), 1);
         SceneObject& label = Child(w, &panel, "label");
         Place(label, 4);
         Destroy(label.GetComponent<RectTransform>());
         Place(label, 2);
         Chain(w, label, 1);
       }},
      {"a canvas queued for destruction is no root",
       [](World& w) {
         SceneObject& top = MakeCanvas(w, nullptr);
         SceneObject& gone = Child(w, &top, "gone");
         Place(gone, 1);
         Destroy(gone.AddComponent<Canvas>());
         Chain(w, gone, 2);
       }},
      {"chains about as deep as the walk keeps",
       [](World& w) { Chain(w, MakeCanvas(w, nullptr), 17); }},
  };
  return cases;
}

TEST(UiLayoutChain, AnElementsFramesFromBelowMatchTheDrawnLayout) {
  const UiScreen screen{{540, 960}, Rect{10, 20, 500, 900}};
  for (const TreeCase& c : TreeCases()) {
    SCOPED_TRACE(c.name);
    World world;
    c.build(world);
    UiLayout layout;
    layout.Build(world, screen);
    ASSERT_GE(layout.Nodes().size(), 3u);
    std::map<const SceneObject*, UiFrame> drawn;
    for (const UiNode& node : layout.Nodes()) drawn[node.object] = node.frame;
    for (const UiNode& node : layout.Nodes()) {
      SCOPED_TRACE(node.object->Name());
      const UiLayout::Frames frames = UiLayout::FramesOf(*node.object, screen);
      ExpectSameFrame(frames.own, node.frame);
      const Transform* parent = node.object->GetTransform().Parent();
      if (!parent || !drawn.count(&parent->GetSceneObject())) continue;
      ExpectSameFrame(frames.parent, drawn[&parent->GetSceneObject()]);
    }
  }
}

// A value that is not a number or infinite counts as zero wherever it sits, in any one field of
// a rect or in its scale, and leaves the others as they are.
TEST(UiLayoutChain, ANonFiniteValueInAnyFieldCountsAsZero) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const UiFrame parent{Rect{10, 20, 300, 500}, {1.5f, 1.5f}};
  for (const float bad : {nan, inf, -inf}) {
    for (int field = 0; field < 12; ++field) {
      SCOPED_TRACE("field " + std::to_string(field) + " holds " + std::to_string(bad));
      World world;
      SceneObject& broken = world.CreateObject("broken");
      SceneObject& zeroed = world.CreateObject("zeroed");
      Place(broken, 3);
      Place(zeroed, 3);
      const auto set = [field](SceneObject& o, float v) {
        auto& rect = *o.GetComponent<RectTransform>();
        Vector2* fields[] = {&rect.anchorMin, &rect.anchorMax, &rect.pivot, &rect.anchoredPosition,
                             &rect.sizeDelta};
        if (field < 10) {
          (*fields[field / 2])[field % 2] = v;
          return;
        }
        Vector3 scale = o.GetTransform().LocalScale();
        scale[field - 10] = v;
        o.GetTransform().SetLocalScale(scale);
      };
      set(broken, bad);
      set(zeroed, 0);
      ExpectSameFrame(broken.GetComponent<RectTransform>()->ResolveIn(parent),
                      zeroed.GetComponent<RectTransform>()->ResolveIn(parent));
    }
  }
}

}  // namespace
