#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/follower_container.h"
#include "game/follower_controller.h"
#include "game/movable_object.h"
#include "weapon_test_scene.h"

namespace GameAssets::Scripts {
namespace {

using Engine::Vector3;
using Testing::kFrame;

class FollowerChainTest : public ::testing::Test {
 protected:
  void Build(std::initializer_list<float> values) {
    for (float v : values) chain.PickUp(v, Vector3(0, 0, -1));
  }
  MovableObject& Block(int index) { return *scene.container.GetMovableObjectByIndex(index); }
  std::vector<float> Values() {
    std::vector<float> out;
    for (int i = 0; i < scene.container.Count(); ++i) out.push_back(Block(i).Value());
    return out;
  }

  Testing::WeaponTestScene scene;
  FollowerController& chain = scene.MakeChain();
};

TEST_F(FollowerChainTest, UsingTheFrontOfAnEmptyChainYieldsZeroAndChangesNothing) {
  EXPECT_EQ(chain.UseFirst(), 0);
  EXPECT_EQ(scene.container.Count(), 0);
}

TEST_F(FollowerChainTest, AShotTakesTheFrontBlockAndTheNewBlockJoinsOneUnitBehindTheBack) {
  scene.player->SetPosition(Vector3(0, 0, 10));
  Build({1, 2, 3, 4});
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Block(i).GetTransform().Position().z, 9.0f - i);
  MovableObject& oldFront = Block(0);

  EXPECT_EQ(chain.UseFirst(), 1);
  chain.PickUp(5, Vector3(0, 0, -1));
  EXPECT_EQ(Values(), (std::vector<float>{2, 3, 4, 5}));
  EXPECT_FLOAT_EQ(Block(3).GetTransform().Position().z, 5);
  // The consumed block goes back to the pool at the next tween update.
  scene.world.Step(kFrame);
  EXPECT_FALSE(oldFront.GetSceneObject().ActiveInHierarchy());
}

TEST_F(FollowerChainTest, BlocksShowTheirValueAndTheColourOfItsTier) {
  Build({4, 2.5f, 10, 60});
  const std::vector<std::string> labels{"4", "2.5", "10", "60"};
  const std::vector<int> tiers{0, 0, 1, 2};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Block(i).valueText->text, labels[i]);
    EXPECT_EQ(Block(i).renderer->color, scene.configs.bulletMaterials[tiers[i]]) << i;
  }
  chain.SetFollowerValue(1, 75);
  EXPECT_EQ(Block(1).valueText->text, "75");
  chain.SetFollowerValue(4, 1);  // past the back: nothing to relabel
  chain.SetFollowerValue(-1, 1);
  EXPECT_EQ(Values(), (std::vector<float>{4, 75, 10, 60}));
}

// One follow step of a single block straight behind the anchor at Z 10 (spacing 0.5, rate 8,
// 60 frames a second). Closer than twice the spacing, strictly, the block is pushed back.
TEST_F(FollowerChainTest, OneFollowStepChasesOrPushesBackByTheDistanceToTheTarget) {
  struct Case {
    float behind;
    float z;  // after the step
    bool rollsForward;
  };
  const Case cases[] = {
      {1.5f, 8.5f + 0.4f * 1.0f, true},             // step 8 × 1/60 × 3 = 0.4 towards Z 9.5
      {1.0f, 9.0f + (8.0f / 60 * 2) * 0.5f, true},  // exactly twice the spacing still chases
      {0.5f, 9.5f - 1.0f / 60, false},              // step 1/60 towards Z 8.5
      {-0.2f, 10.2f - (1.0f / 60) * 1.7f, false},   // ahead of its target
  };
  scene.player->SetPosition(Vector3(0, 0, 10));
  Build({1});
  scene.gameStarted.Raise();
  for (const Case& c : cases) {
    MovableObject& block = Block(0);
    block.GetTransform().SetPosition(Vector3(0, 0, 10 - c.behind));
    block.pitchCurrentTime = 0;
    scene.world.Step(kFrame);
    EXPECT_NEAR(block.GetTransform().Position().z, c.z, 1e-4) << c.behind;
    const float forwardY = block.GetTransform().Forward().y;
    EXPECT_EQ(forwardY < 0, c.rollsForward) << c.behind;
  }
}

TEST_F(FollowerChainTest, RollRestartsAfterAFullTurnAndYawFollowsTheSidewaysOffset) {
  Build({1});
  MovableObject& block = Block(0);
  Engine::SceneObject& target = scene.world.CreateObject("Target");
  target.GetTransform().SetPosition(block.GetTransform().Position() + Vector3(1, 0, 1));
  // 1/60 s × 8 × 1.875 = a quarter of the one-second cycle per step.
  const float quarter = 1.875f;
  std::vector<float> seen;
  for (int i = 0; i < 5; ++i) {
    block.UpdateRotation(target.GetTransform(), quarter, false);
    seen.push_back(block.percentage);
  }
  const std::vector<float> expected{0.25f, 0.5f, 0.75f, 1.0f, 0.25f};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-5) << i;
  // Target one unit to the right: 8 degrees of yaw towards it, mirrored when pushed back. A
  // roll of no progress leaves the yaw alone to read.
  const float sin8 = std::sin(8 * Engine::kDeg2Rad);
  for (const bool isBack : {false, true}) {
    block.pitchCurrentTime = 0;
    block.UpdateRotation(target.GetTransform(), 0, isBack);
    EXPECT_NEAR(block.GetTransform().Forward().x, isBack ? -sin8 : sin8, 1e-5) << isBack;
  }
}

TEST_F(FollowerChainTest, ChainKeepsItsLengthAndSpacingWhileTheCharacterRunsAndSteers) {
  Build({1, 2, 3, 4});
  scene.gameStarted.Raise();
  float time = 0;
  float next = 5;
  for (int frame = 1; frame <= 900; ++frame) {
    time += kFrame;
    scene.player->SetPosition(Vector3(1.5f * std::sin(time * 1.3f), 0, 7 * time));
    scene.world.Step(kFrame);
    if (frame % 9 == 0) {  // a shot: the front block leaves, a new one joins at the back
      chain.UseFirst();
      chain.PickUp(next++, Vector3(0, 0, -1));
    }
    ASSERT_EQ(scene.container.Count(), 4);
    if (frame < 120) continue;
    const Engine::Transform* ahead = scene.player;
    for (int i = 0; i < 4; ++i) {
      const Vector3 p = Block(i).GetTransform().Position();
      const Vector3 q = ahead->Position();
      // The blocks settle about twice the spacing (1) behind the one ahead and hug its lane;
      // after a shot the new front block is up to one more unit behind the character.
      EXPECT_GT(q.z - p.z, 0.7f) << frame << " block " << i;
      EXPECT_LT(q.z - p.z, 2.0f) << frame << " block " << i;
      EXPECT_LT(std::fabs(q.x - p.x), 0.35f) << frame << " block " << i;
      ahead = &Block(i).GetTransform();
    }
  }
}

TEST_F(FollowerChainTest, BlocksStandStillBeforeTheStartAndAfterTheEnd) {
  Build({1, 2, 3});
  const auto pose = [&] {
    std::vector<Vector3> out;
    for (int i = 0; i < 3; ++i) {
      out.push_back(Block(i).GetTransform().Position());
      out.push_back(Engine::EulerAngles(Block(i).GetTransform().Rotation()));
    }
    return out;
  };
  scene.player->SetPosition(Vector3(0, 0, 3));
  const auto before = pose();
  scene.world.RunFrames(30, kFrame);
  EXPECT_EQ(pose(), before);

  scene.gameStarted.Raise();
  scene.world.RunFrames(30, kFrame);
  const auto moving = pose();
  EXPECT_NE(moving, before);
  scene.gameEnded.Raise();
  scene.player->SetPosition(Vector3(0, 0, 20));
  scene.world.RunFrames(30, kFrame);
  EXPECT_EQ(pose(), moving);
}

}  // namespace
}  // namespace GameAssets::Scripts
