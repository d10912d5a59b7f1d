#pragma once
// RectTransform: the anchored rectangle of a screen-UI element, placed next to the object's
// Transform. It is resolved against the parent's rectangle (or the canvas, for the canvas's
// direct children):
//
//   the anchors mark two points of the parent rect, as fractions from its lower-left corner;
//   when they coincide the element has a fixed size (sizeDelta), otherwise it stretches with
//   the parent and sizeDelta is added to the stretched size; the pivot (fractions of the
//   element's own rect) sits at the anchors' point given by the pivot, moved by
//   anchoredPosition. Offsets and sizes are in canvas units (reference pixels), so the layout
//   scales with the canvas. The object's local scale (x, y) scales the rect and everything under
//   it about the pivot, which is what a punch-scale tween on a button needs. The Transform's
//   position and rotation play no part in screen UI.
//
// Screen pixels here have their origin at the lower-left corner of the screen, y up, the same
// way as the anchors and the platform's safe area. Pointers arrive from the top left; UiSystem
// turns them round (see UiSystem::ToUiPixel).

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/ui/ui_frame.h"

namespace Engine {

class RectTransform final : public Component {
 public:
  static constexpr const char* kTypeName = "RectTransform";
  template <class B>
  static void Reflect(B& b) {
    b.Field("anchorMin", &RectTransform::anchorMin);
    b.Field("anchorMax", &RectTransform::anchorMax);
    b.Field("pivot", &RectTransform::pivot);
    b.Field("anchoredPosition", &RectTransform::anchoredPosition);
    b.Field("sizeDelta", &RectTransform::sizeDelta);
  }

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};

  // The rect on the screen in pixels (lower-left origin), resolved through every ancestor up to
  // the canvas on the screen the world's UiSystem reports.
  Rect ScreenRect() const;
  // The same rect and the pixels per canvas unit inside it.
  UiFrame ScreenFrame() const;

  // This element placed inside a parent frame. Non-finite values count as zero.
  UiFrame ResolveIn(const UiFrame& parent) const;

  // Sets both anchors; the offsets are left as they are.
  void SetAnchors(Vector2 min, Vector2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  // Anchors at the parent's corners with no offsets: the element covers its parent.
  void Stretch();

  // Where the pivot is on the screen, in pixels (lower-left origin).
  Vector2 ScreenPosition() const;
  // Moves anchoredPosition so that the pivot lands on a screen pixel (lower-left origin); for
  // labels that follow a point of the 3D world. Does nothing while the parent has no scale.
  void SetScreenPosition(Vector2 pixel);
};

}  // namespace Engine
