#pragma once
// The shape of a punch: a kick from the start value towards start + strength that swings back
// and forth a few times, losing strength, and settles exactly on the start again.
//
// The punch is cut into `swings` half-oscillations of equal length. Half-swing k (0-based)
// follows sin(pi * u) over its own span (u from 0 to 1) with the amplitude (swings - k) / swings,
// so the first one reaches the full strength and each later one is a step weaker. Even half-
// swings go towards +strength, odd ones towards -strength scaled by the elasticity: with
// elasticity 1 the value swings as far past the start as the decay allows, with 0 it never goes
// beyond the start (it rests there during the odd half-swings). Every half-swing begins and ends
// on the start, so the curve is continuous and is exactly 0 at t = 0 and t = 1.
//
//   offset(t) = strength * (swings - k) / swings * sin(pi * u) * (k even ? 1 : -elasticity)
//   with k = floor(t * swings), u = t * swings - k.

namespace Engine {

// How many half-swings a punch of `duration` seconds makes. Vibrato counts oscillations per
// second (one oscillation = a swing out and a swing back), rounded to whole half-swings and at
// least one oscillation, so a short punch on a 60 Hz screen still reads as a bounce instead of
// flicker: a 0.15 s punch with vibrato 10 makes three half-swings (out, back, out, settle).
// Vibrato 0 or less gives one half-swing: out and straight back, no vibration.
int PunchSwings(int vibrato, float duration);

// The punch offset as a fraction of the strength at progress t (0..1, clamped), per the formula
// above. `swings` below 1 counts as 1; elasticity is clamped to 0..1.
float PunchCurve(float t, int swings, float elasticity);

}  // namespace Engine
