#pragma once
// The mean movement of a set of fingers, the drag that steers the run.

#include <span>

#include "engine/input/finger.h"
#include "engine/math/math.h"

namespace Engine {

class InputSystem;

// Mean movement since the previous frame of `fingers`, in screen pixels; (0, 0) when there are
// none. Null entries are skipped.
Vector2 GetScreenDelta(std::span<Finger* const> fingers);

// The same in reference pixels (InputSystem::ScalingFactor), for motion that should feel the
// same on every screen size.
Vector2 GetScaledDelta(std::span<Finger* const> fingers, const InputSystem& input);

// The same in reference pixels of the screen's width (InputSystem::WidthScalingFactor), for
// sideways steering: a drag across half the screen steers as far on a narrow window as on a
// wide one.
Vector2 GetWidthScaledDelta(std::span<Finger* const> fingers, const InputSystem& input);

}  // namespace Engine
