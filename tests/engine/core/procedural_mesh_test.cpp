/*
 * Checks generated boxes, spheres, cylinders and tubes for the properties drawing depends on:
 * counts, bounds, normals and winding. Shapes() builds one table of cases, from ordinary sizes to
 * negative lengths and too few segments, and three of the tests run over all of it. SCOPED_TRACE
 * adds the case name to a failure, so it is clear which shape broke. The last test looks at a
 * single box face by face.
 */
#include "engine/core/procedural_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Engine {
namespace {

struct ShapeCase {
  std::string name;
  MeshData mesh;
  size_t vertexCount, indexCount;
  glm::vec3 extents;  // full size of the bounding box
  // A round shape with few segments falls short of its radius except along +X, where its
  // first segment lies; the others reach every side.
  bool reachesEverySide = true;
};

std::vector<ShapeCase> Shapes() {
  // Counts are written as products that follow the layout. The sphere with 8 segments and 4 rings
  // has 9 * 5 vertices and 8 * 3 * 6 = 144 indices, because the two pole rows need one triangle
  // per segment instead of two. Detail that is too low is raised: a sphere asked for 0 and 1 is
  // built with 3 and 2, giving 4 * 3 vertices.
  return {
      {"box", MakeBox({2, 3, 4}), 24, 36, {2, 3, 4}},
      {"box with negative size", MakeBox({-1, 0.5f, -6}), 24, 36, {1, 0.5f, 6}},
      {"sphere", MakeSphere(1.5f, 8, 4), 9 * 5, 8 * 3 * 6, {3, 3, 3}},
      {"sphere at the least detail", MakeSphere(1, 0, 1), 4 * 3, 3 * 1 * 6, {2, 2, 2}, false},
      {"cylinder", MakeCylinder(0.5f, 2, 4), 4 * 5, 12 * 4, {1, 2, 1}},
      {"cylinder at the least detail", MakeCylinder(1, -1, 2), 4 * 4, 12 * 3, {2, 1, 2}, false},
      {"tube", MakeTube(0.5f, 4, 4, 3), 4 * 5 + 2 * 5, 3 * 4 * 6 + 6 * 4, {1, 1, 4}},
      {"tube of one band", MakeTube(1, -2, 4, 0), 2 * 5 + 2 * 5, 4 * 6 + 6 * 4, {2, 2, 2}},
      {"unit box", MakeUnitMesh(MeshShape::Box), 24, 36, {1, 1, 1}},
      {"unit sphere", MakeUnitMesh(MeshShape::Sphere), 33 * 17, 32 * 15 * 6, {1, 1, 1}},
      {"unit cylinder", MakeUnitMesh(MeshShape::Cylinder), 4 * 33, 12 * 32, {1, 1, 1}},
  };
}

TEST(ProceduralMeshTest, CountsAndBoundsMatchTheSize) {
  constexpr float kEps = 1e-5f;
  for (const ShapeCase& c : Shapes()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.mesh.vertices.size(), c.vertexCount);
    EXPECT_EQ(c.mesh.indices.size(), c.indexCount);
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : c.mesh.vertices) {
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
    }
    const glm::vec3 half = c.extents * 0.5f;
    // These three sides are reached even with 3 segments. The others may fall short: at radius 1
    // the points lie at x = 1, -0.5 and -0.5, so the low x side stops before -1.
    EXPECT_NEAR(hi.x, half.x, kEps);
    EXPECT_NEAR(hi.y, half.y, kEps);
    EXPECT_NEAR(lo.y, -half.y, kEps);
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_LE(hi[axis], half[axis] + kEps);
      EXPECT_GE(lo[axis], -half[axis] - kEps);
      if (c.reachesEverySide) {
        EXPECT_NEAR(hi[axis], half[axis], kEps);
        EXPECT_NEAR(lo[axis], -half[axis], kEps);
      }
    }
  }
}

TEST(ProceduralMeshTest, NormalsAreUnitAndPointOutwards) {
  for (const ShapeCase& c : Shapes()) {
    SCOPED_TRACE(c.name);
    for (const MeshVertex& v : c.mesh.vertices) {
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
      // The shapes are centred on the origin, so an outward normal never points against its vertex
      // position.
      EXPECT_GE(glm::dot(v.normal, v.position), 0.0f);
    }
  }
}

// The renderer culls by this winding: cross(b - a, c - a) must point out of the shape and
// agree with the vertex normals, or faces vanish or light from behind.
TEST(ProceduralMeshTest, EveryTriangleIsInRangeHasAreaAndFacesOutwards) {
  for (const ShapeCase& c : Shapes()) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.mesh.indices.size() % 3, 0u);
    const auto& v = c.mesh.vertices;
    for (size_t i = 0; i + 2 < c.mesh.indices.size(); i += 3) {
      const uint32_t ia = c.mesh.indices[i], ib = c.mesh.indices[i + 1], ic = c.mesh.indices[i + 2];
      ASSERT_LT(ia, v.size());
      ASSERT_LT(ib, v.size());
      ASSERT_LT(ic, v.size());
      const glm::vec3 face =
          glm::cross(v[ib].position - v[ia].position, v[ic].position - v[ia].position);
      // Checked first because a triangle without area has a zero cross product, which would fail
      // the direction checks below with a misleading message.
      ASSERT_GT(glm::length(face), 1e-6f) << "triangle " << i / 3 << " has no area";
      const glm::vec3 centroid = (v[ia].position + v[ib].position + v[ic].position) / 3.0f;
      EXPECT_GT(glm::dot(face, centroid), 0.0f) << "triangle " << i / 3 << " faces inwards";
      EXPECT_GT(glm::dot(face, v[ia].normal + v[ib].normal + v[ic].normal), 0.0f)
          << "triangle " << i / 3 << " disagrees with its normals";
    }
  }
}

TEST(ProceduralMeshTest, BoxFacesAreFlatAndCoverAllSixDirections) {
  const MeshData box = MakeBox({1, 1, 1});
  int seen[3][2] = {};
  for (const MeshVertex& v : box.vertices) {
    for (int axis = 0; axis < 3; ++axis) {
      if (std::fabs(v.normal[axis]) == 1.0f) {
        // Slot 0 counts normals towards the negative side and slot 1 the positive; four corners in
        // each of six directions account for all 24 vertices.
        ++seen[axis][v.normal[axis] > 0 ? 1 : 0];
        EXPECT_FLOAT_EQ(v.position[axis], v.normal[axis] * 0.5f);
      }
    }
  }
  for (auto& axis : seen) {
    EXPECT_EQ(axis[0], 4);
    EXPECT_EQ(axis[1], 4);
  }
}

}  // namespace
}  // namespace Engine
