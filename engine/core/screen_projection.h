#pragma once
// Screen points and world points through a camera, for game code that places things in the
// world by where they show on the screen (or the other way round). Screen points are in pixels
// from the lower-left corner, as the screen UI measures them; their z is the distance in front
// of the camera along its view axis. The camera's field of view, position and rotation count;
// its object's scale does not.

#include "engine/math/math.h"

namespace Engine {

class Camera;

// The world point that shows at screen pixel (x, y) at distance z in front of the camera. A
// screen with no width or height is taken as 1 x 1 pixel.
Vector3 ScreenToWorldPoint(const Camera& camera, const Vector3& screenPoint, const Vector2& screenSize);

// The screen pixel where a world point shows, with z its distance in front of the camera
// (negative behind it). A point on the camera's plane has no place on the screen and maps to
// the screen's centre.
Vector3 WorldToScreenPoint(const Camera& camera, const Vector3& worldPoint, const Vector2& screenSize);

}  // namespace Engine
