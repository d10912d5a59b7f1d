#include "engine/math/math.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <limits>

namespace Engine {

// The quaternion formulas do not depend on handedness: with +X right, +Y up and +Z forward,
// glm's angleAxis by +90 about Y takes +Z to +X, +90 about X takes +Y to +Z and +90 about Z
// takes +X to +Y, which is the left-handed sense the game uses.
Quaternion AngleAxis(float degrees, const Vector3& axis) {
  return glm::angleAxis(degrees * kDeg2Rad, NormalizedOrZero(axis));
}

Quaternion Euler(const Vector3& d) {
  const Quaternion qx = AngleAxis(d.x, Vector3(1, 0, 0));
  const Quaternion qy = AngleAxis(d.y, Vector3(0, 1, 0));
  const Quaternion qz = AngleAxis(d.z, Vector3(0, 0, 1));
  // Applied right to left: Z, then X, then Y.
  return qy * qx * qz;
}

namespace {
float Wrap360(float a) {
  a = std::fmod(a, 360.0f);
  if (a < 0) a += 360.0f;
  if (a >= 360.0f) a -= 360.0f;
  return a;
}
}  // namespace

Vector3 EulerAngles(const Quaternion& qIn) {
  const Quaternion q = glm::normalize(qIn);
  // Rotation matrix columns for R = Ry * Rx * Rz.
  const glm::mat3 m = glm::mat3_cast(q);
  // m[col][row]. For R = Ry Rx Rz: R[2][1] (row 1, col 2) = -sin(x).
  const float sx = Clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold all turning into y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return Vector3(x * kRad2Deg, Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::slerp(a, b, Clamp01(t));
}

Vector3 SlerpAboutOrigin(const Vector3& from, const Vector3& to, float t) {
  t = Clamp01(t);
  const float fromLength = glm::length(from);
  const float toLength = glm::length(to);
  constexpr float kTiny = 1e-6f;
  if (fromLength < kTiny || toLength < kTiny) return Lerp(from, to, t);
  const Vector3 a = from / fromLength;
  const Vector3 b = to / toLength;
  const float length = fromLength + (toLength - fromLength) * t;
  const float cosine = glm::dot(a, b);
  Vector3 axis = glm::cross(a, b);
  const float sine = glm::length(axis);
  if (sine < kTiny) {
    // Nearly the same direction: a straight blend of the directions is the arc, and the length
    // still moves linearly (a blend of the points would cut the corner when they differ).
    if (cosine > 0) return NormalizedOrZero(a + (b - a) * t) * length;
    // Opposite: any axis across `a` gives a shortest arc; take one away from `a`.
    axis =
        glm::normalize(glm::cross(a, std::fabs(a.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0)));
  } else {
    axis /= sine;
  }
  // atan2 keeps small angles exact where acos of a dot product rounded to 1 would stall the
  // mover a few centimetres short of its target.
  const float angle = std::atan2(sine, cosine);
  return Rotate(glm::angleAxis(angle * t, axis), a) * length;
}

std::optional<float> NarrowToFloat(double value) {
  static const double kOverflow = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
  if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
  if (!(std::fabs(value) < kOverflow)) return std::nullopt;
  const double held = std::clamp(value, -static_cast<double>(std::numeric_limits<float>::max()),
                                 static_cast<double>(std::numeric_limits<float>::max()));
  return static_cast<float>(held);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  const Vector3 f = NormalizedOrZero(forward);
  if (f == Vector3(0)) return Quaternion(1, 0, 0, 0);
  Vector3 r = glm::cross(up, f);
  if (glm::dot(r, r) < 1e-12f)
    r = glm::cross(Vector3(0, 0, 1) == f ? Vector3(0, 1, 0) : Vector3(0, 0, 1), f);
  r = glm::normalize(r);
  const Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns: right, up, forward
  return glm::normalize(glm::quat_cast(m));
}

Vector3 NormalizedOrZero(const Vector3& v) {
  const float len2 = glm::dot(v, v);
  if (len2 < 1e-20f) return Vector3(0);
  return v / std::sqrt(len2);
}

Matrix4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
  Matrix4 m = glm::mat4_cast(rotation);
  m[0] *= scale.x;
  m[1] *= scale.y;
  m[2] *= scale.z;
  m[3] = Vector4(position, 1.0f);
  return m;
}

}  // namespace Engine
