#pragma once
// RunSession: the shipped content in a headless world, driven the way the game drives a run. The
// session plays the level loader's part itself: it loads the test road on top of the main scene
// and raises the next-level-loaded and game-started channels, so the loader is told to load and
// announce nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/fake_input_source.h"
#include "engine/input/input_system.h"
#include "engine/prefs/preferences_store.h"
#include "framework/events/void_game_event.h"
#include "game/bullet.h"
#include "game/bullet_pooling.h"
#include "game/follower_container.h"
#include "game/game_bootstrap.h"
#include "game/game_configs.h"
#include "game/gun.h"
#include "game/player.h"
#include "game/support/silent_level_loader.h"
#include "game/upgrade_configs.h"

namespace GameAssets::Scripts::Testing {

// A steady finger in the middle of the 540 x 960 portrait screen: the road, away from any panel.
inline constexpr Engine::Vector2 kScreenMiddle{270, 480};

class RunSession {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr const char* kLevel = "Level1";

  // Loads the content and the main scene; `prefs` keeps the saved state (a fresh memory store
  // when empty).
  explicit RunSession(std::unique_ptr<Engine::PreferencesBackend> prefs = nullptr)
      : world(Options(std::move(prefs))) {
    Engine::Random::Seed(20240611);
    world.Input().SetSource(&input);
    started = StartGame(world, TRACER_CONTENT_DIR);
    SilenceLevelLoader(world);
    // The frame in which the main scene is built and starts.
    world.Step(kFrame);
  }

  RunSession(const RunSession&) = delete;
  RunSession& operator=(const RunSession&) = delete;

  // The level scene on top of the main scene, then next level loaded: the chain is built and
  // the camera jumps to its menu framing.
  void LoadLevel() {
    world.Scenes().LoadScene(kLevel, Engine::LoadSceneMode::Additive);
    world.Step(kFrame);
    Channel("NextLevelLoaded").Raise();
  }
  // The first touch: game started.
  void StartRun() { Channel("GameStarted").Raise(); }
  void LoadAndStart() {
    LoadLevel();
    StartRun();
  }

  // `frames` frames of dt each.
  void Run(int frames, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) world.Step(dt);
  }
  // Frames covering `seconds` at dt.
  static int Frames(float seconds, float dt = kFrame) {
    return static_cast<int>(seconds / dt + 0.5f);
  }

  template <class T>
  T& Asset(std::string_view name) {
    T* asset = world.Assets().Find<T>(name);
    EXPECT_NE(asset, nullptr) << "the content has no asset " << name;
    return *asset;
  }
  Framework::EventSystem::VoidGameEvent& Channel(std::string_view name) {
    return Asset<Framework::EventSystem::VoidGameEvent>(name);
  }
  GameConfigs& Configs() { return Asset<GameConfigs>("GameConfigs"); }
  UpgradeConfigs& Upgrades() { return Asset<UpgradeConfigs>("UpgradeConfigs"); }
  FollowerContainer& Chain() { return Asset<FollowerContainer>("FollowerContainer"); }

  // The player of the main scene; the test fails at once without one.
  Player& PlayerInScene() {
    Player* player = Player::Instance();
    EXPECT_NE(player, nullptr) << "the main scene has no player";
    return *player;
  }
  Engine::Transform& SteeredRoot() { return *PlayerInScene().root.Get(); }
  // The gun in hand's evolve index (its gunID), or -1 without a gun.
  int GunInHand() {
    const Scripts::Gun* gun = PlayerInScene().Gun();
    return gun ? gun->gunID : -1;
  }
  // Bullets of the pool in flight now.
  int BulletsInFlight() const {
    int flying = 0;
    if (const BulletPooling* pool = BulletPooling::Instance())
      for (const auto& bullet : pool->pooledItems)
        if (bullet && bullet->GetSceneObject().ActiveInHierarchy()) ++flying;
    return flying;
  }

  // Declared before the world, which keeps a pointer to it until the world is gone.
  Engine::FakeInputSource input;
  Engine::World world;
  bool started = false;

 private:
  static Engine::WorldOptions Options(std::unique_ptr<Engine::PreferencesBackend> prefs) {
    Engine::WorldOptions options;
    options.preferences = std::move(prefs);
    return options;
  }
};

}  // namespace GameAssets::Scripts::Testing
