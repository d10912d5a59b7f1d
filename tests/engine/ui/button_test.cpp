#include "engine/ui/button.h"

#include "engine/input/fake_input_source.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui_test_scene.h"

namespace {
using namespace Engine;

// Framebuffer pixels from the top left; the button covers x 170..370, y 840..920.
constexpr Vector2 kOnButton{270, 880};
constexpr Vector2 kOnButtonEdge{175, 915};
constexpr Vector2 kOffButton{270, 500};

class ButtonPress : public UiTest::UiScene {
 protected:
  ButtonPress() {
    buttonRect.GetSceneObject().AddComponent<Image>();
    button.AddListener([this] { ++clicks; });
  }
  RectTransform& buttonRect =
      AddRect("button", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {200, 80}});
  Button& button = *buttonRect.GetSceneObject().AddComponent<Button>();
  int clicks = 0;
};

TEST_F(ButtonPress, ClicksOnlyWhenPressedAndReleasedOverIt) {
  struct Row {
    const char* what;
    std::vector<Vector2> held;  // positions while down, the first is the press
    Vector2 release;
    int expectedClicks;
  };
  const Row rows[] = {
      {"tap", {kOnButton}, kOnButton, 1},
      {"moved within", {kOnButton, kOnButtonEdge}, kOnButtonEdge, 1},
      {"released outside", {kOnButton}, kOffButton, 0},
      {"pressed outside, released on it", {kOffButton, kOnButton}, kOnButton, 0},
      {"slid off and back", {kOnButton, kOffButton, kOnButton}, kOnButton, 1},
  };
  for (const Row& r : rows) {
    clicks = 0;
    for (Vector2 p : r.held) ui.HandlePointer(world, 0, p, true);
    ui.HandlePointer(world, 0, r.release, false);
    EXPECT_EQ(clicks, r.expectedClicks) << r.what;
    EXPECT_FALSE(button.IsHeld()) << r.what;
  }
}

TEST_F(ButtonPress, ShowsHeldOnlyWhileTheFingerIsOverIt) {
  ui.HandlePointer(world, 3, kOnButton, true);
  EXPECT_TRUE(button.IsHeld());
  ui.HandlePointer(world, 3, kOffButton, true);
  EXPECT_FALSE(button.IsHeld());
  ui.HandlePointer(world, 3, kOnButton, true);
  EXPECT_TRUE(button.IsHeld());
  // Another finger going up elsewhere does not end this press.
  ui.HandlePointer(world, 4, kOffButton, true);
  ui.HandlePointer(world, 4, kOffButton, false);
  EXPECT_TRUE(button.IsHeld());
  ui.HandlePointer(world, 3, kOnButton, false);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonPress, AButtonThatCannotBeUsedAtReleaseDoesNotClick) {
  struct Row {
    const char* what;
    std::function<void()> change;
    std::function<void()> undo;
  };
  CanvasGroup& group = *canvasObject.AddComponent<CanvasGroup>();
  const Row rows[] = {
      {"not interactable", [&] { button.interactable = false; },
       [&] { button.interactable = true; }},
      {"group not interactable", [&] { group.interactable = false; },
       [&] { group.interactable = true; }},
      {"deactivated", [&] { buttonRect.GetSceneObject().SetActive(false); },
       [&] { buttonRect.GetSceneObject().SetActive(true); }},
  };
  for (const Row& r : rows) {
    clicks = 0;
    ui.HandlePointer(world, 0, kOnButton, true);
    r.change();
    ui.HandlePointer(world, 0, kOnButton, false);
    EXPECT_EQ(clicks, 0) << r.what;
    // And a press that starts while it cannot be used does not click after it can again.
    ui.HandlePointer(world, 0, kOnButton, true);
    r.undo();
    ui.HandlePointer(world, 0, kOnButton, false);
    EXPECT_EQ(clicks, 0) << r.what;
  }
}

TEST_F(ButtonPress, ATouchOnItsLabelPressesItAndAnOverlayOnTopBlocksIt) {
  RectTransform& label = AddRect("label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                                 &buttonRect.GetSceneObject());
  label.GetSceneObject().AddComponent<Text>()->raycastTarget = true;
  ui.HandlePointer(world, 0, kOnButton, true);
  ui.HandlePointer(world, 0, kOnButton, false);
  EXPECT_EQ(clicks, 1);

  RectTransform& overlay = AddRect("overlay", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  overlay.GetSceneObject().AddComponent<Image>();
  ui.HandlePointer(world, 0, kOnButton, true);
  ui.HandlePointer(world, 0, kOnButton, false);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonPress, OnlyACanvasSortedAboveCoversTheButton) {
  struct Row {
    int sortOrder;
    int expectedClicks;
  };
  const Row rows[] = {{-1, 1}, {0, 0}, {1, 0}};  // equal orders: the newer canvas is on top
  for (const Row& r : rows) {
    SceneObject& other = world.CreateObject("other canvas");
    other.AddComponent<Canvas>()->sortOrder = r.sortOrder;
    SceneObject& cover = world.CreateObject("cover", &other.GetTransform());
    cover.AddComponent<RectTransform>()->Stretch();
    cover.AddComponent<Image>();
    clicks = 0;
    ui.HandlePointer(world, 0, kOnButton, true);
    ui.HandlePointer(world, 0, kOnButton, false);
    EXPECT_EQ(clicks, r.expectedClicks) << r.sortOrder;
    other.SetActive(false);
  }
}

TEST_F(ButtonPress, ClicksFromTheWorldsFingersOnceConnected) {
  FakeInputSource source;
  world.Input().SetSource(&source);
  ui.ConnectInput(world);
  bool startedOverUi = false;
  Subscription down =
      world.Input().OnFingerDown([&](Finger& f) { startedOverUi = f.StartedOverUi(); });
  source.Drag(0, kOnButton, kOnButton, 0);
  world.RunFrames(3, 1.0f / 60.0f);
  EXPECT_TRUE(startedOverUi);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
