#pragma once
// PlayingBot: an input source that plays the game the way a sensible person would, with one
// finger on the screen. Before a run it spends the wallet in the shop (the cheapest useful
// upgrade first, again and again while the balance covers one), then taps the road to start.
// During the run it holds the finger down and drags it so that the runner heads for the lane
// worth most a little way ahead: walls it can walk through with the best stat, crates and pipes
// to shoot, money to pick up, and never a locked wall its gun cannot open in time. After a win it
// taps the win panel's next-level button.
//
// It reads the level through the scene (the track elements' own fields and colliders) and
// touches the game only through the input system, like a player's finger. The world must have
// its content loaded when the bot is made; the bot must outlive its use as the world's source.

#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/input/push_input_source.h"
#include "engine/math/math.h"
#include "engine/streams/subscription.h"

namespace Engine {
class World;
class SceneObject;
class Component;
class Collider;
}  // namespace Engine

namespace GameAssets::Scripts {

class Wall;
class BulletChoice;
class Pipe;
class Money;
class FinishWall;

struct BotOptions {
  bool steer = true;  // false: the finger never moves sideways, the runner keeps the middle
  bool buy = true;    // false: the shop is never used
};

class PlayingBot : public Engine::InputSource {
 public:
  PlayingBot(Engine::World& world, BotOptions options);
  PlayingBot(const PlayingBot&) = delete;
  PlayingBot& operator=(const PlayingBot&) = delete;

  void Poll(std::vector<Engine::RawPointer>& out) override;

  // Upgrade levels bought since the last level was announced.
  int UpgradesBought() const;
  // The lane the runner is heading for: the steered root's local X.
  float TargetX() const { return targetX_; }

  // What the lanes are weighed in: money, with a doubling of the gun's damage a second worth
  // this much.
  static constexpr float kPowerWorth = 400;

 private:
  enum class Phase { Waiting, Shopping, Running, Won };
  // What the gun does now, read once per decision.
  struct GunState {
    float power = 1;     // mean bullet power: the chain's cycle plus the damage bonuses
    float interval = 1;  // seconds between shots
    float range = 40;    // how far the bullets fly
    float speed = 7;     // the runner's forward speed
    int shootCount = 1;
    float chainSum = 0;  // the chain's cycle of powers: their sum and number
    int chainCount = 0;
    float muzzle = 0;  // X of the muzzle relative to the steered root
    float bodyHalfWidth = 0.4f;
    float evolvePerLevel = 0;  // extra damage one evolve level earns towards the next model
  };

  enum class Kind { Wall, Crate, Pipe, Money, FinishWall };
  // A track element within reach, with its trigger's footprint on the road (world X and Z).
  struct Nearby {
    Kind kind;
    const Engine::Component* element;
    float xMin, xMax, zMin, zMax;
  };

  void OnLevelAnnounced();
  void GatherElements();
  void LookUpSomeColliders();
  int UpgradeLevels() const;
  void Shop();
  // The shop button of the cheapest upgrade the wallet covers that still changes something;
  // nullptr when there is none.
  const Engine::SceneObject* CheapestUsefulUpgrade() const;
  void Run();
  void AfterWin();
  // A tap on the screen point: down in this poll, up in the next.
  void Tap(Engine::Vector2 where);
  Engine::Vector2 ScreenPointOf(const Engine::SceneObject& element) const;

  GunState ReadGun() const;
  // The root's local X worth heading for; baseX is the world X of the root's local 0.
  float ChooseLane(float runnerZ, float baseX) const;
  // Lists the elements whose footprint reaches into [fromZ, toZ] in nearby_.
  void GatherNearby(float fromZ, float toZ) const;
  // What walking the body through world X `bodyX` (and firing down its muzzle line) is worth,
  // summed over the elements ahead, nearer ones counting for more.
  float LaneWorth(float bodyX, float runnerZ, const GunState& gun) const;

  Engine::World& world_;
  BotOptions options_;
  Engine::PushInputSource finger_;
  std::vector<Engine::Subscription> subscriptions_;
  // The level's track elements, gathered when the run starts.
  std::vector<Engine::Ref<Wall>> walls_;
  std::vector<Engine::Ref<BulletChoice>> crates_;
  std::vector<Engine::Ref<Pipe>> pipes_;
  std::vector<Engine::Ref<Money>> money_;
  std::vector<Engine::Ref<FinishWall>> finishWalls_;
  // The first live collider of each pipe and finish wall (by index), remembered rather than
  // searched for by type every decision. They are looked up a few a poll in the polls after
  // the tap (LookUpSomeColliders), so that neither the tap nor the first decision pays for
  // the hundreds of a finish at once; a decision looks up whatever is still missing.
  mutable std::vector<Engine::Ref<Engine::Collider>> pipeColliders_;
  mutable std::vector<Engine::Ref<Engine::Collider>> finishWallColliders_;
  size_t collidersLookedUp_ = 0;        // pipes first, then finish walls
  mutable std::vector<Nearby> nearby_;  // kept between decisions so that it does not allocate
  Phase phase_ = Phase::Waiting;
  bool held_ = false;          // the steering finger is down
  bool releaseNext_ = false;   // a tap's finger goes up in this poll
  int wait_ = 0;               // polls to let pass before the next action
  int shopTaps_ = 0;           // taps on the shop since the level was announced
  int levelsAtAnnounce_ = 0;   // the four upgrade levels summed, when the level was announced
  int decisionCountdown_ = 0;  // polls until the lane is chosen again
  float targetX_ = 0;
  float outstanding_ = 0;  // steering asked for that the runner has still to catch up with
  Engine::Vector2 fingerAt_{0, 0};
  int64_t polls_ = 0;
};

}  // namespace GameAssets::Scripts
