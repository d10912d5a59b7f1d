/*
 * Turns browser touch and mouse events into press, move and release calls on a PushInputSource,
 * with positions in canvas pixels. Connect registers OnTouch and OnMouse and hands them the
 * source's address as user data. Each callback reads the canvas sizes afresh and scales through
 * CanvasPixel, touches by way of Apply. CanvasPixel and Apply make no browser calls and are
 * compiled in every build.
 */
#include "engine/platform/web_touch.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>

#include <algorithm>
#include <vector>
#endif

namespace Engine::WebTouch {

// Each axis is scaled on its own, so a stretched canvas still maps correctly. With a CSS size of
// 360x640 and 720x1280 pixels, (90, 160) becomes (180, 320).
Vector2 CanvasPixel(Vector2 css, Vector2 cssSize, Vector2 pixelSize) {
  const float sx = cssSize.x > 0.0f ? pixelSize.x / cssSize.x : 1.0f;
  const float sy = cssSize.y > 0.0f ? pixelSize.y / cssSize.y : 1.0f;
  return Vector2(css.x * sx, css.y * sy);
}

void Apply(Phase phase, std::span<const Touch> touches, Vector2 cssSize, Vector2 pixelSize,
           PushInputSource& pointers) {
  for (const Touch& touch : touches) {
    // An event also lists fingers that are merely held; without this skip, a second finger landing
    // would press the first one again.
    if (!touch.changed) continue;
    const int id = PointerOfTouch(touch.identifier);
    const Vector2 at = CanvasPixel(touch.css, cssSize, pixelSize);
    switch (phase) {
      case Phase::Start:
        pointers.Press(id, at);
        break;
      case Phase::Move:
        pointers.Move(id, at);
        break;
      case Phase::End:
      case Phase::Cancel:
        // The finger lifts where it was last seen, so the release moves it there first.
        pointers.Move(id, at);
        pointers.Release(id);
        break;
    }
  }
}

#ifdef __EMSCRIPTEN__
namespace {

constexpr const char* kCanvas = "#canvas";

// The sizes start at zero, so a CSS size that cannot be read makes CanvasPixel pass positions
// through unscaled.
void CanvasSizes(Vector2& cssSize, Vector2& pixelSize) {
  double cssWidth = 0.0, cssHeight = 0.0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  int width = 0, height = 0;
  emscripten_get_canvas_element_size(kCanvas, &width, &height);
  cssSize = Vector2(static_cast<float>(cssWidth), static_cast<float>(cssHeight));
  pixelSize = Vector2(static_cast<float>(width), static_cast<float>(height));
}

EM_BOOL OnTouch(int eventType, const EmscriptenTouchEvent* event, void* user) {
  auto& pointers = *static_cast<PushInputSource*>(user);
  Phase phase = Phase::Move;
  switch (eventType) {
    case EMSCRIPTEN_EVENT_TOUCHSTART:
      phase = Phase::Start;
      break;
    case EMSCRIPTEN_EVENT_TOUCHEND:
      phase = Phase::End;
      break;
    case EMSCRIPTEN_EVENT_TOUCHCANCEL:
      phase = Phase::Cancel;
      break;
    default:
      break;
  }
  Touch touches[32];
  // Keeps the loop inside the fixed array; the span below covers just the filled entries, so two
  // fingers give a span of two.
  const int count = std::clamp(event->numTouches, 0, 32);
  for (int i = 0; i < count; ++i) {
    const EmscriptenTouchPoint& point = event->touches[i];
    touches[i] =
        Touch{.identifier = point.identifier,
              .css = Vector2(static_cast<float>(point.targetX), static_cast<float>(point.targetY)),
              .changed = point.isChanged != 0};
  }
  Vector2 cssSize, pixelSize;
  CanvasSizes(cssSize, pixelSize);
  Apply(phase, std::span<const Touch>(touches, static_cast<size_t>(count)), cssSize, pixelSize,
        pointers);
  // Handled: the page neither scrolls, zooms nor makes up mouse events from the touch.
  return EM_TRUE;
}

EM_BOOL OnMouse(int eventType, const EmscriptenMouseEvent* event, void* user) {
  auto& pointers = *static_cast<PushInputSource*>(user);
  // Presses and releases count for button 0, the main one; moves are let through because their
  // button field does not name a button that changed.
  if (event->button != 0 && eventType != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
  Vector2 cssSize, pixelSize;
  CanvasSizes(cssSize, pixelSize);
  // Measured from the canvas whichever element heard the event (moves and the release are
  // heard on the whole page).
  const Vector2 at =
      CanvasPixel(Vector2(static_cast<float>(event->canvasX), static_cast<float>(event->canvasY)),
                  cssSize, pixelSize);
  switch (eventType) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      pointers.Press(kMousePointer, at);
      break;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      pointers.Move(kMousePointer, at);
      break;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      pointers.Move(kMousePointer, at);
      pointers.Release(kMousePointer);
      break;
    default:
      break;
  }
  return EM_TRUE;
}

}  // namespace

// Touch events keep going to the element where the finger landed, so the canvas is enough for
// them. Mouse events go to whatever is under the cursor, hence the document for moves and
// releases. Presses are heard on the canvas, so a click elsewhere on the page starts nothing.
void Connect(PushInputSource& pointers) {
  emscripten_set_touchstart_callback(kCanvas, &pointers, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, &pointers, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, &pointers, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, &pointers, EM_TRUE, OnTouch);
  emscripten_set_mousedown_callback(kCanvas, &pointers, EM_TRUE, OnMouse);
  // A drag that leaves the canvas still steers and still ends.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, &pointers, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, &pointers, EM_TRUE, OnMouse);
}
#else
void Connect(PushInputSource& /*pointers*/) {}
#endif

}  // namespace Engine::WebTouch
