/*
 * Runs the game without a window by stepping one world at a fixed time step while a PlayingBot
 * supplies the input. Start must succeed before PlayLevel is called, since it creates the bot and
 * subscribes to the game's events. Those subscriptions only count announcements and set flags;
 * PlayLevel steps the world and watches them to learn when a level is ready, running or over.
 * Frame counts times the step give the simulated time, so results don't depend on the wall clock.
 */
#include "game/bot/simulation.h"

#include <algorithm>
#include <numeric>

#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/prefs/file_preferences_backend.h"
#include "engine/ui/ui_system.h"
#include "framework/events/void_game_event.h"
#include "framework/utilities/currency.h"
#include "framework/utilities/level_system.h"
#include "framework/variables/float_variable.h"
#include "framework/variables/int_variable.h"
#include "game/game_bootstrap.h"
#include "game/game_configs.h"
#include "game/game_status_handler.h"
#include "game/gun.h"
#include "game/level/level_loader.h"
#include "game/player.h"
#include "game/upgrade_configs.h"

namespace GameAssets::Scripts {
namespace {

using Framework::ScriptableVariables::FloatVariable;
using Framework::ScriptableVariables::IntVariable;

// The portrait screen the game is laid out for; the bot's fingers land on it.
constexpr glm::ivec2 kScreen{540, 960};
// Frames a main-scene load may take before the level is announced.
constexpr int kLoadFrames = 10 * 60;

// The gun's damage a second: the mean power of the chain's cycle plus the damage bonuses, times
// the bullets of a shot, over the time between shots.
float GunPower(Engine::World& world) {
  const Player* player = Player::Instance();
  if (!player) return 0;
  const std::vector<float>& powers = player->Powers();
  // An empty chain counts as zero power, which avoids dividing by zero. Powers of 2 and 4 average
  // 3; with bonuses of 1 and 2 that makes 6, and two bullets every 0.5 seconds give 24.
  float power = powers.empty() ? 0
                               : std::accumulate(powers.begin(), powers.end(), 0.0f) /
                                     static_cast<float>(powers.size());
  if (const auto* damage = world.Assets().Find<FloatVariable>("damageValue"))
    power += damage->Value();
  if (const Scripts::Gun* gun = player->Gun())
    if (gun->upgradeConfigs) power += gun->upgradeConfigs->evolve.GetDamageByIndex(gun->gunID);
  const GameConfigs& tuning = GameConfigs::Or(player->configs);
  // Despite its name, the fire rate is a time between shots, so the maximum used as the fallback
  // is the slowest gun.
  float interval = tuning.MaxFireRate();
  if (const auto* rate = world.Assets().Find<FloatVariable>("fireRateValue"))
    interval = std::clamp(rate->Value(), tuning.MinFireRate(), tuning.MaxFireRate());
  int bullets = 1;
  if (const auto* count = world.Assets().Find<IntVariable>("shootCountValue"))
    bullets = std::clamp(count->Value(), 1, 3);
  return interval > 0 ? power * static_cast<float>(bullets) / interval : 0;
}

}  // namespace

Simulation::Simulation(SimulationOptions options) : options_(std::move(options)) {
  Engine::WorldOptions worldOptions;
  // Saves in play go to a writer thread, as in the windowed game.
  auto preferences = std::make_unique<Engine::FilePreferencesBackend>(options_.dataDir);
  preferences->StartBackgroundWriter();
  worldOptions.preferences = std::move(preferences);
  world_ = std::make_unique<Engine::World>(std::move(worldOptions));
}

Simulation::~Simulation() {
  // Members are destroyed in reverse order of declaration, so the subscriptions and the bot go
  // while the world still exists.
  if (world_) world_->SavePreferencesNow();
  // The bot is the world's input source: it goes after the world has stopped polling it.
  world_->Input().SetSource(nullptr);
}

bool Simulation::Start() {
  // Seeding comes before the game starts, so that random draws made during start-up follow the
  // seed too.
  Engine::Random::Seed(options_.seed);
  if (!StartGame(*world_, options_.contentDir)) return false;
  world_->Input().SetScreenSize(Engine::Vector2(kScreen));
  Engine::UiSystem& ui = Engine::UiSystem::Of(*world_);
  ui.SetScreenSize(kScreen);
  ui.ConnectInput(*world_);
  bot_ = std::make_unique<PlayingBot>(*world_, options_.bot);
  world_->Input().SetSource(bot_.get());
  auto listen = [this](const char* channel, auto reaction) {
    if (auto* event = world_->Assets().Find<Framework::EventSystem::VoidGameEvent>(channel))
      subscriptions_.push_back(event->Subscribe(reaction));
  };
  listen("NextLevelLoaded", [this] { ++announced_; });
  listen("GameStarted", [this] {
    started_ = true;
    startFrame_ = frame_;
  });
  listen("GameEnded", [this] { ended_ = true; });
  // firstLevel counts from 1 and the level index from 0, so firstLevel 3 selects index 2. A
  // profile already on that index is left alone.
  if (auto* levels = world_->Assets().Find<Framework::Utilities::LevelSystem>("LevelSystem"))
    if (Framework::Utilities::LevelSystem::CurrentLevelIndex() != options_.firstLevel - 1)
      levels->SetLevel(options_.firstLevel - 1);
  return true;
}

int Simulation::ShippedLevels() const {
  return std::max(0, world_->Scenes().SceneCountInBuildSettings() - 1);
}

// done refers to a flag that an event handler sets during Step, so it is read afresh before each
// frame. frames is added to, not reset.
bool Simulation::StepUntil(const bool& done, int limit, int& frames) {
  for (int i = 0; i < limit && !done; ++i) {
    world_->Step(options_.step);
    ++frame_;
    ++frames;
  }
  return done;
}

LevelRecord Simulation::PlayLevel() {
  LevelRecord record;
  record.level = Framework::Utilities::LevelSystem::CurrentLevelIndex() + 1;
  int frames = 0;
  // Only an announcement raised by the steps below ends the wait; earlier ones are already in this
  // count.
  const int before = announced_;
  bool announced = false;
  for (int i = 0; i < kLoadFrames && !announced; ++i) {
    world_->Step(options_.step);
    ++frame_;
    ++frames;
    announced = announced_ > before;
  }
  // Cleared after loading, so that events raised while the level loaded cannot end this run.
  started_ = false;
  ended_ = false;
  bool won = false;
  Engine::Subscription onWon;
  if (auto* event = world_->Assets().Find<Framework::EventSystem::VoidGameEvent>("GameWon"))
    onWon = event->Subscribe([&won] { won = true; });
  if (announced) {
    // The limit runs from the announcement, so shopping uses it up too; 300 seconds at 60 steps a
    // second is about 18000 frames.
    const int limit = static_cast<int>(options_.levelTimeLimit / options_.step);
    StepUntil(ended_, limit, frames);
  }
  record.won = won;
  record.frames = frames;
  // The handler stores the frame number before it is incremented, so the starting frame counts: a
  // start in frame 100 and an end in frame 400 give 301 frames, about 5.02 seconds.
  record.runTime = started_ ? static_cast<float>(frame_ - startFrame_) * options_.step : 0;
  if (const GameStatusHandler* flow = GameStatusHandler::Instance())
    record.earnings = flow->GetCollectCurrency();
  record.balance = Framework::Utilities::Currency::Value();
  if (auto* upgrades = world_->Assets().Find<UpgradeConfigs>("UpgradeConfigs"))
    record.evolveIndex = upgrades->Evolve().GetEvolveIndex();
  record.upgradesBought = bot_->UpgradesBought();
  if (const Player* player = Player::Instance()) record.shotsFired = player->ShotsFired();
  record.power = GunPower(*world_);
  if (!won) {
    // A level the bot could not finish is left behind, as a player would skip it.
    if (auto* levels = world_->Assets().Find<Framework::Utilities::LevelSystem>("LevelSystem"))
      levels->ProceedToNextLevel();
    if (auto* loader = world_->Assets().Find<Framework::Utilities::LevelLoader>("LevelLoader"))
      loader->LoadNextLevel();
  }
  return record;
}

}  // namespace GameAssets::Scripts
