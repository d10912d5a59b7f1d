#pragma once
// FlowSession: the whole game loop on the shipped content in a headless world. The main scene is
// the shipped "Game" with its flow controller and level loader; the build list holds `levels`
// short levels "Level1".."LevelN" made in code (scene builders that read level text through the
// content loader, so their objects are real prefab instances), or the shipped levels. A scripted
// finger plays: a tap on the road starts the run, drags steer it.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/content_loader.h"
#include "engine/input/fake_input_source.h"
#include "engine/input/input_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/streams/subscription.h"
#include "framework/events/void_game_event.h"
#include "game/game_bootstrap.h"
#include "game/game_status_handler.h"
#include "game/level/level_loader.h"
#include "game/player.h"

namespace GameAssets::Scripts::Testing {

struct FlowOptions {
  int levels = 3;  // short levels made in code; 0 plays the content's own build list
  std::unique_ptr<Engine::PreferencesBackend> prefs{};  // memory when empty
  std::function<std::chrono::steady_clock::time_point()> clock{};
  std::function<std::string(int number)> levelText{};  // scene text; the short level when empty
  std::function<void(Engine::World&)> beforeBoot{};    // after content, before the main scene
};

class FlowSession {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;
  // The middle of the 540 x 960 portrait screen: the road, away from any interface.
  static constexpr Engine::Vector2 kRoad{270, 480};

  // A short level: a collector with no crates arms the finish line at once, one bundle of money
  // lies on the runner's line, and the finish follows.
  static std::string ShortLevel() {
    return R"({"objects": [{"name": "LevelRoot", "components": [{"type": "LevelRoot"}], "children": [
      {"prefab": "BulletCollector", "name": "Collector", "transform": {"position": [0, 0, 4]}},
      {"prefab": "Money", "name": "Money", "transform": {"position": [0, 0, 8]}},
      {"prefab": "Finish", "name": "Finish", "transform": {"position": [0, 0, 12]}}]}]})";
  }

  using Options = FlowOptions;

  explicit FlowSession(Options options = Options()) : world(WorldOptionsOf(options)) {
    Engine::Random::Seed(20240611);
    world.Input().SetSource(&input);
    // The screen interface takes fingers as in the window: a touch on it is over the interface.
    Engine::UiSystem::Of(world).ConnectInput(world);
    RegisterAllTypes();
    loader = std::make_unique<Engine::ContentLoader>(world, TRACER_CONTENT_DIR);
    loaded = loader->LoadAll();
    world.Scenes().RegisterSceneBuilder("Game", [this](Engine::World&, Engine::Scene& scene) {
      ++mainSceneLoads;
      return loader->BuildScene("Game", scene);
    });
    auto text = options.levelText ? options.levelText : [](int) { return ShortLevel(); };
    std::vector<std::string> build{"Game"};
    for (int n = 1; n <= options.levels; ++n) {
      std::string name = "Level" + std::to_string(n);
      build.push_back(name);
      world.Scenes().RegisterSceneBuilder(
          name, [this, n, name, text](Engine::World&, Engine::Scene& scene) {
            return loader->BuildSceneText("scenes/" + name + ".json", text(n), scene);
          });
    }
    if (options.levels > 0) world.Scenes().SetBuildList(build);
    Count("NextLevelLoaded", announced);
    Count("GameStarted", started);
    Count("GameWon", won);
    Count("Finished", finished);
    if (options.beforeBoot) options.beforeBoot(world);
    world.Scenes().LoadScene(0);
  }
  FlowSession(const FlowSession&) = delete;
  FlowSession& operator=(const FlowSession&) = delete;

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
  // Steps until `done` or `limit` frames; true when done.
  bool StepUntil(const std::function<bool()>& done, int limit = 60 * 60) {
    for (int i = 0; i < limit && !done(); ++i) world.Step(kFrame);
    return done();
  }
  // Steps until the level has been announced once more than `before`.
  bool WaitForLevel(int before) {
    return StepUntil([&] { return announced > before; }, 10);
  }
  // A tap at `where`: down in the next frame, up in the one after.
  void Tap(Engine::Vector2 where) {
    input.Drag(0, where, where, 0);
    Step(2);
  }
  // Where a finger lands on the middle of an interface element (framebuffer pixels, y down).
  Engine::Vector2 ScreenPointOf(const Engine::SceneObject& element) {
    const auto* rect = element.GetComponent<Engine::RectTransform>();
    EXPECT_NE(rect, nullptr) << element.Name() << " has no rect";
    if (!rect) return kRoad;
    const Engine::Vector2 middle = rect->ScreenRect().Center();
    const float height = static_cast<float>(Engine::UiSystem::Of(world).ScreenSize().y);
    return {middle.x, height - middle.y};
  }
  // The object at `path` below the roots of the loaded scenes ("UI/WinPanel"), active or not.
  Engine::SceneObject* Find(std::string_view path) {
    for (const auto& object : world.Objects()) {
      std::string full = object->Name();
      for (const Engine::Transform* up = object->GetTransform().Parent(); up; up = up->Parent())
        full = up->GetSceneObject().Name() + "/" + full;
      if (full == path) return object.get();
    }
    return nullptr;
  }
  // One of the shop's buttons, on the interface at the bottom of the screen.
  Engine::Vector2 ShopButton() {
    Engine::SceneObject* button = Find("HUD/SafeArea/ShopPanel/FireRateButton");
    EXPECT_NE(button, nullptr) << "the HUD has no fire-rate button";
    return button ? ScreenPointOf(*button) : kRoad;
  }

  // One level from its announcement: a tap on the road starts it, drags steer left and right
  // while it runs, then it runs until won, for two minutes at most (the longest shipped level
  // is a minute to its finish line, and its collectors slow the runner). True when it was won.
  bool PlayLevel() {
    const int wins = won;
    Tap(kRoad);
    for (int i = 0; i < 2; ++i) {
      input.Drag(0, kRoad, Engine::Vector2(200, 480), 10);
      input.Drag(0, kRoad, Engine::Vector2(340, 480), 10);
    }
    return StepUntil(
        [&] {
          if (Player* player = Player::Instance())
            if (Engine::Transform* steered = player->root.Get())
              widestSteer = std::max(widestSteer, std::abs(steered->LocalPosition().x));
          return won > wins;
        },
        60 * 120);
  }
  // The next-level button of the win panel: the main scene reloads and the next level comes.
  bool NextLevel() {
    const int before = announced;
    Loader().LoadNextLevel();
    return WaitForLevel(before);
  }

  template <class T>
  T& Asset(std::string_view name) {
    T* asset = world.Assets().Find<T>(name);
    EXPECT_NE(asset, nullptr) << "the content has no asset " << name;
    return *asset;
  }
  Framework::Utilities::LevelLoader& Loader() {
    return Asset<Framework::Utilities::LevelLoader>("LevelLoader");
  }
  GameStatusHandler& Flow() {
    GameStatusHandler* flow = GameStatusHandler::Instance();
    EXPECT_NE(flow, nullptr) << "the main scene has no flow controller";
    return *flow;
  }
  // The loaded level scene's name, or "" when none is loaded.
  std::string LoadedLevel() {
    for (const Engine::Scene* scene : world.Scenes().LoadedScenes())
      if (scene->Name() != "Game") return scene->Name();
    return "";
  }

  // Declared before the world, which keeps a pointer to it until the world is gone.
  Engine::FakeInputSource input;
  Engine::World world;
  std::unique_ptr<Engine::ContentLoader> loader;
  bool loaded = false;
  int mainSceneLoads = 0;
  int announced = 0;
  int started = 0;
  int won = 0;
  int finished = 0;
  float widestSteer = 0;  // the furthest the drags took the runner off the middle

 private:
  static Engine::WorldOptions WorldOptionsOf(Options& options) {
    Engine::WorldOptions out;
    out.preferences = std::move(options.prefs);
    out.clock = std::move(options.clock);
    return out;
  }
  void Count(std::string_view channel, int& counter) {
    auto* event = world.Assets().Find<Framework::EventSystem::VoidGameEvent>(channel);
    ASSERT_NE(event, nullptr) << channel;
    counters.push_back(event->Subscribe([&counter] { ++counter; }));
  }
  std::vector<Engine::Subscription> counters;
};

}  // namespace GameAssets::Scripts::Testing
