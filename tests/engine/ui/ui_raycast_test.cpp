/*
 * Checks which elements catch a touch at a given pixel. The fixture lays out an image, a text and
 * a button that do not overlap, so a hit or miss at one of the fixed points depends on a single
 * element. Touch points count y down from the top while the rects count y up from the bottom, so y
 * has to be flipped before the two are compared.
 */
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui_test_scene.h"

namespace {
using namespace Engine;

// Points are framebuffer pixels from the top left, as the input layer hands them in.
constexpr Vector2 kInTopBar{270, 50};
// The three element points as heights from the bottom of the 960 high screen: 910 in the bar (840
// to 960), 480 in the label (450 to 510), 80 in the button (40 to 120).
constexpr Vector2 kInLabel{270, 480};
constexpr Vector2 kInButton{270, 880};
constexpr Vector2 kNowhere{30, 300};

class UiRaycast : public UiTest::UiScene {
 protected:
  // The rects declared below are initialised before this body runs, so their objects already exist
  // here.
  UiRaycast() {
    topBar.GetSceneObject().AddComponent<Image>();
    label.GetSceneObject().AddComponent<Text>()->text = "Level 1";
    button.GetSceneObject().AddComponent<Button>();
  }
  RectTransform& topBar = AddRect("top bar", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}});
  RectTransform& label =
      AddRect("label", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 60}});
  RectTransform& button = AddRect("button", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {200, 80}});
};

TEST_F(UiRaycast, HitsImagesAndButtonsButNotPlainLabelsOrEmptyScreen) {
  EXPECT_TRUE(ui.RaycastUi(world, kInTopBar));
  EXPECT_TRUE(ui.RaycastUi(world, kInButton));  // a button needs no image to catch a touch
  EXPECT_FALSE(ui.RaycastUi(world, kInLabel));
  EXPECT_FALSE(ui.RaycastUi(world, kNowhere));
  label.GetSceneObject().GetComponent<Text>()->raycastTarget = true;
  EXPECT_TRUE(ui.RaycastUi(world, kInLabel));
}

TEST_F(UiRaycast, InactiveDisabledOrTransparentToRaysMisses) {
  // Each undo must restore the hit, because the next row starts by asserting that the bar is hit
  // again. Without that, a row could pass on a miss left over from the one before.
  struct Row {
    const char* what;
    std::function<void()> change;
    std::function<void()> undo;
  };
  Image& image = *topBar.GetSceneObject().GetComponent<Image>();
  // The group sits on the canvas object, so it has to act on the bar through the hierarchy.
  CanvasGroup& group = *canvasObject.AddComponent<CanvasGroup>();
  const Row rows[] = {
      {"inactive object", [&] { topBar.GetSceneObject().SetActive(false); },
       [&] { topBar.GetSceneObject().SetActive(true); }},
      {"inactive canvas", [&] { canvasObject.SetActive(false); },
       [&] { canvasObject.SetActive(true); }},
      {"disabled canvas", [&] { canvas.SetEnabled(false); }, [&] { canvas.SetEnabled(true); }},
      {"disabled image", [&] { image.SetEnabled(false); }, [&] { image.SetEnabled(true); }},
      {"image not a ray target", [&] { image.raycastTarget = false; },
       [&] { image.raycastTarget = true; }},
      {"group lets rays through", [&] { group.blocksRaycasts = false; },
       [&] { group.blocksRaycasts = true; }},
  };
  for (const Row& r : rows) {
    ASSERT_TRUE(ui.RaycastUi(world, kInTopBar)) << r.what;
    r.change();
    EXPECT_FALSE(ui.RaycastUi(world, kInTopBar)) << r.what;
    r.undo();
  }
  // A fully faded group still blocks: only blocksRaycasts lets touches through.
  group.alpha = 0;
  EXPECT_TRUE(ui.RaycastUi(world, kInTopBar));
}

TEST_F(UiRaycast, FollowsTheScreenSize) {
  ui.SetScreenSize({1080, 1920});
  EXPECT_FALSE(ui.RaycastUi(world, kInButton));  // now in the empty middle of the bigger screen
  // The button now spans x 340 to 740 and 80 to 240 from the bottom. The doubled point (540, 1760)
  // is 160 from the bottom, inside it.
  EXPECT_TRUE(ui.RaycastUi(world, kInButton * 2.0f));
}

}  // namespace
