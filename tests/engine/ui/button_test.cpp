/*
 * Checks when a button counts as held and when it clicks, from hand-fed pointer samples up to
 * whole frames of input. The ButtonPress fixture places one button near the bottom of the canvas
 * and counts its clicks through a listener. Most tests send a finger's samples straight to the UI
 * system, with an up sample to end the press, then read the count or the held state. The last ones
 * connect the UI to the world's input and step frames, because there the order of the input
 * handlers decides what a press sees.
 */
#include "engine/ui/button.h"

#include "engine/input/fake_input_source.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/case_name.h"
#include "ui_test_scene.h"

namespace {
using namespace Engine;

// Framebuffer pixels from the top left; the button covers x 170..370, y 840..920.
constexpr Vector2 kOnButton{270, 880};
// Five pixels inside the left and bottom edges.
constexpr Vector2 kOnButtonEdge{175, 915};
constexpr Vector2 kOffButton{270, 500};

class ButtonPress : public UiTest::UiScene {
 protected:
  ButtonPress() {
    buttonRect.GetSceneObject().AddComponent<Image>();
    button.AddListener([this] { ++clicks; });
  }
  // Must stay declared before the button, whose initializer adds the component to this rect's
  // object.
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
  // The first sample decides whose press it is: sliding onto the button later starts nothing,
  // while sliding off keeps the press alive, so coming back before the release still clicks.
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
  // The press belongs to finger 3, so only that finger's release may end it.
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
    // The press began while the button was usable, so only a check made at the release can stop
    // this click.
    r.change();
    ui.HandlePointer(world, 0, kOnButton, false);
    EXPECT_EQ(clicks, 0) << r.what;
    // And a press that starts while it cannot be used does not click after it can again.
    ui.HandlePointer(world, 0, kOnButton, true);
    // Undone before the release, so the button is usable by then and only the refused press can
    // prevent the click. It also restores the button for the next row.
    r.undo();
    ui.HandlePointer(world, 0, kOnButton, false);
    EXPECT_EQ(clicks, 0) << r.what;
  }
}

TEST_F(ButtonPress, ATouchOnItsLabelPressesItAndAnOverlayOnTopBlocksIt) {
  // Anchors from 0 to 1 with no extra size stretch the label over the whole button. The touch
  // lands on the label, a child, and has to reach the button above it in the hierarchy.
  RectTransform& label = AddRect("label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                                 &buttonRect.GetSceneObject());
  label.GetSceneObject().AddComponent<Text>()->raycastTarget = true;
  ui.HandlePointer(world, 0, kOnButton, true);
  ui.HandlePointer(world, 0, kOnButton, false);
  EXPECT_EQ(clicks, 1);

  // The overlay is not a child of the button, so a touch on it has no button to reach. The count
  // is not reset and must stay at 1.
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
    // Otherwise this row's cover would still lie over the button in the next row.
    other.SetActive(false);
  }
}

TEST_F(ButtonPress, ClicksFromTheWorldsFingersOnceConnected) {
  FakeInputSource source;
  world.Input().SetSource(&source);
  ui.ConnectInput(world);
  bool startedOverUi = false;
  // The flag is read inside the down handler, so the over-UI test must already have run when the
  // handlers are called.
  Subscription down =
      world.Input().OnFingerDown([&](Finger& f) { startedOverUi = f.StartedOverUi(); });
  source.Drag(0, kOnButton, kOnButton, 0);
  world.RunFrames(3, 1.0f / 60.0f);
  EXPECT_TRUE(startedOverUi);
  EXPECT_EQ(clicks, 1);
}

// Code that runs in the input step between the over-UI test and the press (finger-down
// handlers, other finger-update handlers, a click of another finger) can move the UI. A press
// after it must see the UI as that code left it: here the code moves the button away from the
// finger held on it, so the button must not stay held.
class ButtonMovedInTheInputStep;
// The fixture takes this struct as its parameter type and the struct's function takes the fixture,
// hence the forward declaration. A plain function pointer means the case lambdas capture nothing
// and work only through their argument.
struct ButtonMoveCase {
  const char* name;
  // Plays frames ending in one where a finger is held at kOnButton and the button is moved.
  void (*play)(ButtonMovedInTheInputStep&);
};

// The members are public, and the inherited ones are re-exported, because the case lambdas live
// outside the class.
class ButtonMovedInTheInputStep : public ButtonPress,
                                  public ::testing::WithParamInterface<ButtonMoveCase> {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;
  ButtonMovedInTheInputStep() { world.Input().SetSource(&source); }
  // Shifts the button from y 840..920 to 540..620, clear of kOnButton at 880 and still not over
  // kOffButton at 500.
  void MoveButtonAway() { buttonRect.anchoredPosition.y += 300; }
  void Connect() { ui.ConnectInput(world); }
  void Frames(int n) { world.RunFrames(n, kFrame); }
  void OnDown() {
    handlers.push_back(world.Input().OnFingerDown([this](Finger&) { MoveButtonAway(); }));
  }
  using ButtonPress::AddRect;
  using ButtonPress::button;
  using ButtonPress::world;

  PushInputSource source;
  std::vector<Subscription> handlers;
  // Arms the update handler for one move; the handler clears it, so the button does not move again
  // on later updates.
  bool moveOnUpdate = false;
};

TEST_P(ButtonMovedInTheInputStep, ThePressSeesTheMovedButton) {
  GetParam().play(*this);
  EXPECT_FALSE(button.IsHeld());
}

const ButtonMoveCase kButtonMoveCases[] = {
    {"by the down handler of the finger going down",
     [](ButtonMovedInTheInputStep& t) {
       t.Connect();
       t.OnDown();
       t.source.Press(0, kOnButton);
       t.Frames(1);
     }},
    {"by the down handler of another finger",
     [](ButtonMovedInTheInputStep& t) {
       t.Connect();
       t.source.Press(0, kOnButton);
       t.Frames(2);
       ASSERT_TRUE(t.button.IsHeld());
       // Subscribed only after finger 0 is holding the button, so that finger 1's press is what
       // moves it.
       t.OnDown();
       t.source.Press(1, kOffButton);
       t.Frames(1);
     }},
    {"by a finger update handler before the UI's",
     [](ButtonMovedInTheInputStep& t) {
       // Registered before Connect, so that it runs ahead of the UI's own update handler in the
       // same frame.
       t.handlers.push_back(t.world.Input().OnFingerUpdate([&t](Finger&) {
         if (t.moveOnUpdate) t.MoveButtonAway();
         t.moveOnUpdate = false;
       }));
       t.Connect();
       t.source.Press(0, kOnButton);
       t.Frames(2);
       ASSERT_TRUE(t.button.IsHeld());
       t.moveOnUpdate = true;
       t.Frames(1);
     }},
    {"by the click of a finger handed over before it",
     [](ButtonMovedInTheInputStep& t) {
       // Sits 420 higher than the tested button, at y 420..500, which puts kOffButton on its
       // bottom edge.
       RectTransform& otherRect =
           t.AddRect("other", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 460}, {200, 80}});
       otherRect.GetSceneObject().AddComponent<Image>();
       otherRect.GetSceneObject().AddComponent<Button>()->AddListener([&t] { t.MoveButtonAway(); });
       t.Connect();
       t.source.Press(0, kOffButton);
       t.Frames(1);
       t.source.Press(1, kOnButton);
       t.Frames(2);
       ASSERT_TRUE(t.button.IsHeld());
       // Finger 0 went down first and is handed over first. Its release clicks the other button,
       // which moves the tested one before finger 1 is handled in the same frame.
       t.source.Release(0);
       t.Frames(1);
     }},
};

// The case names contain spaces, which GoogleTest does not accept in a test name.
std::string ButtonMoveCaseName(const ::testing::TestParamInfo<ButtonMoveCase>& info) {
  return Tests::CaseIdentifier(info.param.name);
}
INSTANTIATE_TEST_SUITE_P(Cases, ButtonMovedInTheInputStep, ::testing::ValuesIn(kButtonMoveCases),
                         ButtonMoveCaseName);

}  // namespace
