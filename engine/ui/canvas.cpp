#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/exact_component.h"

namespace Engine {
namespace {
bool Usable(float v) { return std::isfinite(v) && v > 0; }
}  // namespace

float Canvas::ScaleFor(Vector2 screenSize) const {
  if (scaleMode == CanvasScaleMode::ConstantPixelSize)
    return Usable(scaleFactor) ? scaleFactor : 1.0f;
  if (!Usable(screenSize.x) || !Usable(screenSize.y) || !Usable(referenceResolution.x) ||
      !Usable(referenceResolution.y))
    return 1.0f;
  const float byWidth = screenSize.x / referenceResolution.x;
  const float byHeight = screenSize.y / referenceResolution.y;
  if (scaleMode == CanvasScaleMode::Fit) return std::min(byWidth, byHeight);
  // Blending the logarithms keeps a 2x-wide, 0.5x-tall screen at 1 for a match of 0.5.
  const float match = std::isfinite(matchWidthOrHeight) ? Clamp01(matchWidthOrHeight) : 0.0f;
  const float scale = std::exp2(std::log2(byWidth) * (1 - match) + std::log2(byHeight) * match);
  return Usable(scale) ? scale : 1.0f;
}

UiFrame Canvas::RootFrame(const UiScreen& screen) const {
  const float scale = ScaleFor(screen.size);
  return UiFrame{fitSafeArea ? screen.safeArea : screen.Whole(), {scale, scale}};
}

bool Canvas::IsRootCanvas() const {
  for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
    if (ExactComponent<Canvas>(t->GetSceneObject())) return false;
  return true;
}

}  // namespace Engine
