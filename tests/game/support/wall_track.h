#pragma once
// WallTrack: the shipped content in a headless world with a short test road of walls built from
// the shipped Wall prefab. The main scene gives the bullet pool, the sound player and the runner;
// the run is not started, so the runner stands still and never fires: the track shoots the
// walls with pooled bullets itself and walks the runner through them. Walls are initialised the
// way the level root does it, once, after the road is built.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/content_loader.h"
#include "engine/physics/collider.h"
#include "framework/variables/float_variable.h"
#include "framework/variables/int_variable.h"
#include "game/bullet.h"
#include "game/bullet_pooling.h"
#include "game/game_bootstrap.h"
#include "game/game_configs.h"
#include "game/player.h"
#include "game/wall.h"
#include "game/support/road_session.h"

namespace GameAssets::Scripts::Testing {

class WallTrack : public RoadSession {
 public:
  static constexpr float kBulletSpeed = 40;
  // Bullets start this far in front of the wall they are aimed at, at chest height.
  static constexpr float kShotDistance = 10;
  static constexpr float kShotHeight = 1.2f;
  // The runner's pace through a wall (the tuning's forward speed).
  static constexpr float kWalkSpeed = 7;

  // The content and the main scene, stepped at `dt` seconds a frame.
  explicit WallTrack(float dt = kFrame) : RoadSession(dt) {}
  WallTrack(const WallTrack&) = delete;
  WallTrack& operator=(const WallTrack&) = delete;

  // A road of Wall prefab instances: `objects` is the JSON list of the scene's objects, e.g.
  // {"prefab": "Wall", "name": "A", "transform": {...}, "overrides": [...]}. Returns the walls in
  // the order of the list, none initialised.
  std::vector<Wall*> Build(const std::string& objects) {
    Engine::Scene& scene = world.Scenes().CreateScene("WallTrack");
    world.BeginConstruction();
    const bool built =
        loader->BuildSceneText("WallTrack.json", "{\"objects\": [" + objects + "]}", scene);
    world.EndConstruction();
    EXPECT_TRUE(built);
    std::vector<Wall*> walls;
    for (Engine::SceneObject* root : world.RootObjects(scene))
      if (Wall* wall = root->GetComponent<Wall>()) walls.push_back(wall);
    return walls;
  }
  // One wall instance as a list entry of Build: at `position`, with `fields` (a JSON object's
  // members, may be empty) set on its Wall.
  static std::string Entry(std::string_view name, Engine::Vector3 position,
                           std::string_view fields = "") {
    return "{\"prefab\": \"Wall\", \"name\": \"" + std::string(name) +
           "\", \"transform\": {\"position\": [" + Number(position.x) + ", " + Number(position.y) +
           ", " + Number(position.z) + "]}, \"overrides\": [{\"type\": \"Wall\", \"fields\": {" +
           std::string(fields) + "}}]}";
  }

  // Fires one pooled bullet of `power` straight at the wall from kShotDistance in front of it.
  void Shoot(const Wall& wall, float power) {
    BulletPooling* pool = BulletPooling::Instance();
    ASSERT_NE(pool, nullptr) << "the main scene has no bullet pool";
    const Engine::Vector3 at = wall.GetTransform().Position();
    Bullet* bullet = pool->Instantiate(Engine::Vector3(at.x, kShotHeight, at.z - kShotDistance),
                                       Engine::Quaternion(1, 0, 0, 0));
    ASSERT_NE(bullet, nullptr);
    bullet->Move(power, kBulletSpeed, 0);
  }
  // Shoots each power in turn, letting every bullet arrive before the next.
  void ShootAll(const Wall& wall, const std::vector<float>& powers) {
    for (const float power : powers) {
      Shoot(wall, power);
      Run(kShotDistance / kBulletSpeed + 0.1f);
    }
  }

  // Walks the runner at kWalkSpeed along the road at the wall's X, from 3 units in front of it
  // to 3 units past it, and gives the sinking wall time to go.
  void WalkThrough(const Wall& wall) {
    const Engine::Vector3 at = wall.GetTransform().Position();
    WalkAlong(at.x, at.z - 3, at.z + 3);
    Run(1);
  }
  // Walks the runner at kWalkSpeed along X = x from fromZ to toZ, one step a frame.
  void WalkAlong(float x, float fromZ, float toZ) {
    Engine::Transform& runner = Runner();
    runner.SetPosition(Engine::Vector3(x, 0, fromZ));
    ResetSweeps(runner);
    const float direction = toZ >= fromZ ? 1.0f : -1.0f;
    for (float z = fromZ; (toZ - z) * direction > 0;) {
      z += direction * kWalkSpeed * Dt();
      if ((toZ - z) * direction < 0) z = toZ;
      runner.SetPosition(Engine::Vector3(x, 0, z));
      world.Step(Dt());
    }
  }

  // Frames covering `seconds`.
  void Run(float seconds) {
    const int frames = static_cast<int>(std::ceil(seconds / Dt() - 1e-4f));
    for (int i = 0; i < frames; ++i) world.Step(Dt());
  }

  // Bullets of the pool in flight now.
  int BulletsInFlight() const {
    int flying = 0;
    if (const BulletPooling* pool = BulletPooling::Instance())
      for (const auto& bullet : pool->pooledItems)
        if (bullet && bullet->GetSceneObject().ActiveInHierarchy()) ++flying;
    return flying;
  }

  Framework::ScriptableVariables::FloatVariable& Float(std::string_view name) {
    return Asset<Framework::ScriptableVariables::FloatVariable>(name);
  }
  Framework::ScriptableVariables::IntVariable& Int(std::string_view name) {
    return Asset<Framework::ScriptableVariables::IntVariable>(name);
  }

  // The runner of the main scene (its body carries the "Player" tag).
  Engine::Transform& Runner() {
    Player* player = Player::Instance();
    EXPECT_NE(player, nullptr) << "the main scene has no player";
    return player->GetTransform();
  }

  const Engine::ContentDiagnostics& Diagnostics() const { return loader->Diagnostics(); }

 private:
  static std::string Number(float v) { return std::to_string(v); }
  // The runner was put down, not moved: its colliders must not sweep along the jump.
  static void ResetSweeps(Engine::Transform& runner) {
    std::vector<Engine::Collider*> colliders;
    runner.GetSceneObject().GetComponentsInChildren(colliders, true);
    for (Engine::Collider* collider : colliders) collider->ResetSweep();
  }
};

}  // namespace GameAssets::Scripts::Testing
