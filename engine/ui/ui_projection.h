#pragma once
// Between the 3D world and the screen UI: where a world point shows on the UI's screen, which
// world point a UI pixel shows, and placing a UI element on a pixel. For labels, effects and
// coins that follow things of the world, and for things thrown at a spot of the interface.
// Screen points are UI pixels from the lower-left corner, on the screen the UiSystem lays out.

#include "engine/math/math.h"

namespace Engine {

class Camera;
class SceneObject;
class World;

// The UI pixel where `worldPoint` shows through `camera`; the middle of the screen without one.
Vector2 UiScreenPointOf(const World& world, const Camera* camera, const Vector3& worldPoint);
// The world point shown at UI pixel (x, y) at distance z in front of `camera`.
Vector3 UiWorldPointAt(const World& world, const Camera& camera, const Vector3& screenPoint);
// Moves a UI element's pivot onto a UI pixel; an element without a RectTransform stays put.
void PlaceOnScreen(SceneObject& object, Vector2 pixel);

}  // namespace Engine
