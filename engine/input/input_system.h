#pragma once
// InputSystem: the fingers of this frame and the finger-down / update / up handlers. The world
// calls Update in step 1 of every frame, before scenes, Start and Update run, so every
// component of a frame reads the same fingers.
//
// One update: fingers released in the previous frame are dropped; the source is polled; a new
// pointer becomes a Finger (its StartedOverUi fixed by the UI hit test), a listed one moves, a
// missing or released one goes up. Then handlers run: every finger-down in the order the
// fingers went down, then every finger-update (held fingers and those released this frame),
// then every finger-up. Steady state allocates nothing.

#include <functional>
#include <memory>
#include <vector>

#include "engine/input/finger.h"
#include "engine/input/finger_handler_list.h"
#include "engine/input/input_source.h"
#include "engine/math/math.h"
#include "engine/streams/subscription.h"

namespace Engine {

class InputSystem {
 public:
  using FingerHandler = FingerHandlerList::Handler;
  using UiHitTest = std::function<bool(Vector2 screenPosition)>;

  // A release no later than this after the press, and no farther from where it started than
  // kTapMaxDistance reference pixels (see ScalingFactor), counts as a tap.
  static constexpr float kTapSeconds = 0.2f;
  static constexpr float kTapMaxDistance = 40.0f;
  // The short side of the default portrait window; scaled deltas are measured against it.
  static constexpr float kReferenceShortSide = 540.0f;
  // The width of the default portrait window; sideways steering is measured against it.
  static constexpr float kReferenceWidth = 540.0f;

  InputSystem();
  ~InputSystem();
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  // The source polled by Update. Not owned: it must outlive its use, or be replaced first.
  // Null (the default) reports no pointers, so held fingers go up at the next update.
  void SetSource(InputSource* source) { source_ = source; }
  InputSource* Source() const { return source_; }

  // Step 1 of the frame. A call from inside one of its own handlers is ignored.
  void Update(float unscaledDeltaTime);

  // This frame's fingers: held ones and those released this frame, in the order they went
  // down. Valid until the next Update.
  const std::vector<Finger*>& Fingers() const { return fingers_; }
  // The finger of this frame with that pointer id, or null.
  Finger* FindFinger(int index) const;

  // Handlers, called from Update in subscription order; see the file comment for the order
  // across kinds. Safe to subscribe or dispose from inside a handler.
  Subscription OnFingerDown(FingerHandler handler) { return down_.Subscribe(std::move(handler)); }
  Subscription OnFingerUpdate(FingerHandler handler) {
    return update_.Subscribe(std::move(handler));
  }
  Subscription OnFingerUp(FingerHandler handler) { return up_.Subscribe(std::move(handler)); }
  // Drops every finger-down and finger-up handler, whoever subscribed it (the main scene
  // reload clears them this way). Finger-update handlers stay.
  void ClearFingerDownAndUpHandlers();
  std::size_t FingerDownHandlerCount() const { return down_.Count(); }
  std::size_t FingerUpHandlerCount() const { return up_.Count(); }
  std::size_t FingerUpdateHandlerCount() const { return update_.Count(); }

  // The UI's answer to "is this screen point on an interface element?". Without one nothing is
  // over the UI.
  void SetUiHitTest(UiHitTest hitTest) { uiHitTest_ = std::move(hitTest); }
  bool IsOverUi(Vector2 screenPosition) const;

  // Screen size in pixels, set by the window layer on start-up and resize.
  void SetScreenSize(Vector2 pixels) { screenSize_ = pixels; }
  Vector2 ScreenSize() const { return screenSize_; }
  // Multiplies a pixel distance into reference pixels, so a drag of the same share of the
  // screen measures the same on any resolution. 1 while the screen size is unknown.
  float ScalingFactor() const;
  // Multiplies a horizontal pixel distance into reference pixels of kReferenceWidth, so a drag
  // across the same share of the screen's width measures the same on any window. 1 while the
  // screen size is unknown.
  float WidthScalingFactor() const;

 private:
  Finger* Acquire();
  void Retire();
  void ReadSource();
  void Deliver();

  InputSource* source_ = nullptr;
  std::vector<std::unique_ptr<Finger>> storage_;  // every finger ever made; addresses stay put
  std::vector<Finger*> free_;                     // made but not in use
  std::vector<Finger*> fingers_;                  // this frame's, in the order they went down
  std::vector<RawPointer> raw_;                   // the source's pointers of this frame
  FingerHandlerList down_;
  FingerHandlerList update_;
  FingerHandlerList up_;
  UiHitTest uiHitTest_;
  Vector2 screenSize_{};
  bool updating_ = false;
};

}  // namespace Engine
