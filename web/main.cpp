// The game in the browser: the page (web/shell.html, web/pre.js) has loaded the packed content
// into /content and the saves into /save before this runs; from here on the browser calls one
// frame per display refresh.

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <memory>
#include <numeric>
#include <string>

#include "engine/core/haptics.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/input/push_input_source.h"
#include "engine/platform/web_page.h"
#include "engine/platform/web_preferences_backend.h"
#include "engine/platform/web_touch.h"
#include "engine/platform/window.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/ui_system.h"
#include "framework/utilities/number_format.h"
#include "game/game_bootstrap.h"
#include "game/player.h"

namespace {

// Everything the frames use. The browser calls frames after main has returned control, so it
// lives on the heap for the page's whole life and is never destroyed.
struct Game {
  std::unique_ptr<Engine::World> world;
  std::unique_ptr<Engine::Window> window;
  Engine::PushInputSource pointers;
  Engine::SceneRenderer renderer;
  Engine::WebPage::VibrationSink vibration;
  long frames = 0;
  // Milliseconds each of the last frames took to step and draw, for the status below.
  std::array<float, 60> work{};
};

Game* g_game = nullptr;

bool Frame(Game& game, double dt) {
  const double start = emscripten_get_now();
  Engine::World& world = *game.world;
  const glm::ivec2 size = Engine::WebPage::FitCanvas();
  world.Input().SetScreenSize(Engine::Vector2(size));
  Engine::UiSystem::Of(world).SetScreenSize(size);
  world.Step(static_cast<float>(dt));
  game.renderer.Render(world, size);
  game.work[static_cast<size_t>(game.frames) % game.work.size()] =
      static_cast<float>(emscripten_get_now() - start);
  if (++game.frames == 1) {
    EM_ASM({
      if (Module.tracerFirstFrame) Module.tracerFirstFrame();
    });
  }
  return true;
}

}  // namespace

// The page's (and the browser test's) view of the running game: frames drawn, whether the
// level's player is there and running, its sideways offset and forward distance and the decimal
// separator in use, the mean and the longest time the last 60 frames took to step and draw (ms);
// and a saved value read back through the game's own store.
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* TracerWebStatus() {
  static std::string text;
  const GameAssets::Scripts::Player* player = GameAssets::Scripts::Player::Instance();
  const Engine::Transform* root = player ? player->root.Get() : nullptr;
  const Engine::Vector3 steered = root ? root->LocalPosition() : Engine::Vector3(0.0f);
  const Engine::Vector3 at = player ? player->GetTransform().Position() : Engine::Vector3(0.0f);
  const std::array<float, 60> work = g_game ? g_game->work : std::array<float, 60>{};
  const float mean =
      std::accumulate(work.begin(), work.end(), 0.0f) / static_cast<float>(work.size());
  const float most = *std::max_element(work.begin(), work.end());
  text = "{\"frames\":" + std::to_string(g_game ? g_game->frames : 0) +
         ",\"player\":" + (player ? "true" : "false") +
         ",\"running\":" + (player && player->IsRunning() ? "true" : "false") +
         ",\"x\":" + std::to_string(steered.x) + ",\"z\":" + std::to_string(at.z) +
         ",\"workMean\":" + std::to_string(mean) + ",\"workMax\":" + std::to_string(most) +
         ",\"decimal\":\"" + GameAssets::Scripts::NumberFormat::Current().decimalSeparator + "\"}";
  return text.c_str();
}

EMSCRIPTEN_KEEPALIVE float TracerWebPrefFloat(const char* key) {
  return g_game ? g_game->world->Prefs().GetFloat(key) : 0.0f;
}

EMSCRIPTEN_KEEPALIVE int TracerWebPrefInt(const char* key) {
  return g_game ? g_game->world->Prefs().GetInt(key) : 0;
}
}

int main() {
  GameAssets::Scripts::NumberFormat format;
  format.decimalSeparator = Engine::WebPage::DecimalSeparator();
  GameAssets::Scripts::NumberFormat::SetCurrent(format);

  g_game = new Game();
  Game& game = *g_game;
  Engine::WorldOptions options;
  options.preferences = std::make_unique<Engine::WebPreferencesBackend>(
      Engine::WebPreferencesBackend::kDirectory,
      &Engine::WebPreferencesBackend::PersistBrowserStorage);
  game.world = std::make_unique<Engine::World>(std::move(options));

  game.window = Engine::Window::Create({.title = "Tracer Run", .size = {540, 960}});
  if (!game.window) return 1;  // the window layer said why (no WebGL 2)

  Engine::World& world = *game.world;
  world.Input().SetSource(&game.pointers);
  Engine::WebTouch::Connect(game.pointers);
  Engine::UiSystem::Of(world).ConnectInput(world);
  Engine::Haptics::SetSink(&game.vibration);
  // A hidden page may never be shown again: make progress durable and let go of the fingers.
  Engine::WebPage::OnVisibility([&game] {
    game.pointers.ReleaseAll();
    game.world->SavePreferencesNow();
  });
  // The sound device joins here once the build has one; until then the game plays silent
  // (the page already unlocks and suspends Web Audio for it).

  if (!GameAssets::Scripts::StartGame(world, "/content")) {
    Engine::Log::Error("Game: the packed content could not be loaded, see the messages above");
    return 1;
  }
  game.renderer.Init();
  game.window->Run([&game](double dt) { return Frame(game, dt); });
  return 0;
}
