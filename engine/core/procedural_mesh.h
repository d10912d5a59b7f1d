#pragma once
// Procedural meshes for the shapes the game draws: boxes, spheres and cylinders, built on the
// CPU with no GL so that headless code and tests can use them.
//
// Axes are the game's: +X right, +Y up, +Z forward, left-handed. Every triangle is wound so
// that cross(b - a, c - a) points out of the shape; in left-handed axes that order looks
// clockwise from outside, so the renderer treats clockwise as the front face.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace Engine {

// The shapes the renderer has a mesh for. Each one fits the unit cube centred on the origin
// when built at its default size, so a draw item's scale is the shape's size.
enum class MeshShape { Box, Sphere, Cylinder };
inline constexpr int kMeshShapeCount = 3;

struct MeshVertex {
  glm::vec3 position{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
};

// Triangles as index triples into vertices; every index is below vertices.size().
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
};

// A box of full extents `size`, centred on the origin: 24 vertices (four per face, so each
// face has its own flat normal) and 36 indices. Negative sizes are taken as their magnitude.
MeshData MakeBox(glm::vec3 size);

// A latitude/longitude sphere centred on the origin. `segments` counts slices around Y (at
// least 3) and `rings` counts bands from pole to pole (at least 2). Normals point away from
// the centre; the seam repeats its vertices so longitude can be unwrapped later.
MeshData MakeSphere(float radius, int segments, int rings);

// A capped cylinder along Y, centred on the origin: smooth side normals, flat caps.
// `segments` is at least 3.
MeshData MakeCylinder(float radius, float height, int segments);

// A capped tube along Z, centred on the origin, made of `rings` bands along its length (at
// least 1) so that a deformer can bend it anywhere, not only at its ends. `segments` is at
// least 3. Smooth side normals, flat caps.
MeshData MakeTube(float radius, float length, int segments, int rings);

// The mesh the renderer uploads for a shape: box 1x1x1, sphere of diameter 1, cylinder of
// diameter 1 and height 1.
MeshData MakeUnitMesh(MeshShape shape);

}  // namespace Engine
