#include "engine/core/deformable_mesh.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace Engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A tube of radius 0.5 and length 10 along Z with one deformer inside it, on the axis.
class DeformableMeshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneObject& pipe = world.CreateObject("Pipe");
    tube = pipe.AddComponent<DeformableMesh>();
    tube->radius = 0.5f;
    tube->length = 10;
    tube->rings = 40;
    tube->Rebuild();
    SceneObject& bulge = world.CreateObject("Bulge", &pipe.GetTransform());
    deformer = bulge.AddComponent<SpherifyDeformer>();
    deformer->radius = 1;
    tube->deformers.emplace_back(deformer);
    bulge.SetActive(false);
  }

  // The furthest any vertex lies from the tube's axis.
  float Widest() const {
    float widest = 0;
    for (const MeshVertex& v : tube->Mesh().vertices)
      widest = std::max(widest, glm::length(glm::vec2(v.position.x, v.position.y)));
    return widest;
  }

  World world;
  DeformableMesh* tube = nullptr;
  SpherifyDeformer* deformer = nullptr;
};

TEST_F(DeformableMeshTest, AnActiveDeformerBulgesTheTubeAndOnlyChangesRaiseTheVersion) {
  world.Step(kFrame);
  const uint64_t plain = tube->Version();
  EXPECT_NEAR(Widest(), 0.5f, 1e-5f);

  deformer->GetSceneObject().SetActive(true);
  world.Step(kFrame);
  EXPECT_NEAR(Widest(), 1.0f, 1e-2f);
  const uint64_t bulged = tube->Version();
  EXPECT_GT(bulged, plain);

  // Standing still: nothing to upload again.
  world.Step(kFrame);
  EXPECT_EQ(tube->Version(), bulged);

  // A smaller deformer (its scale sizes the bulge) moves the vertices again.
  deformer->GetTransform().SetLocalScale(Vector3(0.75f));
  world.Step(kFrame);
  EXPECT_GT(tube->Version(), bulged);
  EXPECT_NEAR(Widest(), 0.75f, 1e-2f);

  // Switched off, the tube is plain again.
  deformer->GetSceneObject().SetActive(false);
  world.Step(kFrame);
  EXPECT_NEAR(Widest(), 0.5f, 1e-5f);
}

TEST_F(DeformableMeshTest, DisabledItShowsThePlainTubeAndIgnoresItsDeformers) {
  deformer->GetSceneObject().SetActive(true);
  world.Step(kFrame);
  ASSERT_GT(Widest(), 0.9f);
  tube->SetEnabled(false);
  EXPECT_NEAR(Widest(), 0.5f, 1e-5f);
  const uint64_t version = tube->Version();
  world.Step(kFrame);
  EXPECT_EQ(tube->Version(), version);
  EXPECT_NEAR(Widest(), 0.5f, 1e-5f);
}

}  // namespace
}  // namespace Engine
