/*
 * Checks both directions of the layout: from anchors, pivot and offsets to a pixel rect, and from
 * a wanted pixel back to an anchored position. Elements resolve in the frame of their parent, so
 * the tests vary what stands above them: scaled rects, plain objects, nested canvases or no canvas
 * at all. Expected rects have y pointing up, with x and y at the lower left corner.
 */
#include <functional>

#include "ui_test_scene.h"

namespace {
using namespace Engine;
using UiTest::ExpectRect;
using UiTest::Placement;

class RectTransformLayout : public UiTest::UiScene {};

TEST_F(RectTransformLayout, ResolvesAnchorsPivotAndOffsetsOnTheCanvas) {
  struct Row {
    const char* what;
    Placement placement;
    Rect expected;  // pixels from the lower left of the 540x960 screen
  };
  // The size is the anchor span plus the last pair, so a 540 span with -40 is 500 wide. The pivot
  // point lies between the anchors at the pivot's fraction, moved by the offset. For the top-left
  // corner that point is (10, 950); with pivot y at 1 the rect hangs below it, from 950 - 50 =
  // 900.
  const Row rows[] = {
      {"stretched over the canvas",
       {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
       {0, 0, 540, 960}},
      {"stretched with a 20 margin",
       {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}},
       {20, 20, 500, 920}},
      {"top-left corner", {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 50}}, {10, 900, 100, 50}},
      {"bottom-right corner", {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}}, {430, 10, 100, 50}},
      {"centred",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
       {170, 430, 200, 100}},
      {"pivot at its top-right",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}, {0, 0}, {100, 100}},
       {170, 380, 100, 100}},
      {"bar along the top", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}}, {0, 840, 540, 120}},
      {"left half, moved up",
       {{0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 30}, {0, 0}},
       {0, 30, 270, 960}},
  };
  // Rects from earlier rows stay on the canvas; siblings do not affect each other's placement.
  for (const Row& r : rows)
    ExpectRect(AddRect(r.what, r.placement).ScreenRect(), r.expected, r.what);
}

TEST_F(RectTransformLayout, NestedElementsResolveInTheirParentAndScaleAboutThePivot) {
  RectTransform& bar = AddRect("bar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}});
  RectTransform& inner =
      AddRect("inner", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}}, &bar.GetSceneObject());
  // The anchor is the middle of inner's right edge, (530, 900). Five units left puts the pivot at
  // 525, and the 40 wide icon ends there, so x is 485.
  RectTransform& icon = AddRect("icon", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-5, 0}, {40, 40}},
                                &inner.GetSceneObject());
  ExpectRect(inner.ScreenRect(), {10, 850, 520, 100}, "inner");
  ExpectRect(icon.ScreenRect(), {485, 880, 40, 40}, "icon");

  // A punch tween scales the local scale: the rect grows about its pivot, and children scale
  // with it, offsets included.
  inner.GetTransform().SetLocalScale({2, 2, 1});
  // The centre pivot stays at (270, 900) while 520x100 doubles, so the left edge moves to 270 -
  // 520 = -250. For the icon, inner's right edge is now 790, the offset of -5 becomes -10 and the
  // width 80: 790 - 10 - 80 = 700.
  ExpectRect(inner.ScreenRect(), {-250, 800, 1040, 200}, "scaled inner");
  ExpectRect(icon.ScreenRect(), {700, 860, 80, 80}, "icon in scaled inner");
}

TEST_F(RectTransformLayout, AnObjectWithoutARectPassesItsParentsFrameOn) {
  RectTransform& bar = AddRect("bar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}});
  // The group has no RectTransform. If children below it fell back to the canvas frame, fill would
  // be 960 high instead of the bar's 120.
  SceneObject& group = world.CreateObject("plain group", &bar.GetTransform());
  RectTransform& fill = AddRect("fill", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, &group);
  ExpectRect(fill.ScreenRect(), {0, 840, 540, 120}, "fill");
}

TEST_F(RectTransformLayout, SetScreenPositionPutsThePivotOnThePixel) {
  canvas.scaleMode = CanvasScaleMode::ConstantPixelSize;
  canvas.scaleFactor = 2;
  RectTransform& label = AddRect("label", {{0, 0}, {0, 0}, {0.5f, 0}, {0, 0}, {50, 20}});
  label.SetScreenPosition({300, 400});
  EXPECT_NEAR(label.ScreenPosition().x, 300, 1e-3f);
  EXPECT_NEAR(label.ScreenPosition().y, 400, 1e-3f);
  // SetScreenPosition works by rewriting anchoredPosition. The anchor sits at the screen corner,
  // so 300 pixels at scale 2 are 150 units.
  EXPECT_NEAR(label.anchoredPosition.x, 150, 1e-3f);  // canvas units: half the pixels
}

TEST_F(RectTransformLayout, ANestedCanvasIsLaidOutInItsParentNotOnTheScreen) {
  RectTransform& panel = AddRect("panel", {{0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  // The panel covers 270x480 pixels, so its top-right corner puts the badge at 270 - 50 and 480 -
  // 20. The factor of 3 must not show: the badge stays 50x20.
  panel.GetSceneObject().AddComponent<Canvas>()->scaleFactor = 3;
  RectTransform& badge =
      AddRect("badge", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 20}}, &panel.GetSceneObject());
  ExpectRect(badge.ScreenRect(), {220, 460, 50, 20}, "badge in the lower-left quarter");
}

// Labels and coins that follow the world are placed by pixel wherever they hang: the pivot lands
// on the pixel, whatever stands between them and the canvas.
TEST_F(RectTransformLayout, SetScreenPositionLandsThePivotWhereverTheLabelHangs) {
  canvas.scaleMode = CanvasScaleMode::ConstantPixelSize;
  canvas.scaleFactor = 2;
  // The offset starts at (10, 10), so a result that added to the old position instead of replacing
  // it would miss the pixel.
  const Placement label{{0, 0}, {0, 0}, {0.5f, 0}, {10, 10}, {50, 20}};
  const Placement half{{0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {5, 0}, {0, 0}};
  struct Row {
    const char* what;
    // A function rather than a pointer, so each row builds its parent only when its turn comes.
    // The lambdas capture locals by reference and must not outlive this test.
    std::function<SceneObject*()> parent;  // null: under the canvas
  };
  const Row rows[] = {
      {"on the canvas", [] { return nullptr; }},
      {"in a scaled rect",
       [&] {
         RectTransform& box = AddRect("box", half);
         // Uneven scale makes a conversion that uses one factor for both axes miss on at least one
         // of them.
         box.GetTransform().SetLocalScale({1.5f, 0.5f, 1});
         return &box.GetSceneObject();
       }},
      {"in a plain group in a rect",
       [&] { return &world.CreateObject("group", &AddRect("bar", half).GetTransform()); }},
      {"in a nested canvas",
       [&] {
         RectTransform& panel = AddRect("panel", half);
         panel.GetSceneObject().AddComponent<Canvas>()->scaleFactor = 3;
         return &panel.GetSceneObject();
       }},
      {"outside every canvas",
       [&] {
         // With no canvas above, the label is anchored in the 200x200 rect of its parent.
         SceneObject& loose = world.CreateObject("loose");
         loose.AddComponent<RectTransform>()->sizeDelta = {200, 200};
         return &loose;
       }},
  };
  for (const Row& r : rows) {
    RectTransform& placed = AddRect(r.what, label, r.parent());
    placed.SetScreenPosition({300, 400});
    EXPECT_NEAR(placed.ScreenPosition().x, 300, 1e-3f) << r.what;
    EXPECT_NEAR(placed.ScreenPosition().y, 400, 1e-3f) << r.what;
  }
}

}  // namespace
