#pragma once
// The game's math: glm types under the game's names, plus the conventions every room shares.
//
// +Z is forward along the road, +X is to the right, +Y is up; axes are left-handed, so a
// positive angle about Y turns +Z towards +X. Euler angles are in degrees and a rotation
// built from Euler angles (x, y, z) turns z about Z first, then x about X, then y about Y.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cmath>
#include <optional>

namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

// Rotation of `degrees` about a unit axis. With left-handed axes a positive angle turns
// clockwise when looking along the axis from its tip, so +90 about Y maps +Z onto +X.
Quaternion AngleAxis(float degrees, const Vector3& axis);

// Z first, then X, then Y.
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
// The inverse of Euler: x in [-90, 90], y and z in [0, 360).
Vector3 EulerAngles(const Quaternion& q);

// Rotates a vector: the same result as applying the rotation matrix.
inline Vector3 Rotate(const Quaternion& q, const Vector3& v) { return q * v; }

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped to 0..1
// Spherical interpolation of two points taken as arrows from the world origin: the direction
// turns by the fraction t (clamped to 0..1) of the angle between them while the length moves
// linearly. Points too near the origin to have a direction move in a straight line; opposite
// directions turn about an axis across them. Camera rigs and trailing chains swing with it.
Vector3 SlerpAboutOrigin(const Vector3& from, const Vector3& to, float t);
// The rotation whose forward (+Z) looks along `forward` with up as close to `up` as possible;
// identity for a zero forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
  return a + (b - a) * Clamp01(t);
}
// The float nearest to a double; NaN stays NaN. Nothing for a double no float can hold: from
// 2^128 - 2^103 on, a double would round to infinity instead of to the largest float.
std::optional<float> NarrowToFloat(double value);

// Unit vector, or zero for a vector too short to have a direction.
Vector3 NormalizedOrZero(const Vector3& v);

Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

}  // namespace Engine
