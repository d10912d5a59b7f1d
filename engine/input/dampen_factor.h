#pragma once
// DampenFactor: the share of a remaining distance to cover this frame when smoothing towards a
// target, independent of the frame rate.

namespace Engine {

// 1 − e^(−dampening·deltaTime): applying it every frame closes the gap as e^(−dampening·t) over
// time t, whatever the frame times were. A negative dampening means no smoothing at all and
// gives exactly 1 (so does NaN); 0 gives 0 (the value never moves). Always in [0, 1]; a
// non-positive or NaN frame time gives 0 unless dampening is negative.
float DampenFactor(float dampening, float deltaTime);

}  // namespace Engine
