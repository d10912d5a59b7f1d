// Batching a frame's draw items: items of one mesh and winding share a batch whatever lies
// between them, a mirrored item gets a batch of its own, items squashed to nothing are
// dropped, the shadow casters of a batch come first (slabs lying on the road and the tiled
// ground cast none), and each instance carries its item's matrix, colour, tile size and a
// normal matrix that keeps normals square to surfaces under any scale.

#include "engine/render/draw_batches.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "support/case_name.h"

namespace {
using namespace Engine;

// How a test item is made: its shape or own mesh (index into two fake meshes, -1 for none),
// and whether it is mirrored or squashed flat.
struct ItemSpec {
  MeshShape shape = MeshShape::Box;
  int mesh = -1;
  enum Kind { Plain, Mirrored, Flat, Slab, Tiled } kind = Plain;
};

struct BatchCase {
  std::string name;
  std::vector<ItemSpec> items;
  // Per batch, in order: the items it draws, by their index in `items`, in instance order,
  // and how many of them (from the front) cast shadows.
  struct Batch {
    std::vector<int> items;
    uint32_t casters;
  };
  std::vector<Batch> batches;
};

class DrawBatchesTest : public ::testing::TestWithParam<BatchCase> {};

TEST_P(DrawBatchesTest, GroupsItemsByMeshAndWinding) {
  const BatchCase& c = GetParam();
  const GpuMesh meshes[2];
  std::vector<DrawItem> items;
  for (size_t i = 0; i < c.items.size(); ++i) {
    const ItemSpec& s = c.items[i];
    glm::vec3 scale(1.0f + static_cast<float>(i), 2, 3);
    if (s.kind == ItemSpec::Mirrored) scale.x = -scale.x;
    if (s.kind == ItemSpec::Flat) scale.y = 0;
    if (s.kind == ItemSpec::Slab) scale.y = kFlatHeight * 0.9f;
    DrawItem item;
    if (s.kind == ItemSpec::Tiled) item.tileSize = 4;
    item.model = glm::scale(glm::translate(glm::mat4(1), glm::vec3(i, 0, 0)), scale);
    item.color = glm::vec4(static_cast<float>(i), 0, 0, 1);  // tells the instances apart
    item.shape = s.shape;
    item.mesh = s.mesh >= 0 ? &meshes[s.mesh] : nullptr;
    items.push_back(item);
  }
  DrawBatches batches;
  batches.Build(items);
  ASSERT_EQ(batches.Batches().size(), c.batches.size());
  size_t instances = 0;
  for (size_t b = 0; b < c.batches.size(); ++b) {
    const DrawBatch& got = batches.Batches()[b];
    const std::vector<int>& want = c.batches[b].items;
    ASSERT_EQ(got.count, want.size()) << "batch " << b;
    EXPECT_EQ(got.casters, c.batches[b].casters) << "batch " << b;
    const ItemSpec& first = c.items[static_cast<size_t>(want[0])];
    EXPECT_EQ(got.mirrored, first.kind == ItemSpec::Mirrored) << "batch " << b;
    EXPECT_EQ(got.mesh, first.mesh >= 0 ? &meshes[first.mesh] : nullptr) << "batch " << b;
    if (first.mesh < 0) {
      EXPECT_EQ(got.shape, first.shape) << "batch " << b;
    }
    for (size_t k = 0; k < got.count; ++k) {
      const DrawInstance& instance = batches.Instances()[got.first + k];
      const auto item = static_cast<size_t>(want[k]);
      EXPECT_EQ(instance.color, items[item].color) << "batch " << b << " instance " << k;
      EXPECT_EQ(instance.model, items[item].model) << "batch " << b << " instance " << k;
    }
    instances += got.count;
  }
  EXPECT_EQ(batches.Instances().size(), instances);
}

std::vector<BatchCase> BatchCases() {
  using enum MeshShape;
  const ItemSpec box{Box}, sphere{Sphere}, cylinder{Cylinder};
  const ItemSpec mirroredBox{Box, -1, ItemSpec::Mirrored}, flatBox{Box, -1, ItemSpec::Flat};
  const ItemSpec pipeA{Box, 0}, pipeB{Box, 1}, pipeAAsSphere{Sphere, 0};
  const ItemSpec road{Box, -1, ItemSpec::Slab}, ground{Box, -1, ItemSpec::Tiled};
  return {
      {"nothing to draw", {}, {}},
      {"one shape is one batch", {box, box, box}, {{{0, 1, 2}, 3}}},
      {"interleaved shapes gather",
       {box, sphere, box, cylinder, sphere},
       {{{0, 2}, 2}, {{1, 4}, 2}, {{3}, 1}}},
      {"a mirrored item turns its own way",
       {box, mirroredBox, box, mirroredBox},
       {{{0, 2}, 2}, {{1, 3}, 2}}},
      {"items squashed to nothing are left out", {flatBox, box, flatBox, box}, {{{1, 3}, 2}}},
      {"only squashed items draw nothing", {flatBox, flatBox}, {}},
      {"own meshes batch by mesh, not shape",
       {pipeA, box, pipeB, pipeAAsSphere},
       {{{0, 3}, 2}, {{1}, 1}, {{2}, 1}}},
      {"casters go first, slabs and ground after",
       {ground, box, road, sphere, box, road},
       {{{1, 4, 0, 2, 5}, 2}, {{3}, 1}}},
      {"a batch of slabs casts nothing", {road, ground}, {{{0, 1}, 0}}},
  };
}

std::string BatchCaseName(const ::testing::TestParamInfo<BatchCase>& info) {
  return Tests::CaseIdentifier(info.param.name);
}

INSTANTIATE_TEST_SUITE_P(Frames, DrawBatchesTest, ::testing::ValuesIn(BatchCases()), BatchCaseName);

TEST(DrawBatches, NormalsStaySquareToSurfacesUnderAnyScaleAndCarryTheTileSize) {
  // A slanted face of a box squashed and stretched: its transformed normal must stay at right
  // angles to the transformed face.
  const glm::vec3 normal = glm::normalize(glm::vec3(1, 1, 0));
  const glm::vec3 along = glm::normalize(glm::vec3(1, -1, 0));
  const glm::mat4 models[] = {
      glm::scale(glm::mat4(1), glm::vec3(4, 0.5f, 1)),
      glm::rotate(glm::scale(glm::mat4(1), glm::vec3(-2, 1, 3)), 0.7f, glm::vec3(0, 0, 1)),
  };
  for (const glm::mat4& model : models) {
    DrawItem item;
    item.model = model;
    item.tileSize = 4;
    DrawBatches batches;
    batches.Build(std::span<const DrawItem>(&item, 1));
    ASSERT_EQ(batches.Instances().size(), 1u);
    const DrawInstance& instance = batches.Instances()[0];
    const glm::mat3 normalMatrix(glm::vec3(instance.normal[0]), glm::vec3(instance.normal[1]),
                                 glm::vec3(instance.normal[2]));
    const glm::vec3 n = glm::normalize(normalMatrix * normal);
    const glm::vec3 t = glm::normalize(glm::mat3(model) * along);
    EXPECT_NEAR(glm::dot(n, t), 0.0f, 1e-5f);
    EXPECT_GT(glm::dot(n, glm::mat3(model) * normal), 0.0f) << "the normal still points out";
    EXPECT_EQ(instance.normal[0].w, 4.0f);
  }
}

TEST(DrawBatches, ABuildReplacesTheLastFrame) {
  DrawItem box, sphere;
  sphere.shape = MeshShape::Sphere;
  const std::vector<DrawItem> first{box, sphere, box}, second{sphere};
  DrawBatches batches;
  batches.Build(first);
  batches.Build(second);
  ASSERT_EQ(batches.Batches().size(), 1u);
  EXPECT_EQ(batches.Batches()[0].shape, MeshShape::Sphere);
  EXPECT_EQ(batches.Batches()[0].first, 0u);
  EXPECT_EQ(batches.Batches()[0].count, 1u);
  EXPECT_EQ(batches.Instances().size(), 1u);
}

}  // namespace

namespace {

struct CasterCase {
  std::string name;
  glm::vec3 size;
  glm::vec3 turnDegrees;
  bool casts;
};

class ShadowCasterTest : public ::testing::TestWithParam<CasterCase> {};

TEST_P(ShadowCasterTest, OnlyThingsStandingUpCastShadows) {
  const CasterCase& c = GetParam();
  DrawItem item;
  item.model = glm::scale(glm::mat4(glm::mat4_cast(Euler(c.turnDegrees))), c.size);
  EXPECT_EQ(CastsShadow(item), c.casts);
}

std::vector<CasterCase> CasterCases() {
  return {
      {"road", {8, 0.1f, 450}, {0, 0, 0}, false},
      {"road turned about the vertical", {8, 0.1f, 450}, {0, 30, 0}, false},
      {"finish line", {8, 0.02f, 1.2f}, {0, 0, 0}, false},
      {"block on the road", {0.8f, 0.8f, 0.8f}, {0, 0, 0}, true},
      {"thin pole", {0.1f, 3, 0.1f}, {0, 0, 0}, true},
      {"plank stood up on its edge", {2, 0.1f, 1}, {90, 0, 0}, true},
      {"pipe lying along the road", {1.6f, 170, 1.6f}, {90, 0, 0}, true},
  };
}

std::string CasterCaseName(const ::testing::TestParamInfo<CasterCase>& info) {
  return Tests::CaseIdentifier(info.param.name);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShadowCasterTest, ::testing::ValuesIn(CasterCases()),
                         CasterCaseName);

}  // namespace
