/*
 * Chooses the button's tint, testing for disabled first so it outranks held.
 */
#include "engine/ui/button.h"

namespace Engine {

Color Button::Tint(bool groupInteractable) const {
  if (!interactable || !groupInteractable) return disabledColor;
  return IsHeld() ? pressedColor : normalColor;
}

}  // namespace Engine
