#include "app/windowed_game.h"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/frame_stats.h"
#include "app/keyboard_steering.h"
#include "app/pause_control.h"
#include "app/start_checks.h"
#include "engine/audio/audio.h"
#include "engine/audio/alsa/device_audio.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/input/push_input_source.h"
#include "engine/platform/window.h"
#include "engine/prefs/file_preferences_backend.h"
#include "engine/prefs/preferences_location.h"
#include "engine/render/scene_renderer.h"
#include "engine/render/screenshot.h"
#include "engine/render/text_renderer.h"
#include "engine/text/font.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "framework/utilities/level_system.h"
#include "game/bot/playing_bot.h"
#include "game/game_bootstrap.h"

namespace TracerRun {
namespace {

// Screenshots and scripted runs must not depend on how fast the machine draws.
constexpr float kFixedStep = 1.0f / 60.0f;

// What the app itself draws over the game: the pause screen and the frame time. Kept in the
// scene that survives loads, so a level change in between keeps them.
class Overlay {
 public:
  explicit Overlay(Engine::World& world) {
    Engine::SceneObject& root =
        world.CreateObject("AppOverlay", nullptr, &world.Scenes().KeepAliveScene());
    root.AddComponent<Engine::RectTransform>()->Stretch();
    root.AddComponent<Engine::Canvas>()->sortOrder = 1000;  // over every panel of the game

    paused_ = &world.CreateObject("Paused", &root.GetTransform());
    paused_->AddComponent<Engine::RectTransform>()->Stretch();
    paused_->AddComponent<Engine::Image>()->color = Engine::Color(0, 0, 0, 0.55f);
    Engine::SceneObject& label = world.CreateObject("Label", &paused_->GetTransform());
    auto* labelRect = label.AddComponent<Engine::RectTransform>();
    labelRect->sizeDelta = Engine::Vector2(440, 80);
    labelRect->anchoredPosition = Engine::Vector2(0, 190);  // above the tap hint
    Engine::Text* text = label.AddComponent<Engine::Text>();
    text->text = "PAUSED";
    text->fontSize = 64;
    text->bold = true;
    Engine::SceneObject& hint = world.CreateObject("Hint", &paused_->GetTransform());
    auto* hintRect = hint.AddComponent<Engine::RectTransform>();
    hintRect->sizeDelta = Engine::Vector2(440, 40);
    hintRect->anchoredPosition = Engine::Vector2(0, 135);
    Engine::Text* hintText = hint.AddComponent<Engine::Text>();
    hintText->text = "Esc to play on";
    hintText->fontSize = 30;
    paused_->SetActive(false);

    Engine::SceneObject& fps = world.CreateObject("FrameTime", &root.GetTransform());
    auto* fpsRect = fps.AddComponent<Engine::RectTransform>();
    // The top right corner: clear of the menu button and the level number.
    fpsRect->SetAnchors({1, 1}, {1, 1});
    fpsRect->pivot = Engine::Vector2(1, 1);
    fpsRect->anchoredPosition = Engine::Vector2(-8, -4);
    fpsRect->sizeDelta = Engine::Vector2(300, 20);
    fpsText_ = fps.AddComponent<Engine::Text>();
    fpsText_->fontSize = 16;
    fpsText_->horizontalAlignment = Engine::HorizontalAlignment::Right;
    fpsText_->color = Engine::Color(1, 1, 0.4f, 1);
    fps.SetActive(false);
  }

  void ShowPaused(bool shown) { paused_->SetActive(shown); }
  void ShowFrameTime(const std::string& text) {
    fpsText_->GetSceneObject().SetActive(true);
    fpsText_->SetText(text);
  }

 private:
  Engine::SceneObject* paused_ = nullptr;
  Engine::Text* fpsText_ = nullptr;
};

// Starts at level number `level` (1 is the first) by saving it as the player's progress, the
// way winning the levels before it would have. Returns the problem, if any.
std::string StartAtLevel(Engine::World& world, int level) {
  if (level == 0) return {};
  const auto systems = world.Assets().FindAll<Framework::Utilities::LevelSystem>();
  if (systems.empty()) return fmt::format("--level {}: the content has no level list", level);
  Framework::Utilities::LevelSystem& levels = *systems.front();
  const std::string problem = LevelProblem(level, levels.GetTotalLevelCount());
  if (problem.empty()) levels.SetLevel(level - 1);
  return problem;
}

// The font every text uses: the one asked for when it can be read, else the shipped one (the
// font loader says once why the asked one is not used).
std::string ChosenFont(const std::string& asked) {
  if (asked.empty()) return Engine::TextRenderer::DefaultFontPath();
  Engine::Font probe;
  if (probe.Load(asked, "the shipped font is used instead")) return asked;
  return Engine::TextRenderer::DefaultFontPath();
}

}  // namespace

int RunWindowed(const Options& options, const std::filesystem::path& content,
                std::optional<InputScript> script) {
  const bool screenshotMode = !options.screenshot.empty();
  // A capture or a replay steps fixed frames, and a lost focus does not pause it: the frames a
  // script counts must be the frames the game plays.
  const bool fixedStep = screenshotMode || script.has_value() || options.bot;
  Engine::WorldOptions worldOptions;
  const auto dataDir = Engine::DefaultPreferencesDirectory(options.dataDir.c_str());
  // Saves in play go to a writer thread: a sync on a slow disk must not stall a frame.
  auto preferences = std::make_unique<Engine::FilePreferencesBackend>(dataDir);
  preferences->StartBackgroundWriter();
  worldOptions.preferences = std::move(preferences);
  Engine::World world(std::move(worldOptions));
  if (!GameAssets::Scripts::StartGame(world, content)) {
    Engine::Log::Errorf("Game: the content in {} could not be loaded, see the messages above",
                        content.string());
    return 1;
  }
  if (const std::string problem = StartAtLevel(world, options.level); !problem.empty()) {
    std::cerr << "tracer-run: " << problem << "\n";
    return kUsageErrorExit;
  }
  // Once the start is sure, so a mistake is not preceded by a word about the sound device. The
  // master volume the saved sound switch set carries over to the device; silent without one.
  Engine::DeviceAudio sound;
  // Fonts baked by an earlier start are read back instead of baked again.
  Engine::Font::SetCacheDirectory(Engine::Font::DefaultCacheDirectory());
  const std::string font = ChosenFont(options.font);

  const bool vsync = options.vsync && !screenshotMode;
  auto window = Engine::Window::Create(
      {.title = "Tracer Run", .size = {options.width, options.height}, .vsync = vsync});
  if (!window) return 1;  // the window layer said why

  Engine::PushInputSource pointer;
  world.Input().SetSource(&pointer);
  // The bot replaces the mouse as the finger; the keys and a script's Esc still work.
  std::optional<GameAssets::Scripts::PlayingBot> bot;
  if (options.bot) {
    bot.emplace(world, GameAssets::Scripts::BotOptions{});
    world.Input().SetSource(&*bot);
  }
  Engine::UiSystem& ui = Engine::UiSystem::Of(world);
  ui.ConnectInput(world);
  Overlay overlay(world);
  std::optional<InputScriptPlayer> player;
  if (script) player.emplace(std::move(*script));
  KeyboardSteering keys;
  FrameStats stats;
  size_t drawItems = 0;
  int drawCalls = 0;

  bool ok = true;
  {
    Engine::SceneRenderer renderer;
    renderer.Init(font);
    int frame = 0;
    PauseControl pause(!fixedStep);
    double previousStart = -1;
    double shownSince = window->Time();
    double shownSum = 0;
    int shownFrames = 0;
    Engine::FramePolicy applied;  // what the window was opened with
    applied.vSyncCount = vsync ? 1 : 0;
    // What follows a change of the pause: the screen says so, and a held finger or key must
    // not keep steering once play goes on.
    auto afterPauseChange = [&](bool changed) {
      if (!changed) return;
      overlay.ShowPaused(pause.Paused());
      // Sounds under way hold with the game and play on with it.
      Engine::Audio::SetPaused(pause.Paused());
      if (pause.Paused()) {
        pointer.ReleaseAll();
        keys.Update(false, false, 0, {}, pointer);
        world.SavePreferencesNow();
      }
    };
    window->Run([&](double dt) {
      const double start = window->Time();
      if (options.showFps && previousStart >= 0) {
        stats.Add(start - previousStart);
        shownSum += start - previousStart;
        ++shownFrames;
        if (start - shownSince >= 0.5 && shownFrames > 0) {
          const double ms = shownSum / shownFrames * 1000;
          overlay.ShowFrameTime(fmt::format("{:.2f} ms  {:.0f} fps  {} calls", ms,
                                            ms > 0 ? 1000 / ms : 0.0, drawCalls));
          shownSince = start;
          shownSum = 0;
          shownFrames = 0;
        }
      }
      previousStart = start;
      // Screenshots run unpaced; otherwise the game's frame rate and sync take effect on the
      // frame after it asks, unless --no-vsync asked for none. Keeping the screen awake
      // (neverSleep) needs a platform call GLFW does not have for a desktop window; the
      // desktop's own power settings decide.
      if (!screenshotMode && world.FramePacing() != applied) {
        applied = world.FramePacing();
        window->SetSwapInterval(options.vsync ? applied.vSyncCount : 0);
        window->SetTargetFrameRate(options.vsync ? applied.targetFrameRate : 0);
      }
      const glm::ivec2 size = window->FramebufferSize();
      const Engine::Vector2 screen(size);
      world.Input().SetScreenSize(screen);
      ui.SetScreenSize(size);
      if (window->TakeFocusLost()) {
        // The player may not come back: make progress durable and let go of the finger.
        pointer.ReleaseAll();
        world.SavePreferencesNow();
        afterPauseChange(pause.FocusLost());
      }
      if (window->TakeFocusGained()) afterPauseChange(pause.FocusGained());

      if (player) player->PlayFrame(frame, screen, pointer);
      const Engine::KeyboardState& keyboard = window->Keyboard();
      const bool escape = keyboard.escapePressed || (player && player->Keys().escapePressed);
      if (escape) afterPauseChange(pause.TogglePause());
      if (!pause.Paused()) {
        const Engine::MouseState& mouse = window->Mouse();
        if (mouse.leftPressed || mouse.leftDown) pointer.Press(0, mouse.position);
        if (mouse.leftDown) pointer.Move(0, mouse.position);
        if (mouse.leftReleased && !mouse.leftDown) pointer.Release(0);
        const bool left = keyboard.leftDown || (player && player->Keys().left);
        const bool right = keyboard.rightDown || (player && player->Keys().right);
        const float step = fixedStep ? kFixedStep : static_cast<float>(dt);
        keys.Update(left, right, step, screen, pointer);
        world.Step(step);
      }
      renderer.Render(world, size);
      drawItems = renderer.LastItemCount();
      drawCalls = renderer.LastDrawCalls();
      ++frame;
      if (screenshotMode && frame >= options.frames) {
        ok = Engine::SaveScreenshot(options.screenshot, size);
        return false;
      }
      return !(options.frames > 0 && frame >= options.frames);
    });
  }
  // Closing the window, like any other way out, keeps the progress.
  world.SavePreferencesNow();
  if (options.showFps)
    std::cout << FormatFrameSummary(stats.Summarise(), drawItems, drawCalls) << "\n";
  return ok ? 0 : 1;
}

}  // namespace TracerRun
