#pragma once
// CrateTrack: the shipped content in a headless world with a test road of bullet crates and
// collectors built from the shipped prefabs. The main scene gives the bullet pool, the sound
// player, the HUD and the runner. Link plays the level root's part once the road is built:
// collectors in road order, each linked to the next and the first armed, every crate given the
// first collector beyond it. Tests either walk the runner by hand (the run not started) or
// start the run and let it run on its own.

#include <gtest/gtest.h>

#include <algorithm>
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
#include "framework/events/void_game_event.h"
#include "game/bullet.h"
#include "game/bullet_choice.h"
#include "game/bullet_collector.h"
#include "game/bullet_pooling.h"
#include "game/game_bootstrap.h"
#include "game/game_configs.h"
#include "game/player.h"
#include "game/upgrade_configs.h"
#include "game/support/road_session.h"

namespace GameAssets::Scripts::Testing {

class CrateTrack : public RoadSession {
 public:
  static constexpr float kBulletSpeed = 40;
  static constexpr float kShotDistance = 10;
  static constexpr float kShotHeight = 1.2f;
  static constexpr float kWalkSpeed = 7;

  // The content and the main scene, stepped at `dt` seconds a frame.
  explicit CrateTrack(float dt = kFrame) : RoadSession(dt) {}
  CrateTrack(const CrateTrack&) = delete;
  CrateTrack& operator=(const CrateTrack&) = delete;

  // Builds the road from the entries (see Crate and Collector) and collects its crates and
  // collectors in road order; false when the loader could not build it.
  bool Build(const std::vector<std::string>& entries) {
    std::string objects;
    for (const std::string& entry : entries) objects += (objects.empty() ? "" : ", ") + entry;
    Engine::Scene& scene = world.Scenes().CreateScene("CrateTrack");
    world.BeginConstruction();
    const bool built =
        loader->BuildSceneText("CrateTrack.json", "{\"objects\": [" + objects + "]}", scene);
    world.EndConstruction();
    for (Engine::SceneObject* root : world.RootObjects(scene)) {
      if (BulletChoice* crate = root->GetComponent<BulletChoice>()) crates.push_back(crate);
      if (BulletCollector* collector = root->GetComponent<BulletCollector>())
        collectors.push_back(collector);
    }
    const auto byZ = [](const Engine::Component* a, const Engine::Component* b) {
      return a->GetTransform().Position().z < b->GetTransform().Position().z;
    };
    std::sort(crates.begin(), crates.end(), byZ);
    std::sort(collectors.begin(), collectors.end(), byZ);
    return built;
  }
  static std::string Crate(std::string_view name, Engine::Vector3 at, std::string_view fields) {
    return Entry("BulletChoice", name, at, fields);
  }
  static std::string Collector(std::string_view name, float z, std::string_view fields = "") {
    return Entry("BulletCollector", name, Engine::Vector3(0, 0, z), fields);
  }

  // The level root's linking, with a finish line that counts how often it was armed.
  void Link() {
    for (std::size_t i = 0; i < collectors.size(); ++i) {
      collectors[i]->Init(i == 0, i + 1 < collectors.size() ? collectors[i + 1] : nullptr);
      if (i + 1 == collectors.size()) collectors[i]->SetFinishLine([this] { ++finishArmed; });
    }
    for (BulletChoice* crate : crates) {
      const float z = crate->GetTransform().Position().z;
      for (BulletCollector* collector : collectors) {
        if (collector->GetTransform().Position().z > z) {
          crate->Init(collector);
          break;
        }
      }
    }
  }

  // One pooled bullet of `power` flying straight at the crate from `distance` before it.
  void Shoot(const BulletChoice& crate, float power, float distance = kShotDistance) {
    BulletPooling* pool = BulletPooling::Instance();
    ASSERT_NE(pool, nullptr);
    const Engine::Vector3 at = crate.GetTransform().Position();
    Bullet* bullet = pool->Instantiate(Engine::Vector3(at.x, kShotHeight, at.z - distance),
                                       Engine::Quaternion(1, 0, 0, 0));
    ASSERT_NE(bullet, nullptr);
    bullet->Move(power, kBulletSpeed, 0);
  }
  void ShootAll(const BulletChoice& crate, const std::vector<float>& powers) {
    for (const float power : powers) {
      Shoot(crate, power);
      Run(kShotDistance / kBulletSpeed + 0.1f);
    }
  }
  // Walks the (not running) runner at kWalkSpeed along X = x from fromZ to toZ.
  void WalkAlong(float x, float fromZ, float toZ) {
    Engine::Transform& runner = Runner().GetTransform();
    runner.SetPosition(Engine::Vector3(x, 0, fromZ));
    std::vector<Engine::Collider*> colliders;
    runner.GetSceneObject().GetComponentsInChildren(colliders, true);
    for (Engine::Collider* collider : colliders) collider->ResetSweep();
    for (float z = fromZ; z < toZ;) {
      z = std::min(toZ, z + kWalkSpeed * Dt());
      runner.SetPosition(Engine::Vector3(x, 0, z));
      world.Step(Dt());
    }
  }
  void Run(float seconds) {
    const int frames = static_cast<int>(std::ceil(seconds / Dt() - 1e-4f));
    for (int i = 0; i < frames; ++i) world.Step(Dt());
  }
  // Steps until `done` holds or `seconds` have passed; true when it held.
  template <class F>
  bool RunUntil(F done, float seconds) {
    const int frames = static_cast<int>(std::ceil(seconds / Dt()));
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      world.Step(Dt());
    }
    return done();
  }

  float Boost() { return Asset<UpgradeConfigs>("UpgradeConfigs").ExtraBulletValue(); }
  Player& Runner() {
    Player* player = Player::Instance();
    EXPECT_NE(player, nullptr) << "the main scene has no player";
    return *player;
  }

  const Engine::ContentDiagnostics& Diagnostics() const { return loader->Diagnostics(); }

  std::vector<BulletChoice*> crates;  // in road order
  std::vector<BulletCollector*> collectors;
  int finishArmed = 0;

 private:
  static std::string Entry(std::string_view prefab, std::string_view name, Engine::Vector3 at,
                           std::string_view fields) {
    return "{\"prefab\": \"" + std::string(prefab) + "\", \"name\": \"" + std::string(name) +
           "\", \"transform\": {\"position\": [" + std::to_string(at.x) + ", " +
           std::to_string(at.y) + ", " + std::to_string(at.z) +
           "]}, \"overrides\": [{\"type\": \"" + std::string(prefab) + "\", \"fields\": {" +
           std::string(fields) + "}}]}";
  }
};

}  // namespace GameAssets::Scripts::Testing
