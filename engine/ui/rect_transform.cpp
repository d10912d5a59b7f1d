#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_system.h"

namespace Engine {
namespace {

Vector2 Finite(Vector2 v) {
  return {std::isfinite(v.x) ? v.x : 0.0f, std::isfinite(v.y) ? v.y : 0.0f};
}

}  // namespace

UiFrame RectTransform::ResolveIn(const UiFrame& parent) const {
  const Vector2 aMin = Finite(anchorMin), aMax = Finite(anchorMax), piv = Finite(pivot);
  const Vector2 unit = parent.unitScale;
  const Vector2 parentMin = parent.rect.Min(), parentSize = parent.rect.Size();
  const Vector2 lowCorner = parentMin + aMin * parentSize;
  const Vector2 highCorner = parentMin + aMax * parentSize;
  const Vector2 span = highCorner - lowCorner;
  const Vector2 pivotAt = lowCorner + span * piv + Finite(anchoredPosition) * unit;

  const Vector3 local = GetTransform().LocalScale();
  const Vector2 scale = Finite(Vector2(local.x, local.y));
  const Vector2 size = (span + Finite(sizeDelta) * unit) * scale;
  const Vector2 min = pivotAt - size * piv;
  return UiFrame{Rect{min.x, min.y, size.x, size.y}, unit * scale};
}

UiFrame RectTransform::ScreenFrame() const {
  return UiLayout::FrameOf(GetSceneObject(), UiSystem::ScreenOf(GetSceneObject().GetWorld()));
}

Rect RectTransform::ScreenRect() const { return ScreenFrame().rect; }

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {0, 0};
  sizeDelta = {0, 0};
}

Vector2 RectTransform::ScreenPosition() const {
  const Rect r = ScreenRect();
  return r.Min() + r.Size() * Finite(pivot);
}

void RectTransform::SetScreenPosition(Vector2 pixel) {
  // One walk up for both frames: labels and coins that follow the world call this every frame.
  const SceneObject& object = GetSceneObject();
  const UiLayout::Frames frames = UiLayout::FramesOf(object, UiSystem::ScreenOf(object.GetWorld()));
  const UiFrame& parent = frames.parent;
  if (parent.unitScale.x == 0 || parent.unitScale.y == 0 || !std::isfinite(pixel.x) ||
      !std::isfinite(pixel.y))
    return;
  const Rect own = frames.own.rect;
  const Vector2 offset = pixel - (own.Min() + own.Size() * Finite(pivot));
  anchoredPosition = Finite(anchoredPosition) + offset / parent.unitScale;
}

}  // namespace Engine
