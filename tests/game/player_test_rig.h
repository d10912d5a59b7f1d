#pragma once
// PlayerRig: a main scene with the player, its tuning and channels, driven frame by frame. The
// armed rig adds what the weapon half talks to: two gun models, the hand, the ammunition chain
// with its block pool, the bullet pool and the evolve effect.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/prefab_ref.h"
#include "engine/input/fake_input_source.h"
#include "engine/input/input_system.h"
#include "framework/events/void_game_event.h"
#include "framework/utilities/pooling_system.h"
#include "framework/variables/float_variable.h"
#include "game/bullet.h"
#include "game/bullet_pooling.h"
#include "game/follower_container.h"
#include "game/follower_controller.h"
#include "game/game_configs.h"
#include "game/gun.h"
#include "game/gun_hand.h"
#include "game/movable_object.h"
#include "game/player.h"
#include "game/upgrade_configs.h"

namespace GameAssets::Scripts::Testing {

// Counts the shots: each shot wakes one pooled bullet carrying it.
class BulletWakeCounter : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "BulletWakeCounter";
  template <class B>
  static void Reflect(B& b) {
    b.Field("shots", &BulletWakeCounter::shots);
  }
  void OnEnable() override {
    if (shots) ++*shots;
  }
  int* shots = nullptr;
};

class PlayerRig {
 public:
  using VoidGameEvent = Framework::EventSystem::VoidGameEvent;

  // savedEvolveIndex: the gun model the purchases of earlier sessions earned; gunModels: the
  // length of the gun list (at most kMaxGunModels).
  explicit PlayerRig(bool armed = false, int savedEvolveIndex = 0, int gunModels = 2) {
    world.Scenes().CreateScene("Game");
    world.Prefs().SetInt("evolveIndex", savedEvolveIndex);
    world.Input().SetSource(&input);
    configs.movementArea = Engine::Vector2(-10, 10);
    fireRate.SetValue(0.5f);
    upgrades.bullet.firstUpgradeValue = 2;
    // Rungs of the evolve ladder: model 1 from level 10 on.
    upgrades.evolve.evolveUpCounts = {0, 10};

    world.BeginConstruction();
    templates = &world.CreateObject("Templates");
    templates->SetActive(false);
    if (armed) BuildArmament(gunModels);

    Engine::SceneObject& body = world.CreateObject("Player");
    root = &world.CreateObject("Root", &body.GetTransform()).GetTransform();
    cameraTarget = &world.CreateObject("CameraTarget", &body.GetTransform()).GetTransform();
    followerTarget = &world.CreateObject("FollowerTarget", &body.GetTransform()).GetTransform();
    player = body.AddComponent<Player>();
    player->configs = &configs;
    player->upgradeConfigs = &upgrades;
    player->root = root;
    player->cameraTarget = cameraTarget;
    player->followerTarget = followerTarget;
    player->onNextLevelLoaded = &nextLevelLoaded;
    player->onGameStart = &gameStart;
    player->onGameEnded = &gameEnded;
    player->onCollectorEnter = &collectorEnter;
    player->onCollectorExit = &collectorExit;
    player->fireRateValue = &fireRate;
    world.EndConstruction();
    // The frame in which everything starts.
    world.Step(kFrame);
    // The bullet pool woke its copies while filling itself; those are no shots.
    shots = 0;
  }

  static constexpr float kFrame = 1.0f / 64.0f;  // exact in binary, so timings land on frames

  void Run(float seconds, float dt = kFrame) {
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) world.Step(dt);
  }
  // The level is loaded and the first touch starts the run, as the game flow does it.
  void LoadAndStart() {
    nextLevelLoaded.Raise();
    gameStart.Raise();
  }
  // Runs until the shot count reaches `count` or `seconds` pass; the seconds it took.
  float RunUntilShots(int count, float seconds) {
    float elapsed = 0;
    while (shots < count && elapsed < seconds) {
      world.Step(kFrame);
      elapsed += kFrame;
    }
    return elapsed;
  }
  // The active copy of the evolve effect under root, or nullptr.
  Engine::SceneObject* ShownEvolveFx() const {
    for (int i = 0; i < root->ChildCount(); ++i) {
      Engine::SceneObject& child = root->GetChild(i)->GetSceneObject();
      if (child.Name() == "EvolveUpFX" && child.ActiveInHierarchy()) return &child;
    }
    return nullptr;
  }
  Engine::Vector3 BodyPosition() const { return player->GetTransform().Position(); }
  // The chain's block values, front first.
  std::vector<float> ChainValues() const {
    std::vector<float> values;
    for (int i = 0; i < chain.Count(); ++i)
      if (MovableObject* block = chain.GetMovableObjectByIndex(i)) values.push_back(block->Value());
    return values;
  }
  Engine::PrefabRef Prefab(Engine::SceneObject& object) {
    return Engine::PrefabRef(
        std::make_shared<const Engine::PrefabSlot>(Engine::PrefabSlot{object.Name(), &object}));
  }

  Engine::World world;
  Engine::FakeInputSource input;
  GameConfigs& configs = world.Assets().Create<GameConfigs>("GameConfigs");
  UpgradeConfigs& upgrades = world.Assets().Create<UpgradeConfigs>("UpgradeConfigs");
  FollowerContainer& chain = world.Assets().Create<FollowerContainer>("FollowerContainer");
  VoidGameEvent& nextLevelLoaded = world.Assets().Create<VoidGameEvent>("NextLevelLoaded");
  VoidGameEvent& gameStart = world.Assets().Create<VoidGameEvent>("GameStart");
  VoidGameEvent& gameEnded = world.Assets().Create<VoidGameEvent>("GameEnded");
  VoidGameEvent& collectorEnter = world.Assets().Create<VoidGameEvent>("CollectorEnter");
  VoidGameEvent& collectorExit = world.Assets().Create<VoidGameEvent>("CollectorExit");
  VoidGameEvent& finished = world.Assets().Create<VoidGameEvent>("Finished");
  Framework::ScriptableVariables::FloatVariable& fireRate =
      world.Assets().Create<Framework::ScriptableVariables::FloatVariable>("FireRate");

  Engine::SceneObject* templates = nullptr;
  Player* player = nullptr;
  Engine::Transform* root = nullptr;
  Engine::Transform* cameraTarget = nullptr;
  Engine::Transform* followerTarget = nullptr;
  Engine::SceneObject* evolveFx = nullptr;  // the effect's template
  PoolingSystem* pool = nullptr;
  int shots = 0;
  // How often a copy of each gun model woke (OnEnable), by gunID.
  static constexpr int kMaxGunModels = 6;
  std::array<int, kMaxGunModels> modelWakes{};

 private:
  Engine::SceneObject& Template(const std::string& name) {
    return world.CreateObject(name, &templates->GetTransform());
  }
  Engine::SceneObject& GunModel(const std::string& name, int gunID) {
    Engine::SceneObject& object = Template(name);
    Engine::Transform& model = world.CreateObject("Model", &object.GetTransform()).GetTransform();
    Engine::Transform& muzzle = world.CreateObject("Muzzle", &model).GetTransform();
    auto* gun = object.AddComponent<Gun>();
    gun->gunID = gunID;
    gun->configs = &configs;
    gun->upgradeConfigs = &upgrades;
    gun->root = &model;
    gun->throwPoint = &muzzle;
    object.AddComponent<BulletWakeCounter>()->shots = &modelWakes[static_cast<size_t>(gunID)];
    return object;
  }
  void BuildArmament(int gunModels) {
    configs.defShootAngles = {0};
    for (int id = 0; id < gunModels && id < kMaxGunModels; ++id) {
      std::string name = "Gun";
      name += std::to_string(id);
      configs.guns.push_back(Prefab(GunModel(name, id)));
    }
    Engine::SceneObject& hand = Template("GunHand");
    hand.AddComponent<GunHand>();
    configs.gunHandPrefab = Prefab(hand);

    Engine::SceneObject& bullet = Template("Bullet");
    bullet.AddComponent<Bullet>()->configs = &configs;
    bullet.AddComponent<BulletWakeCounter>()->shots = &shots;
    configs.bulletPrefab = Prefab(bullet);

    Engine::SceneObject& block = Template("MovableObject");
    block.AddComponent<MovableObject>()->configs = &configs;
    evolveFx = &Template("EvolveUpFX");

    Engine::SceneObject& pools = world.CreateObject("Pools");
    pool = pools.AddComponent<PoolingSystem>();
    pool->poolingItems = {PoolingSystem::PoolingItems(Prefab(block), 16),
                          PoolingSystem::PoolingItems(Prefab(*evolveFx), 1)};
    auto* bullets = world.CreateObject("Bullets").AddComponent<BulletPooling>();
    bullets->configs = &configs;
    bullets->count = 40;

    auto* follower = world.CreateObject("Chain").AddComponent<FollowerController>();
    follower->configs = &configs;
    follower->container = &chain;
    follower->onGameStart = &gameStart;
    follower->onGameEnded = &gameEnded;
  }
};

}  // namespace GameAssets::Scripts::Testing
