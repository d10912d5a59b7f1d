#pragma once
// Button: a tappable UI element. A finger that goes down over the button and comes up over it
// again clicks it; sliding off before letting go cancels the tap (see UiSystem::HandlePointer).
// The button's own rect catches touches even without an Image. Image and Text components on
// the button's object are drawn tinted by its state: disabled while it, or a CanvasGroup above
// it, is not interactable; pressed while a finger holds it.

#include <functional>

#include "engine/core/component.h"
#include "engine/data/bound_callback.h"
#include "engine/math/math.h"

namespace Engine {

class Button final : public Component {
 public:
  static constexpr const char* kTypeName = "Button";
  template <class B>
  static void Reflect(B& b) {
    b.Field("interactable", &Button::interactable);
    b.Field("onClick", &Button::onClick);
    b.Field("normalColor", &Button::normalColor);
    b.Field("pressedColor", &Button::pressedColor);
    b.Field("disabledColor", &Button::disabledColor);
    b.Method("Click", &Button::Click);
  }

  bool interactable = true;
  // Invoked on every click: the content's entries, then code listeners.
  BoundCallback onClick;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // Invokes onClick, as a tap does. A listener may destroy the button or load a scene.
  void Click() { onClick.Invoke(); }
  CallbackListenerId AddListener(std::function<void()> listener) {
    return onClick.AddListener(std::move(listener));
  }

  // Whether a finger that went down on the button is over it now.
  bool IsHeld() const { return heldBy_ > 0; }
  // What the button's graphics are multiplied by, given whether the CanvasGroups above let it
  // be used.
  Color Tint(bool groupInteractable) const;

 private:
  friend class UiSystem;
  int heldBy_ = 0;
};

}  // namespace Engine
