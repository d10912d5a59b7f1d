// The shipped ammunition block rolls as it chases the chain, so its number must be on every face
// the roll turns up, and every face must show the block's current number.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/world_text.h"
#include "framework/utilities/pooling_system.h"
#include "game/movable_object.h"
#include "game/support/road_session.h"

namespace GameAssets::Scripts {
namespace {

TEST(ShippedBlock, ShowsItsNumberOnTheTopFrontBottomAndBackFaces) {
  Testing::RoadSession session;
  Engine::SceneObject* block =
      PoolingSystem::Instance()->InstantiateItem("MovableObject", Engine::Vector3(0, 0, 5));
  ASSERT_NE(block, nullptr);
  auto* movable = block->GetComponent<MovableObject>();
  ASSERT_NE(movable, nullptr);
  movable->Init(2.5f);
  movable->Init(7);  // relabelled: every face follows

  std::vector<Engine::WorldText*> labels;
  block->GetComponentsInChildren(labels, true);
  ASSERT_EQ(labels.size(), 4u);
  // A label is read looking along its local +Z, so it faces out along its local -Z.
  const std::vector<Engine::Vector3> faces{{0, 1, 0}, {0, 0, 1}, {0, -1, 0}, {0, 0, -1}};
  std::vector<int> seen(faces.size(), 0);
  for (const Engine::WorldText* label : labels) {
    EXPECT_EQ(label->ShownText(), "7");
    const Engine::Transform& t = label->GetTransform();
    const Engine::Vector3 out = Engine::Rotate(t.LocalRotation(), Engine::Vector3(0, 0, -1));
    for (std::size_t f = 0; f < faces.size(); ++f) {
      if (glm::length(out - faces[f]) > 1e-4f) continue;
      ++seen[f];
      // On that face, just outside the block's half size of 0.31.
      EXPECT_NEAR(glm::dot(t.LocalPosition(), faces[f]), 0.315f, 1e-4f) << f;
      EXPECT_NEAR(glm::length(t.LocalPosition()), 0.315f, 1e-4f) << f;
    }
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 1, 1, 1})) << "one label on each rolling face";
}

}  // namespace
}  // namespace GameAssets::Scripts
