// tracer-run: the game in a window, plus the tools that share its start-up (content check,
// screenshots for CI, the headless simulator).

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/simulate.h"
#include "app/type_listing.h"
#include "engine/audio/openal/device_audio.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/type_info.h"
#include "engine/input/input_system.h"
#include "engine/input/push_input_source.h"
#include "engine/platform/window.h"
#include "engine/prefs/file_preferences_backend.h"
#include "engine/prefs/preferences_location.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/screenshot.h"
#include "engine/text/font.h"
#include "engine/ui/ui_system.h"
#include "framework/utilities/number_format.h"
#include "game/game_bootstrap.h"

namespace {

std::filesystem::path DefaultContentDir() {
  // An installed game keeps its content beside the binary; a build tree uses the sources.
  std::error_code ec;
  const auto beside = std::filesystem::canonical("/proc/self/exe", ec).parent_path() / "content";
  if (!ec && std::filesystem::exists(beside / "build.json")) return beside;
  return TRACER_CONTENT_DIR;
}

int RunWindowed(const TracerRun::Options& options) {
  const bool screenshotMode = !options.screenshot.empty();
  Engine::WorldOptions worldOptions;
  const auto dataDir = Engine::DefaultPreferencesDirectory(options.dataDir.c_str());
  worldOptions.preferences = std::make_unique<Engine::FilePreferencesBackend>(dataDir);
  Engine::World world(std::move(worldOptions));
  // Before the game starts, so the saved sound switch reaches the device; silent without one.
  Engine::DeviceAudio sound;

  auto window = Engine::Window::Create(
      {.title = "Tracer Run", .size = {options.width, options.height}, .vsync = !screenshotMode});
  if (!window) return 1;  // the window layer said why

  Engine::PushInputSource pointer;
  world.Input().SetSource(&pointer);
  Engine::UiSystem& ui = Engine::UiSystem::Of(world);
  ui.ConnectInput(world);
  const std::filesystem::path content =
      options.contentDir.empty() ? DefaultContentDir() : std::filesystem::path(options.contentDir);
  if (!GameAssets::Scripts::StartGame(world, content)) {
    Engine::Log::Errorf("Game: the content in {} could not be loaded, see the messages above",
                        content.string());
    return 1;
  }

  bool ok = true;
  {
    // Fonts baked by an earlier start are read back instead of baked again.
    Engine::Font::SetCacheDirectory(Engine::Font::DefaultCacheDirectory());
    Engine::SceneRenderer renderer;
    renderer.Init();
    int frame = 0;
    Engine::FramePolicy applied;  // what the window was opened with
    applied.vSyncCount = screenshotMode ? 0 : 1;
    window->Run([&](double dt) {
      // Screenshots run unpaced; otherwise the game's frame rate and sync take effect on the
      // frame after it asks. Keeping the screen awake (neverSleep) needs a platform call GLFW
      // does not have for a desktop window; the desktop's own power settings decide.
      if (!screenshotMode && world.FramePacing() != applied) {
        applied = world.FramePacing();
        window->SetSwapInterval(applied.vSyncCount);
        window->SetTargetFrameRate(applied.targetFrameRate);
      }
      const glm::ivec2 size = window->FramebufferSize();
      world.Input().SetScreenSize(Engine::Vector2(size));
      ui.SetScreenSize(size);
      if (window->TakeFocusLost()) {
        // The player may not come back: make progress durable and let go of the finger.
        pointer.ReleaseAll();
        world.SavePreferencesNow();
      }
      const Engine::MouseState& mouse = window->Mouse();
      if (mouse.leftPressed || mouse.leftDown) pointer.Press(0, mouse.position);
      if (mouse.leftDown) pointer.Move(0, mouse.position);
      if (mouse.leftReleased && !mouse.leftDown) pointer.Release(0);
      // Screenshots must not depend on how fast the machine draws: step a fixed 60 fps frame.
      world.Step(screenshotMode ? 1.0f / 60.0f : static_cast<float>(dt));
      renderer.Render(world, size);
      if (screenshotMode && ++frame >= options.frames) {
        ok = Engine::SaveScreenshot(options.screenshot, size);
        return false;
      }
      if (!screenshotMode && options.frames > 0 && ++frame >= options.frames) return false;
      return true;
    });
  }
  world.SavePreferencesNow();
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Money and counters read in the player's language; the process itself stays in the "C"
  // locale that content parsing needs.
  GameAssets::Scripts::NumberFormat::SetCurrent(
      GameAssets::Scripts::NumberFormat::FromEnvironment());
  const TracerRun::CommandLine commandLine =
      TracerRun::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  std::cout << commandLine.out;
  std::cerr << commandLine.error;
  if (!commandLine.options) return commandLine.exitCode;
  const TracerRun::Options& options = *commandLine.options;

  switch (options.mode) {
    case TracerRun::Options::Mode::CheckContent: {
      const std::filesystem::path dir = options.checkContent.empty()
                                            ? DefaultContentDir()
                                            : std::filesystem::path(options.checkContent);
      return GameAssets::Scripts::CheckContent(dir, std::cout);
    }
    case TracerRun::Options::Mode::ListTypes:
      GameAssets::Scripts::RegisterAllTypes();
      TracerRun::ListTypes(Engine::TypeRegistry::Get(), std::cout);
      return 0;
    case TracerRun::Options::Mode::Simulate:
      return TracerRun::RunSimulation(options,
                                      options.contentDir.empty()
                                          ? DefaultContentDir()
                                          : std::filesystem::path(options.contentDir),
                                      std::cout, std::cerr);
    case TracerRun::Options::Mode::Play:
      break;
  }
  return RunWindowed(options);
}
