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

// Whether every value is finite, in one test: x - x is zero for a finite x and NaN for an
// infinite or NaN one, and a NaN carries through the sum.
bool AllFinite(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Vector2 e, Vector2 f) {
  const Vector2 zero = (a - a) + (b - b) + (c - c) + (d - d) + (e - e) + (f - f);
  return zero.x == 0 && zero.y == 0;
}

[[gnu::always_inline]] inline UiFrame Placed(const UiFrame& parent, Vector2 aMin, Vector2 aMax,
                                             Vector2 piv, Vector2 position, Vector2 sizeBy,
                                             Vector2 scale) {
  const Vector2 unit = parent.unitScale;
  const Vector2 parentMin = parent.rect.Min(), parentSize = parent.rect.Size();
  const Vector2 lowCorner = parentMin + aMin * parentSize;
  const Vector2 highCorner = parentMin + aMax * parentSize;
  const Vector2 span = highCorner - lowCorner;
  const Vector2 pivotAt = lowCorner + span * piv + position * unit;
  const Vector2 size = (span + sizeBy * unit) * scale;
  const Vector2 min = pivotAt - size * piv;
  return UiFrame{Rect{min.x, min.y, size.x, size.y}, unit * scale};
}

}  // namespace

UiFrame RectTransform::ResolveIn(const UiFrame& parent) const {
  const Vector3 local = GetTransform().LocalScale();
  const Vector2 scale(local.x, local.y);
  // Labels and coins resolve their parents' frames and their own every frame, and their values
  // are nearly always finite, when each is what Finite would give back.
  if (AllFinite(anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, scale))
    return Placed(parent, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, scale);
  return Placed(parent, Finite(anchorMin), Finite(anchorMax), Finite(pivot),
                Finite(anchoredPosition), Finite(sizeDelta), Finite(scale));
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
