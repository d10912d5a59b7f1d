#pragma once
// UiSystem: the screen UI's link to the platform and to fingers, one per World (kept as a
// service asset of the world, made on first use by Of). It knows the screen size and safe area
// the UI is laid out on, answers the input layer's "is this point on the UI?", and turns finger
// presses and releases into button clicks.
//
// Pointer positions handed in here are framebuffer pixels from the top-left corner, as the
// window and the input sources report them; the UI itself measures from the lower left.
//
// Wiring in the app (or anything that owns a world with a UI):
//   UiSystem& ui = UiSystem::Of(world);
//   ui.SetScreenSize(window.FramebufferSize());  // at start-up and on every resize
//   ui.ConnectInput(world);   // InputSystem's over-UI test + button presses from its fingers

#include <glm/glm.hpp>
#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/shared_asset.h"
#include "engine/streams/subscription.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_screen.h"

namespace Engine {

class Button;

class UiSystem : public SharedAsset {
 public:
  static constexpr const char* kTypeName = "UiSystem";
  // The name it is kept under in the world's assets.
  static constexpr const char* kAssetName = "Engine.UiSystem";

  // The world's UiSystem, made on first use. Lives as long as the world.
  static UiSystem& Of(World& world);
  // The world's UiSystem if one was made, else null.
  static const UiSystem* Find(const World& world);
  // The screen the world's UI is laid out on: its UiSystem's, or the default portrait window
  // (540x960, all of it safe) when there is none yet.
  static UiScreen ScreenOf(const World& world);

  UiSystem();

  // The framebuffer size in pixels. Sizes below 1 are taken as 1, so layouts never divide by
  // an empty screen.
  void SetScreenSize(glm::ivec2 pixels);
  glm::ivec2 ScreenSize() const { return screenSize_; }
  // How far notches and rounded corners reach in from each edge, in pixels; negative or broken
  // values count as 0. The default is none.
  void SetSafeAreaInsets(float left, float top, float right, float bottom);
  // The part of the screen clear of the insets, in pixels from the lower-left corner (as the
  // game's safe-area fitting expects). Never larger than the screen.
  Rect SafeArea() const;
  UiScreen Screen() const { return {Vector2(screenSize_), SafeArea()}; }

  // A framebuffer pixel (top-left origin) as a UI pixel (lower-left origin).
  Vector2 ToUiPixel(Vector2 framebufferPixel) const;

  // Whether a framebuffer pixel is over UI that catches touches: an Image, a Text with
  // raycastTarget, or a Button, active in an enabled canvas, and not under a CanvasGroup that
  // lets rays through. The input layer's over-the-UI test.
  bool RaycastUi(const World& world, Vector2 screenPixel);

  // One pointer's state this frame (framebuffer pixels). A press that starts over a usable
  // button holds it; the button is clicked when that pointer is released over the same button
  // while it is still usable. A press that starts elsewhere clicks nothing, wherever it ends.
  // Call once per frame for every pointer that is down and once with down false when it goes
  // up. Click listeners run inside this call.
  void HandlePointer(World& world, int pointerId, Vector2 pos, bool down);

  // Hands this system to the world's InputSystem: its over-UI test becomes RaycastUi, and every
  // finger is passed to HandlePointer during the input step, so buttons click in step 1 of the
  // frame. Calling it again replaces the earlier wiring.
  //
  // While a finger is held the input step asks the over-UI test first and then hands the finger
  // over; the press uses the layout the test built when no other code can have run in between:
  // no finger went down this frame (finger-down handlers run between the two), this system's
  // is the only finger-update handler, and the finger is the first handed over since the test
  // (a click of an earlier one runs game code). Otherwise the press lays the UI out afresh.
  void ConnectInput(World& world);

  // A usable button: enabled, active, interactable, and no CanvasGroup above it says otherwise.
  static bool IsUsable(const Button& button);

 private:
  struct Press {
    int pointerId = 0;
    Ref<Button> button;  // empty when the press began off any usable button
    bool over = false;   // counted in the button's held state
  };
  // The usable button a touch at a UI pixel lands on: the topmost touchable element there and
  // the nearest button on it or above it.
  Button* ButtonAt(const World& world, Vector2 uiPixel, bool layoutCurrent = false);
  void HandlePointer(World& world, int pointerId, Vector2 pos, bool down, bool layoutCurrent);
  // Whether layout_ is still the one the input step's over-UI test built for this frame.
  bool HitTestLayoutCurrent(World& world) const;
  void SetOver(Press& press, bool over);

  glm::ivec2 screenSize_{static_cast<int>(UiScreen::kDefaultWidth),
                         static_cast<int>(UiScreen::kDefaultHeight)};
  float insetLeft_ = 0, insetTop_ = 0, insetRight_ = 0, insetBottom_ = 0;
  UiLayout layout_;
  // The frame whose over-UI test from the input step built layout_ last (0: none since the
  // last press used it, or a build for something else).
  uint64_t hitTestFrame_ = 0;
  std::vector<Press> presses_;
  Subscription fingerSubscription_;
};

}  // namespace Engine
