#include "engine/core/procedural_mesh.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kPiF = 3.14159265358979323846f;
// Content may ask for any detail; past this a mesh only costs memory.
constexpr int kMaxDetail = 1024;

struct BoxFace {
  glm::vec3 normal, u, v;  // cross(u, v) == normal, so corners in u-then-v order face out
};

constexpr BoxFace kBoxFaces[] = {
    {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
};

void AddTriangle(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c) {
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// A flat cap: a centre `offset` along its unit `normal` and a ring of `count` points, each at the
// angle phi given to `ringPoint`, with the cap's own normal. The triangles wind to face outwards.
template <class RingPoint>
void AddCap(MeshData& mesh, glm::vec3 normal, float offset, uint32_t count, bool positiveSide,
            RingPoint ringPoint) {
  const auto centre = static_cast<uint32_t>(mesh.vertices.size());
  mesh.vertices.push_back({normal * offset, normal});
  for (uint32_t s = 0; s < count; ++s) {
    const float phi = kTwoPi * static_cast<float>(s) / static_cast<float>(count);
    mesh.vertices.push_back({ringPoint(phi), normal});
  }
  for (uint32_t s = 0; s < count; ++s) {
    const uint32_t here = centre + 1 + s;
    const uint32_t next = centre + 1 + (s + 1) % count;
    if (positiveSide)
      AddTriangle(mesh, centre, next, here);
    else
      AddTriangle(mesh, centre, here, next);
  }
}

}  // namespace

MeshData MakeBox(glm::vec3 size) {
  const glm::vec3 half = glm::abs(size) * 0.5f;
  MeshData mesh;
  mesh.vertices.reserve(24);
  mesh.indices.reserve(36);
  for (const BoxFace& f : kBoxFaces) {
    const auto first = static_cast<uint32_t>(mesh.vertices.size());
    for (const glm::vec2 corner :
         {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)})
      mesh.vertices.push_back({(f.normal + f.u * corner.x + f.v * corner.y) * half, f.normal});
    AddTriangle(mesh, first, first + 1, first + 2);
    AddTriangle(mesh, first, first + 2, first + 3);
  }
  return mesh;
}

MeshData MakeSphere(float radius, int segments, int rings) {
  segments = std::clamp(segments, 3, kMaxDetail);
  rings = std::clamp(rings, 2, kMaxDetail);
  radius = std::fabs(radius);
  MeshData mesh;
  const auto columns = static_cast<uint32_t>(segments + 1);
  mesh.vertices.reserve(static_cast<size_t>(rings + 1) * columns);
  mesh.indices.reserve(static_cast<size_t>(segments) * static_cast<size_t>(rings - 1) * 6);
  for (int r = 0; r <= rings; ++r) {
    // Exact poles keep the top and bottom normals exactly vertical.
    const float theta = kPiF * static_cast<float>(r) / static_cast<float>(rings);
    const float sinTheta = (r == 0 || r == rings) ? 0.0f : std::sin(theta);
    const float cosTheta = r == 0 ? 1.0f : (r == rings ? -1.0f : std::cos(theta));
    for (int s = 0; s <= segments; ++s) {
      const float phi = kTwoPi * static_cast<float>(s) / static_cast<float>(segments);
      const glm::vec3 n(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
      mesh.vertices.push_back({n * radius, n});
    }
  }
  // Each band is a strip of quads; at the poles one triangle of each quad has no area, so
  // the first and last bands are fans.
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      const uint32_t a = static_cast<uint32_t>(r) * columns + static_cast<uint32_t>(s);
      const uint32_t b = a + 1;
      const uint32_t d = a + columns;
      const uint32_t c = d + 1;
      if (r != 0) AddTriangle(mesh, a, b, c);
      if (r != rings - 1) AddTriangle(mesh, a, c, d);
    }
  }
  return mesh;
}

MeshData MakeCylinder(float radius, float height, int segments) {
  segments = std::clamp(segments, 3, kMaxDetail);
  radius = std::fabs(radius);
  const float halfHeight = std::fabs(height) * 0.5f;
  const auto count = static_cast<uint32_t>(segments);
  MeshData mesh;
  mesh.vertices.reserve(4 * (count + 1));
  mesh.indices.reserve(12 * count);

  // Side: bottom and top rings, the seam repeated so the side can be unwrapped later.
  for (uint32_t s = 0; s <= count; ++s) {
    const float phi = kTwoPi * static_cast<float>(s) / static_cast<float>(count);
    const glm::vec3 n(std::cos(phi), 0.0f, std::sin(phi));
    mesh.vertices.push_back({n * radius + glm::vec3(0, -halfHeight, 0), n});
    mesh.vertices.push_back({n * radius + glm::vec3(0, halfHeight, 0), n});
  }
  for (uint32_t s = 0; s < count; ++s) {
    const uint32_t bottom0 = 2 * s, top0 = bottom0 + 1, bottom1 = bottom0 + 2, top1 = bottom0 + 3;
    AddTriangle(mesh, bottom0, top0, top1);
    AddTriangle(mesh, bottom0, top1, bottom1);
  }

  // Caps: a centre and a ring each, with their own flat normal.
  for (const float side : {1.0f, -1.0f})
    AddCap(mesh, glm::vec3(0, side, 0), halfHeight, count, side > 0, [&](float phi) {
      return glm::vec3(std::cos(phi) * radius, side * halfHeight, std::sin(phi) * radius);
    });
  return mesh;
}

MeshData MakeTube(float radius, float length, int segments, int rings) {
  segments = std::clamp(segments, 3, kMaxDetail);
  rings = std::clamp(rings, 1, kMaxDetail);
  radius = std::fabs(radius);
  const float halfLength = std::fabs(length) * 0.5f;
  const auto count = static_cast<uint32_t>(segments);
  const auto columns = count + 1;
  MeshData mesh;
  mesh.vertices.reserve(static_cast<size_t>(rings + 1) * columns + 2 * (count + 1));
  mesh.indices.reserve(static_cast<size_t>(rings) * count * 6 + 6 * count);

  // The cylinder turned a quarter about X (its Y becomes Z), so the windings stay outward.
  for (int r = 0; r <= rings; ++r) {
    const float z =
        -halfLength + 2 * halfLength * static_cast<float>(r) / static_cast<float>(rings);
    for (uint32_t s = 0; s <= count; ++s) {
      const float phi = kTwoPi * static_cast<float>(s) / static_cast<float>(count);
      const glm::vec3 n(std::cos(phi), -std::sin(phi), 0.0f);
      mesh.vertices.push_back({n * radius + glm::vec3(0, 0, z), n});
    }
  }
  for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r) {
    for (uint32_t s = 0; s < count; ++s) {
      const uint32_t back0 = r * columns + s, front0 = back0 + columns;
      AddTriangle(mesh, back0, front0, front0 + 1);
      AddTriangle(mesh, back0, front0 + 1, back0 + 1);
    }
  }

  for (const float side : {1.0f, -1.0f})
    AddCap(mesh, glm::vec3(0, 0, side), halfLength, count, side > 0, [&](float phi) {
      return glm::vec3(std::cos(phi) * radius, -std::sin(phi) * radius, side * halfLength);
    });
  return mesh;
}

MeshData MakeUnitMesh(MeshShape shape) {
  switch (shape) {
    case MeshShape::Box:
      return MakeBox(glm::vec3(1.0f));
    case MeshShape::Sphere:
      return MakeSphere(0.5f, 32, 16);
    case MeshShape::Cylinder:
      return MakeCylinder(0.5f, 1.0f, 32);
  }
  return MakeBox(glm::vec3(1.0f));
}

}  // namespace Engine
