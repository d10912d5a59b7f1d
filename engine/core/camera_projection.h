#pragma once
// Where a point of the 3D world shows on the screen, and the other way round: for labels and
// effects of the screen UI that follow something in the world (a pickup's gain, a coin that
// starts at a pickup), and for things thrown at a spot of the screen (a pipe's balls flying to
// the evolve bar). It uses the
// same view as the renderer: the camera looks along its own +Z with +Y up and +X to the right,
// with a perspective of its vertical field of view and the screen's aspect.

#include "engine/math/math.h"

namespace Engine {

class Camera;

// The screen point of `world` seen through `camera` on a screen of `screenSize` pixels: x and y
// in pixels from the lower-left corner (as the screen UI measures), z the distance in front of
// the camera along its view axis (negative behind it). A point on the camera's own plane is
// taken as a hair in front of it, so the result is always finite for a finite point; a screen
// of no size counts as 1 x 1.
Vector3 WorldToScreenPoint(const Camera& camera, const Vector3& world, Vector2 screenSize);

// A camera's view of a screen worked out once, for the many points projected through the same
// camera in a frame (every floating label and coin asks each frame). Project gives what
// WorldToScreenPoint gives for the camera and screen the view was made from, to the bit.
struct ScreenView {
  Quaternion toCamera{1, 0, 0, 0};  // the inverse of the camera's world rotation
  Vector3 eye{0, 0, 0};
  float width = 1, height = 1, tanHalf = 1, aspect = 1;
  Vector3 Project(const Vector3& world) const;
};
ScreenView ScreenViewOf(const Camera& camera, Vector2 screenSize);

// The world point that shows at screen pixel (x, y) at distance z in front of the camera; the
// inverse of WorldToScreenPoint. A screen of no size counts as 1 x 1.
Vector3 ScreenToWorldPoint(const Camera& camera, const Vector3& screenPoint, Vector2 screenSize);

}  // namespace Engine
