#pragma once
// A small main scene for the weapon tests: tuning record, bullet template and pool, ammunition
// block template in the object pool, a player whose follower target anchors the chain, and the
// chain controller. Every piece is built only when a test asks for it.

#include <memory>
#include <string>

#include "engine/core/mesh_renderer.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/data/prefab_ref.h"
#include "engine/fx/trail_renderer.h"
#include "engine/physics/sphere_collider.h"
#include "engine/ui/world_text.h"
#include "framework/events/void_game_event.h"
#include "framework/utilities/pooling_system.h"
#include "framework/variables/float_variable.h"
#include "game/bullet.h"
#include "game/bullet_pooling.h"
#include "game/follower_container.h"
#include "game/follower_controller.h"
#include "game/game_configs.h"
#include "game/movable_object.h"
#include "game/player.h"
#include "game/upgrade_configs.h"

namespace GameAssets::Scripts::Testing {

constexpr float kFrame = 1.0f / 60.0f;

class WeaponTestScene {
 public:
  WeaponTestScene() : configs(world.Assets().Create<GameConfigs>("GameConfigs")) {
    configs.bulletTierValues = {10, 50};
    configs.bulletMaterials = {Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1)};
    for (const Engine::Color& c : configs.bulletMaterials)
      configs.bulletTrailColors.emplace_back(std::vector<Engine::GradientKey>{{0, c}, {1, c}});
    fireRange.SetValue(50);
  }

  static Engine::Color Color(float r, float g, float b) { return Engine::Color{r, g, b, 1}; }

  // An inactive template object and the prefab reference that names it.
  Engine::PrefabRef MakeTemplate(Engine::SceneObject& object) {
    object.SetActive(false);
    return Engine::PrefabRef(
        std::make_shared<Engine::PrefabSlot>(Engine::PrefabSlot{object.Name(), &object}));
  }

  // The bullet template (tagged trigger sphere with a body colour and a trail) and a pool of
  // `count`.
  BulletPooling& MakeBulletPool(int count) {
    Engine::SceneObject& bullet = world.CreateObject("Bullet");
    bullet.SetActive(false);
    bullet.SetTag("Bullet");
    auto* component = bullet.AddComponent<Bullet>();
    component->configs = &configs;
    component->fireRangeValue = &fireRange;
    component->renderer = bullet.AddComponent<Engine::MeshRenderer>();
    component->trail = bullet.AddComponent<Engine::TrailRenderer>();
    bullet.AddComponent<Engine::SphereCollider>()->SetTrigger(true);
    configs.bulletPrefab = MakeTemplate(bullet);

    Engine::SceneObject& object = world.CreateObject("BulletPooling");
    object.SetActive(false);
    auto* pool = object.AddComponent<BulletPooling>();
    pool->configs = &configs;
    pool->count = count;
    object.SetActive(true);
    return *pool;
  }

  // The block template with its label, pooled under "MovableObject", a player whose follower
  // target is its own position, and the chain controller listening to the two channels.
  FollowerController& MakeChain() {
    Engine::SceneObject& block = world.CreateObject("MovableObject");
    block.SetActive(false);
    auto* movable = block.AddComponent<MovableObject>();
    movable->configs = &configs;
    movable->renderer = block.AddComponent<Engine::MeshRenderer>();
    Engine::SceneObject& label = world.CreateObject("Label", &block.GetTransform());
    movable->valueText = label.AddComponent<Engine::WorldText>();

    Engine::SceneObject& poolObject = world.CreateObject("PoolingSystem");
    poolObject.SetActive(false);
    auto* pool = poolObject.AddComponent<PoolingSystem>();
    pool->poolingItems.emplace_back(MakeTemplate(block), 8);
    poolObject.SetActive(true);

    Engine::SceneObject& playerObject = world.CreateObject("Player");
    playerObject.SetActive(false);
    Engine::SceneObject& anchor =
        world.CreateObject("FollowerTarget", &playerObject.GetTransform());
    playerObject.AddComponent<Player>()->followerTarget = &anchor.GetTransform();
    playerObject.SetActive(true);
    player = &playerObject.GetTransform();

    Engine::SceneObject& object = world.CreateObject("FollowerController");
    object.SetActive(false);
    auto* controller = object.AddComponent<FollowerController>();
    controller->configs = &configs;
    controller->container = &container;
    controller->onGameStart = &gameStarted;
    controller->onGameEnded = &gameEnded;
    object.SetActive(true);
    // The frame that runs the controller's and the player's Start.
    world.Step(kFrame);
    return *controller;
  }

  Engine::World world;
  GameConfigs& configs;
  Framework::ScriptableVariables::FloatVariable& fireRange =
      world.Assets().Create<Framework::ScriptableVariables::FloatVariable>("fireRangeValue");
  FollowerContainer& container = world.Assets().Create<FollowerContainer>("FollowerContainer");
  Framework::EventSystem::VoidGameEvent& gameStarted =
      world.Assets().Create<Framework::EventSystem::VoidGameEvent>("onGameStarted");
  Framework::EventSystem::VoidGameEvent& gameEnded =
      world.Assets().Create<Framework::EventSystem::VoidGameEvent>("onGameEnded");
  Engine::Transform* player = nullptr;  // the running character; the chain's anchor moves with it
};

}  // namespace GameAssets::Scripts::Testing
