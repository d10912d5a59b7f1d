#pragma once
// WebTouch: the browser's touches and mouse turned into pointers of a PushInputSource. Every
// finger on the canvas is its own pointer, so two-finger play, the UI hit test and the dampened
// steering see a phone the way they see a desktop mouse.
//
// The browser reports positions in CSS pixels of the canvas; the game draws and hit-tests in
// the canvas's own pixels, which differ by the device pixel ratio (and by how the page scales
// the canvas), so every position is scaled by the canvas's pixel size over its CSS size.

#include <span>

#include "engine/input/push_input_source.h"
#include "engine/math/math.h"

namespace Engine::WebTouch {

// The mouse keeps pointer 0; a touch's identifier (the browser numbers them from 0) is moved
// up by one so that the two never share a pointer.
constexpr int kMousePointer = 0;
constexpr int PointerOfTouch(int identifier) { return identifier + 1; }

enum class Phase { Start, Move, End, Cancel };

struct Touch {
  int identifier = 0;
  Vector2 css{};         // position relative to the canvas's top left, in CSS pixels
  bool changed = false;  // this event is about this touch (the others are merely still held)
};

// A CSS position on the canvas in canvas pixels. A canvas with no CSS size yet (the page is
// still laying out) passes positions through unscaled.
Vector2 CanvasPixel(Vector2 css, Vector2 cssSize, Vector2 pixelSize);

// Feeds one touch event into `pointers`: a start presses the changed touches, a move moves
// them, an end or a cancel releases them.
void Apply(Phase phase, std::span<const Touch> touches, Vector2 cssSize, Vector2 pixelSize,
           PushInputSource& pointers);

// Installs the html5 touch and mouse callbacks on the page's canvas, feeding `pointers` (not
// owned; it must live as long as the page). Nothing outside the browser build.
void Connect(PushInputSource& pointers);

}  // namespace Engine::WebTouch
