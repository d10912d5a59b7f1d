#pragma once
// CanvasGroup: fades and locks a whole UI subtree. Every group on the way down multiplies its
// alpha in; one group with interactable off disables every button below it, one with
// blocksRaycasts off lets touches through everything below it (to the game or to UI under it).

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace Engine {

class CanvasGroup final : public Component {
 public:
  static constexpr const char* kTypeName = "CanvasGroup";
  template <class B>
  static void Reflect(B& b) {
    b.Field("alpha", &CanvasGroup::alpha);
    b.Field("interactable", &CanvasGroup::interactable);
    b.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  }

  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  // alpha within 0..1; a broken value counts as fully transparent.
  float Alpha() const { return std::isfinite(alpha) ? Clamp01(alpha) : 0.0f; }
  void SetAlpha(float value) { alpha = value; }
};

}  // namespace Engine
