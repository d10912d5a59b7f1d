#pragma once
// FinishTrack: the shipped content in a headless world with the shipped Finish prefab at the end
// of a test road (see RoadSession). The main scene gives the bullet pool, the sound player and
// the runner. A test either starts the run and lets the runner run into the steps, or leaves it
// standing and puts the runner where it wants and shoots walls with pooled bullets itself.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/bullet.h"
#include "game/bullet_pooling.h"
#include "game/finish.h"
#include "game/finish_step.h"
#include "game/finish_wall.h"
#include "game/player.h"
#include "game/support/road_session.h"

namespace GameAssets::Scripts::Testing {

class FinishTrack {
 public:
  static constexpr float kBulletSpeed = 40;
  // Bullets start this far in front of the wall they are aimed at, at chest height.
  static constexpr float kShotDistance = 8;
  static constexpr float kShotHeight = 1.2f;

  explicit FinishTrack(float dt = RoadSession::kFrame) : session(dt) {}

  // The Finish prefab with its line at Z = lineZ; `overrides` is the JSON list of the instance's
  // overrides (may be empty). Start has run when it returns: the steps are built.
  Finish* Build(float lineZ = 0, const std::string& overrides = "[]") {
    const std::string road =
        R"([{"prefab": "Finish", "name": "Finish", "transform": {"position": [0, 0, )" +
        std::to_string(lineZ) + "]}, \"overrides\": " + overrides + "}]";
    EXPECT_TRUE(session.BuildRoad(road));
    session.world.Step(session.Dt());
    finish = session.world.FindObjectOfType<Finish>();
    EXPECT_NE(finish, nullptr);
    return finish;
  }

  FinishStep& Step(int index) { return *finish->steps.at(static_cast<size_t>(index)).Get(); }
  FinishWall& Wall(int step, int wall) {
    return *Step(step).walls.at(static_cast<size_t>(wall)).Get();
  }
  // Indices of the steps active now.
  std::vector<int> ShownSteps() const {
    std::vector<int> shown;
    for (size_t i = 0; i < finish->steps.size(); ++i)
      if (finish->steps[i]->GetSceneObject().ActiveSelf()) shown.push_back(static_cast<int>(i));
    return shown;
  }

  // Fires one pooled bullet of `power` straight at the wall from kShotDistance in front of it.
  void Shoot(const FinishWall& wall, float power) {
    BulletPooling* pool = BulletPooling::Instance();
    ASSERT_NE(pool, nullptr) << "the main scene has no bullet pool";
    const Engine::Vector3 at = wall.GetTransform().Position();
    Bullet* bullet = pool->Instantiate(Engine::Vector3(at.x, kShotHeight, at.z - kShotDistance),
                                       Engine::Quaternion(1, 0, 0, 0));
    ASSERT_NE(bullet, nullptr);
    bullet->Move(power, kBulletSpeed, 0);
  }
  // One shot, and time for it to arrive.
  void ShootAndWait(const FinishWall& wall, float power) {
    Shoot(wall, power);
    session.Run(kShotDistance / kBulletSpeed + 0.1f);
  }
  int BulletsInFlight() const {
    int flying = 0;
    if (const BulletPooling* pool = BulletPooling::Instance())
      for (const auto& bullet : pool->pooledItems)
        if (bullet && bullet->GetSceneObject().ActiveInHierarchy()) ++flying;
    return flying;
  }

  Engine::Transform& Runner() {
    Player* player = Player::Instance();
    EXPECT_NE(player, nullptr) << "the main scene has no player";
    return player->GetTransform();
  }
  // Puts the standing runner down at (x, 0, z): its colliders do not sweep along the jump.
  void PutRunner(float x, float z) {
    Engine::Transform& runner = Runner();
    runner.SetPosition(Engine::Vector3(x, 0, z));
    std::vector<Engine::Collider*> colliders;
    runner.GetSceneObject().GetComponentsInChildren(colliders, true);
    for (Engine::Collider* collider : colliders) collider->ResetSweep();
  }
  // Walks the standing runner along X = x from fromZ to toZ at `speed`, one step a frame.
  void WalkRunner(float x, float fromZ, float toZ, float speed = 7) {
    PutRunner(x, fromZ);
    for (float z = fromZ; z < toZ;) {
      z = std::fmin(toZ, z + speed * session.Dt());
      Runner().SetPosition(Engine::Vector3(x, 0, z));
      session.world.Step(session.Dt());
    }
  }

  RoadSession session;
  Finish* finish = nullptr;
};

}  // namespace GameAssets::Scripts::Testing
