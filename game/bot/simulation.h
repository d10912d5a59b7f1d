#pragma once
// Simulation: the whole game played headless by a PlayingBot at a fixed step, level after level
// in build order, with a record of each level. The simulator of the command line, the balance
// report and the tests that play the shipped levels all run through it.
//
// One Simulation owns one World (progress in a FilePreferencesBackend at dataDir) and the bot
// that is that world's only input source. The game's singletons belong to one world at a time:
// keep one Simulation alive at a time.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <vector>

#include "engine/streams/subscription.h"
#include "game/bot/playing_bot.h"

namespace Engine {
class World;
}

namespace GameAssets::Scripts {

struct SimulationOptions {
  std::filesystem::path contentDir;  // the content folder to play
  std::filesystem::path dataDir;     // where progress is saved
  int firstLevel = 1;                // the level the first PlayLevel plays (1 = "Level1")
  uint64_t seed = 1;                 // the game's random source starts here
  BotOptions bot{};
  float step = 1.0f / 60.0f;   // seconds per frame
  float levelTimeLimit = 300;  // simulated seconds after which a level counts as lost
};

// One level as the bot played it. Money is in the wallet's units, times in simulated seconds.
struct LevelRecord {
  int level = 0;  // the level scene's number ("Level3" is 3)
  bool won = false;
  float runTime = 0;       // from the tap that started the run to the win
  float earnings = 0;      // the run's own money, as the win panel shows it
  float balance = 0;       // the wallet after the run
  int evolveIndex = 0;     // the gun model the purchases have earned
  int upgradesBought = 0;  // levels bought in the shop before the run
  int shotsFired = 0;
  int frames = 0;   // from the end of the previous level (loading and shopping included)
  float power = 0;  // the gun's damage a second at the end of the run
};

class Simulation {
 public:
  explicit Simulation(SimulationOptions options);
  ~Simulation();
  Simulation(const Simulation&) = delete;
  Simulation& operator=(const Simulation&) = delete;

  // Loads the content and puts the profile on firstLevel; false (with the reason logged) when
  // there is nothing to play.
  bool Start();
  // Level scenes in the build list.
  int ShippedLevels() const;
  // Plays the level the profile is on until it is won or levelTimeLimit has passed; a level
  // that was not won is skipped, so the next call plays the next level either way.
  LevelRecord PlayLevel();

  Engine::World& World() { return *world_; }
  PlayingBot& Bot() { return *bot_; }

 private:
  bool StepUntil(const bool& done, int limit, int& frames);

  SimulationOptions options_;
  std::unique_ptr<Engine::World> world_;
  std::unique_ptr<PlayingBot> bot_;
  std::vector<Engine::Subscription> subscriptions_;
  int announced_ = 0;
  bool started_ = false;
  bool ended_ = false;
  int startFrame_ = 0;
  int frame_ = 0;
};

}  // namespace GameAssets::Scripts
