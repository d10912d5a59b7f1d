#pragma once
// RoadSession: the shipped content in a headless world with a road that a test writes itself.
// The main scene is loaded as the game loads it; the road is a scene file given as text, built by
// the content loader on top of it, so its objects are real prefab instances with the overrides a
// level would give them (and bad content is reported as it would be in a level). The session
// then plays the level loader's part: next level loaded, then game started (the content's loader
// is silenced).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/data/content_loader.h"
#include "engine/input/fake_input_source.h"
#include "engine/input/input_system.h"
#include "framework/events/void_game_event.h"
#include "game/game_bootstrap.h"
#include "game/game_configs.h"
#include "game/support/silent_level_loader.h"
#include "game/upgrade_configs.h"

namespace GameAssets::Scripts::Testing {

class RoadSession {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit RoadSession(float dt = kFrame) : dt_(dt) {
    Engine::Random::Seed(20240611);
    world.Input().SetSource(&input);
    RegisterAllTypes();
    loader = std::make_unique<Engine::ContentLoader>(world, TRACER_CONTENT_DIR);
    loaded = loader->LoadAll();
    SilenceLevelLoader(world);
    world.Scenes().LoadScene(0);
    world.Step(dt_);
  }
  RoadSession(const RoadSession&) = delete;
  RoadSession& operator=(const RoadSession&) = delete;

  // Builds `objects` (the JSON array of a scene file's "objects") as the road; false when the
  // loader could not build it.
  bool BuildRoad(std::string_view objects) {
    Engine::Scene& road = world.Scenes().CreateScene("TestRoad");
    const std::string text = std::string(R"({"objects": )") + std::string(objects) + "}";
    return loader->BuildSceneText("scenes/TestRoad.json", text, road);
  }
  // Next level loaded, then game started: the character starts running.
  void Start() {
    Channel("NextLevelLoaded").Raise();
    Channel("GameStarted").Raise();
  }
  void Run(float seconds) {
    const int frames = static_cast<int>(seconds / dt_ + 0.5f);
    for (int i = 0; i < frames; ++i) world.Step(dt_);
  }
  float Dt() const { return dt_; }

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

  // The first object of that name anywhere in the world, active or not, or nullptr.
  Engine::SceneObject* Find(std::string_view name) const {
    for (const auto& object : world.Objects())
      if (object->Name() == name && object->GetScene()) return object.get();
    return nullptr;
  }
  // Objects of that name active now.
  int ActiveCount(std::string_view name) const {
    int count = 0;
    for (const auto& object : world.Objects())
      if (object->Name() == name && object->ActiveInHierarchy()) ++count;
    return count;
  }

  // Declared before the world, which keeps a pointer to it until the world is gone.
  Engine::FakeInputSource input;
  Engine::World world;
  std::unique_ptr<Engine::ContentLoader> loader;
  bool loaded = false;

 private:
  float dt_;
};

}  // namespace GameAssets::Scripts::Testing
