#include "game/bot/playing_bot.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/input/dampen_factor.h"
#include "engine/physics/collider.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "framework/events/void_game_event.h"
#include "framework/utilities/currency.h"
#include "framework/variables/float_variable.h"
#include "framework/variables/int_variable.h"
#include "game/bullet_choice.h"
#include "game/finish_wall.h"
#include "game/game_configs.h"
#include "game/gun.h"
#include "game/money.h"
#include "game/pipe.h"
#include "game/player.h"
#include "game/ui/success_panel.h"
#include "game/ui/upgrade_button.h"
#include "game/upgrade_configs.h"
#include "game/upgrade_manager.h"
#include "game/wall.h"

namespace GameAssets::Scripts {
namespace {

using Framework::ScriptableVariables::FloatVariable;
using Framework::ScriptableVariables::IntVariable;

// Where the finger starts a run and comes back to: the middle of the portrait screen, on the
// road and away from the shop and the panels.
constexpr Engine::Vector2 kRoadPoint{270, 480};
// A finger dragged this far from the middle is lifted and put down there again, so it stays on
// the screen however far the runner is steered in total.
constexpr float kFingerReach = 200;
// The lanes the bot weighs, as steps across the corridor.
constexpr float kLaneStep = 0.25f;
// How far ahead the bot looks beyond the fire range: a wall just out of range still decides
// where to stand once the gun reaches it.
constexpr float kLookBeyondRange = 10;
// A lane further away counts for a little less, so the runner does not weave for nothing.
constexpr float kWorthPerUnitMoved = 0.5f;
// A new lane must be worth this much more than the one held before the runner turns to it.
constexpr float kSwitchMargin = 1;
// A wall walked into while still locked grants nothing and is gone: a small loss, so that a
// lane without it wins a tie.
constexpr float kLockedWallLoss = 5;
// The lane is chosen again every few frames; in between the finger follows the last choice.
constexpr int kDecisionPolls = 4;
// Polls a freshly announced level is given before the shop is used (the panels fade in).
constexpr int kSettlePolls = 10;
constexpr int kMaxShopTaps = 60;
// Colliders of pipes and finish walls looked up in one poll of the run (see playing_bot.h).
constexpr size_t kCollidersPerPoll = 16;

struct Span {
  float min, max;
};

bool Overlaps(Span a, Span b) { return a.min <= b.max && b.min <= a.max; }

// The element's trigger on the road; false when it has none to meet.
bool FootprintOf(const Engine::Collider* collider, Span& x, Span& z) {
  if (!collider || !collider->Enabled() || !collider->GetSceneObject().ActiveInHierarchy())
    return false;
  const Engine::Bounds bounds = collider->WorldBounds();
  x = {bounds.Min().x, bounds.Max().x};
  z = {bounds.Min().z, bounds.Max().z};
  return true;
}

// What GetComponent<Collider> on the element's object gives, remembered in `known`. Components
// are only ever added after an object's others, so the first live collider stays the first
// while it lives; only once it is gone (or queued for destruction) is the object searched again.
const Engine::Collider* FirstCollider(const Engine::Component& element,
                                      Engine::Ref<Engine::Collider>& known) {
  const Engine::Collider* collider = known.Get();
  if (collider && !collider->IsDestroyed() &&
      &collider->GetSceneObject() == &element.GetSceneObject())
    return collider;
  Engine::Collider* found = element.GetSceneObject().GetComponent<Engine::Collider>();
  known = Engine::Ref<Engine::Collider>(found);
  return found;
}

// Nearer elements count for more: what lies far ahead may still change.
float Nearness(float distance) { return 1.0f / (1.0f + std::max(0.0f, distance) / 30.0f); }

}  // namespace

PlayingBot::PlayingBot(Engine::World& world, BotOptions options)
    : world_(world), options_(options) {
  auto listen = [this](const char* channel, auto reaction) {
    if (auto* event = world_.Assets().Find<Framework::EventSystem::VoidGameEvent>(channel))
      subscriptions_.push_back(event->Subscribe(reaction));
  };
  listen("NextLevelLoaded", [this] { OnLevelAnnounced(); });
  listen("GameStarted", [this] {
    phase_ = Phase::Running;
    GatherElements();
  });
  listen("GameWon", [this] {
    phase_ = Phase::Won;
    wait_ = 0;
  });
}

void PlayingBot::Poll(std::vector<Engine::RawPointer>& out) {
  ++polls_;
  if (phase_ == Phase::Running) LookUpSomeColliders();
  if (releaseNext_) {
    finger_.Release(0);
    releaseNext_ = false;
  } else if (wait_ > 0) {
    --wait_;
  } else {
    switch (phase_) {
      case Phase::Waiting:
        break;
      case Phase::Shopping:
        Shop();
        break;
      case Phase::Running:
        Run();
        break;
      case Phase::Won:
        AfterWin();
        break;
    }
  }
  finger_.Poll(out);
}

void PlayingBot::OnLevelAnnounced() {
  if (held_) finger_.Release(0);
  held_ = false;
  phase_ = Phase::Shopping;
  wait_ = kSettlePolls;
  shopTaps_ = 0;
  levelsAtAnnounce_ = UpgradeLevels();
  walls_.clear();
  crates_.clear();
  pipes_.clear();
  money_.clear();
  finishWalls_.clear();
  pipeColliders_.clear();
  finishWallColliders_.clear();
}

void PlayingBot::GatherElements() {
  // One walk over every object, inactive ones too: the finish's steps and the money inside its
  // walls show up later. It finds what five searches by type would, in the same order, at the
  // cost of one; the tap that starts a run pays for it, and a level holds thousands of objects.
  using Engine::SceneObject;
  for (const auto& object : world_.Objects()) {
    if (!object || object->IsDestroyed()) continue;
    for (const auto& c : object->Components()) {
      if (c->IsDestroyed()) continue;
      if (Wall* wall = SceneObject::As<Wall>(*c))
        walls_.emplace_back(wall);
      else if (BulletChoice* crate = SceneObject::As<BulletChoice>(*c))
        crates_.emplace_back(crate);
      else if (Pipe* pipe = SceneObject::As<Pipe>(*c))
        pipes_.emplace_back(pipe);
      else if (Money* money = SceneObject::As<Money>(*c))
        money_.emplace_back(money);
      else if (FinishWall* finishWall = SceneObject::As<FinishWall>(*c))
        finishWalls_.emplace_back(finishWall);
    }
  }
  // Their colliders are found at the first decision; the room for them is made here, in the
  // tap's frame, not in a frame of the run.
  pipeColliders_.resize(pipes_.size());
  finishWallColliders_.resize(finishWalls_.size());
  collidersLookedUp_ = 0;
}

void PlayingBot::LookUpSomeColliders() {
  const size_t total = pipes_.size() + finishWalls_.size();
  for (size_t n = 0; n < kCollidersPerPoll && collidersLookedUp_ < total; ++n) {
    const size_t i = collidersLookedUp_++;
    if (i < pipes_.size()) {
      if (const Pipe* pipe = pipes_[i].Get()) FirstCollider(*pipe, pipeColliders_[i]);
    } else if (const FinishWall* wall = finishWalls_[i - pipes_.size()].Get()) {
      FirstCollider(*wall, finishWallColliders_[i - pipes_.size()]);
    }
  }
}

int PlayingBot::UpgradeLevels() const {
  auto* upgrades = world_.Assets().Find<UpgradeConfigs>("UpgradeConfigs");
  if (!upgrades) return 0;
  return upgrades->FireRate().GetLevel() + upgrades->Income().GetLevel() +
         upgrades->Evolve().GetLevel() + upgrades->Bullet().GetLevel();
}

int PlayingBot::UpgradesBought() const { return UpgradeLevels() - levelsAtAnnounce_; }

// ---- Between runs ----

void PlayingBot::Shop() {
  if (options_.buy && shopTaps_ < kMaxShopTaps) {
    if (const Engine::SceneObject* button = CheapestUsefulUpgrade()) {
      ++shopTaps_;
      Tap(ScreenPointOf(*button));
      wait_ = 2;  // the shop refreshes its buttons before the next look
      return;
    }
  }
  if (held_) {
    // The run did not start from this touch (it landed before the game listened): try again.
    finger_.Release(0);
    held_ = false;
    wait_ = 2;
    return;
  }
  finger_.Press(0, kRoadPoint);
  fingerAt_ = kRoadPoint;
  held_ = true;
  outstanding_ = 0;
  targetX_ = 0;
  wait_ = 30;
}

const Engine::SceneObject* PlayingBot::CheapestUsefulUpgrade() const {
  const UpgradeManager* shop = world_.FindObjectOfType<UpgradeManager>();
  if (!shop || !shop->upgradeConfigs) return nullptr;
  UpgradeConfigs& items = *shop->upgradeConfigs;
  const float balance = Framework::Utilities::Currency::Value();
  const GameConfigs& tuning = GameConfigs::Or(shop->gameConfigs);

  struct Offer {
    const IUpgradeItem* item;
    const UpgradeButton* button;
    bool useful;
  };
  const FireRateUpgrade& rate = items.FireRate();
  const EvolveUpgrade& evolve = items.Evolve();
  // A faster gun is no use past the fastest the tuning allows or past the last level that
  // changes it; a further evolve level none once the last gun model is held.
  const bool fasterHelps =
      rate.GetValueByIndex(1) < rate.GetValue() && rate.GetValue() > tuning.MinFireRate();
  const int lastRung = evolve.GetEvolveCount(static_cast<int>(evolve.evolveUpCounts.size()) - 1);
  const bool evolveHelps = evolve.GetEvolveLevel() < static_cast<float>(lastRung);
  const Offer offers[] = {
      {&rate, shop->fireRateUpgrade.Get(), fasterHelps},
      {&items.Income(), shop->incomeUpgrade.Get(), true},
      {&evolve, shop->evolveUpgrade.Get(), evolveHelps},
      {&items.Bullet(), shop->bulletUpgrade.Get(), true},
  };
  const Offer* cheapest = nullptr;
  for (const Offer& offer : offers) {
    if (!offer.useful || !offer.button) continue;
    if (!offer.button->GetSceneObject().ActiveInHierarchy()) continue;
    const float price = offer.item->CurrencyRequired();
    if (!(price <= balance)) continue;
    if (!cheapest || price < cheapest->item->CurrencyRequired()) cheapest = &offer;
  }
  return cheapest ? &cheapest->button->GetSceneObject() : nullptr;
}

void PlayingBot::AfterWin() {
  if (held_) {
    finger_.Release(0);
    held_ = false;
  }
  const UI::SuccessPanel* panel = world_.FindObjectOfType<UI::SuccessPanel>();
  const Engine::SceneObject* next = panel ? panel->nextLevelButton.Get() : nullptr;
  if (!next || !next->ActiveInHierarchy()) return;
  Tap(ScreenPointOf(*next));
  phase_ = Phase::Waiting;
}

void PlayingBot::Tap(Engine::Vector2 where) {
  if (held_) finger_.Release(0);
  held_ = false;
  finger_.Press(0, where);
  releaseNext_ = true;
}

Engine::Vector2 PlayingBot::ScreenPointOf(const Engine::SceneObject& element) const {
  const auto* rect = element.GetComponent<Engine::RectTransform>();
  if (!rect) return kRoadPoint;
  // The interface counts y up from the bottom; fingers count it down from the top.
  const Engine::Vector2 middle = rect->ScreenRect().Center();
  const float height = static_cast<float>(Engine::UiSystem::Of(world_).ScreenSize().y);
  return {middle.x, height - middle.y};
}

// ---- The run ----

PlayingBot::GunState PlayingBot::ReadGun() const {
  GunState gun;
  const Player* player = Player::Instance();
  if (!player) return gun;
  const GameConfigs& tuning = GameConfigs::Or(player->configs);
  gun.speed = std::max(1.0f, player->Speed());
  if (const auto* rate = world_.Assets().Find<FloatVariable>("fireRateValue"))
    gun.interval = std::clamp(rate->Value(), tuning.MinFireRate(), tuning.MaxFireRate());
  if (const auto* range = world_.Assets().Find<FloatVariable>("fireRangeValue"))
    gun.range = std::clamp(range->Value(), tuning.MinFireRange(), tuning.MaxFireRange());
  if (const auto* count = world_.Assets().Find<IntVariable>("shootCountValue"))
    gun.shootCount = std::max(1, count->Value());
  float damage = 0;
  if (const auto* bonus = world_.Assets().Find<FloatVariable>("damageValue"))
    damage = bonus->Value();
  const std::vector<float>& powers = player->Powers();
  gun.chainSum = std::accumulate(powers.begin(), powers.end(), 0.0f);
  gun.chainCount = static_cast<int>(powers.size());
  const float mean = gun.chainCount > 0 ? gun.chainSum / static_cast<float>(gun.chainCount) : 1;
  if (const Scripts::Gun* held = player->Gun()) {
    if (const UpgradeConfigs* upgrades = held->upgradeConfigs) {
      const EvolveUpgrade& evolve = upgrades->evolve;
      damage += evolve.GetDamageByIndex(held->gunID);
      // What one more evolve level is worth: the next model's extra damage shared out over the
      // levels still to climb to it.
      const int next = held->gunID + 1;
      const float levelsLeft = static_cast<float>(evolve.GetEvolveCount(next)) - player->GunLevel();
      if (next < static_cast<int>(evolve.evolveUpCounts.size()) && levelsLeft > 0)
        gun.evolvePerLevel =
            (evolve.GetDamageByIndex(next) - evolve.GetDamageByIndex(held->gunID)) / levelsLeft;
    }
    if (const Engine::Transform* muzzle = held->throwPoint.Get())
      if (const Engine::Transform* root = player->root.Get())
        gun.muzzle = muzzle->Position().x - root->Position().x;
  }
  gun.power = std::max(0.5f, mean + damage);
  if (const Engine::Transform* root = player->root.Get())
    if (const auto* body = root->GetSceneObject().GetComponentInChildren<Engine::Collider>())
      gun.bodyHalfWidth = std::max(0.1f, body->WorldBounds().extents.x);
  return gun;
}

void PlayingBot::Run() {
  Player* player = Player::Instance();
  const Engine::Transform* root = player ? player->root.Get() : nullptr;
  if (!root || !player->configs) return;
  if (!held_) {
    finger_.Press(0, kRoadPoint);
    fingerAt_ = kRoadPoint;
    held_ = true;
    return;
  }
  const GameConfigs& tuning = *player->configs;
  const float localX = root->LocalPosition().x;
  if (options_.steer && --decisionCountdown_ <= 0) {
    decisionCountdown_ = kDecisionPolls;
    targetX_ = ChooseLane(player->GetTransform().Position().z, root->Position().x - localX);
  }
  if (!options_.steer) return;

  // The runner goes to where the finger asked plus what it still has to catch up with; ask
  // for exactly the rest. The catching up shrinks each frame by the steering's smoothing.
  const float dt = world_.GetTime().deltaTime > 0 ? world_.GetTime().deltaTime : 1.0f / 60.0f;
  const float sensitivity = tuning.Sensitivity();
  const Engine::Vector2 area = tuning.MovementArea();
  const float target = std::clamp(targetX_, area.x, area.y);
  const float smoothing =
      std::clamp(Engine::DampenFactor(
                     tuning.HorizontalMovementDampening() * tuning.HorizontalTranslateSpeed(), dt),
                 0.0f, 1.0f);
  float move = target - localX - outstanding_;
  if (std::abs(move) < 1e-3f || sensitivity <= 0) move = 0;
  const float pixels = move / (sensitivity * dt);
  if (std::abs(fingerAt_.x + pixels - kRoadPoint.x) > kFingerReach) {
    // Lift the finger and put it down in the middle again; it steers from the next poll on.
    finger_.Release(0);
    held_ = false;
    outstanding_ *= 1 - smoothing;
    return;
  }
  if (move != 0) {
    fingerAt_.x += pixels;
    finger_.Move(0, fingerAt_);
  }
  // The raw step is clamped to the corridor before it counts as asked for.
  const float asked = std::clamp(localX + move, area.x, area.y) - localX;
  outstanding_ = (outstanding_ + asked) * (1 - smoothing);
}

float PlayingBot::ChooseLane(float runnerZ, float baseX) const {
  const Player* player = Player::Instance();
  if (!player || !player->configs) return 0;
  const Engine::Vector2 area = player->configs->MovementArea();
  const GunState gun = ReadGun();
  GatherNearby(runnerZ, runnerZ + gun.range + kLookBeyondRange);
  float best = targetX_;
  float bestWorth = LaneWorth(baseX + targetX_, runnerZ, gun) + kSwitchMargin;
  for (float x = area.x; x <= area.y + 1e-4f; x += kLaneStep) {
    const float worth =
        LaneWorth(baseX + x, runnerZ, gun) - kWorthPerUnitMoved * std::abs(x - targetX_);
    if (worth > bestWorth) {
      bestWorth = worth;
      best = x;
    }
  }
  return best;
}

void PlayingBot::GatherNearby(float fromZ, float toZ) const {
  nearby_.clear();
  const auto add = [&](Kind kind, const Engine::Component* element,
                       const Engine::Collider* collider) {
    Span x{}, z{};
    if (!element || !FootprintOf(collider, x, z) || z.max < fromZ || z.min > toZ) return;
    nearby_.push_back({kind, element, x.min, x.max, z.min, z.max});
  };
  for (const auto& wall : walls_)
    add(Kind::Wall, wall.Get(), wall ? wall->collider.Get() : nullptr);
  for (const auto& crate : crates_)
    add(Kind::Crate, crate.Get(), crate ? crate->collider.Get() : nullptr);
  for (const auto& money : money_)
    add(Kind::Money, money.Get(), money ? money->collider.Get() : nullptr);
  for (size_t i = 0; i < pipes_.size(); ++i)
    if (const Pipe* pipe = pipes_[i].Get())
      add(Kind::Pipe, pipe, FirstCollider(*pipe, pipeColliders_[i]));
  for (size_t i = 0; i < finishWalls_.size(); ++i)
    if (const FinishWall* wall = finishWalls_[i].Get())
      add(Kind::FinishWall, wall, FirstCollider(*wall, finishWallColliders_[i]));
}

float PlayingBot::LaneWorth(float bodyX, float runnerZ, const GunState& gun) const {
  const Span body{bodyX - gun.bodyHalfWidth, bodyX + gun.bodyHalfWidth};
  const float muzzleX = bodyX + gun.muzzle;
  const Span line{muzzleX - 0.1f, muzzleX + 0.1f};  // a bullet's own width
  // Shots that land on something `distance` ahead before the runner reaches it.
  const auto shots = [&](float distance) {
    return std::clamp(distance, 0.0f, gun.range) / gun.speed / gun.interval;
  };
  float worth = 0;

  for (const Nearby& near : nearby_) {
    if (near.kind != Kind::Wall) continue;
    const Wall* wall = static_cast<const Wall*>(near.element);
    const Span x{near.xMin, near.xMax}, z{near.zMin, near.zMax};
    if (!Overlaps(body, x)) continue;  // a wall only gives by being walked through
    const float distance = z.min - runnerZ;
    float hits = Overlaps(line, x) ? shots(distance) : 0;
    if (wall->locked && wall->unlockValue >= 1) {
      if (hits < static_cast<float>(wall->unlockValue)) {
        worth -= kLockedWallLoss;
        continue;
      }
      hits -= static_cast<float>(wall->unlockValue);
    }
    const GameConfigs& tuning = GameConfigs::Or(wall->configs);
    const float value = std::max(
        0.0f, std::min(std::max(wall->value, wall->maxValue), wall->value + hits * gun.power));
    float gain = 0;  // the share by which the gun's damage a second grows
    switch (wall->type) {
      case WallType::Damage:
        gain = std::trunc(value * tuning.WallDamageMin()) / gun.power;
        break;
      case WallType::FireRate: {
        const float faster = std::clamp(gun.interval + value * tuning.WallFireRateMin(),
                                        tuning.MinFireRate(), tuning.MaxFireRate());
        gain = gun.interval / faster - 1;
        break;
      }
      case WallType::FireRange:
        // A longer range only lets the gun start sooner on what lies ahead.
        gain = 0.2f * value * tuning.WallFireRangeMin() / gun.range;
        break;
      case WallType::DoubleShoot:
        // The fan's side bullets often miss what the middle one hits.
        gain = 0.5f / static_cast<float>(gun.shootCount);
        break;
      case WallType::TripleShoot:
        gain = 1.0f / static_cast<float>(gun.shootCount);
        break;
    }
    worth += gain * kPowerWorth * Nearness(distance);
  }

  for (const Nearby& near : nearby_) {
    if (near.kind != Kind::Crate) continue;
    const BulletChoice* crate = static_cast<const BulletChoice*>(near.element);
    const Span x{near.xMin, near.xMax}, z{near.zMin, near.zMax};
    if (!crate->collector) continue;
    const bool walked = Overlaps(body, x);
    const bool shot = Overlaps(line, x);
    if (!walked && !shot) continue;
    // A shot crate is thrown as soon as the runner passes it; a walked one on contact.
    const float distance = z.min - runnerZ;
    const float value = std::min(std::max(crate->value, crate->maxValue),
                                 crate->value + (shot ? shots(distance) : 0) * gun.power);
    if (value < 0) continue;  // still locked: it stays on the road
    // The crate's number joins the chain's cycle of powers: what it does to the mean.
    const float before = gun.chainCount > 0 ? gun.chainSum / static_cast<float>(gun.chainCount) : 0;
    const float after = (gun.chainSum + value) / static_cast<float>(gun.chainCount + 1);
    worth += (after - before) / gun.power * kPowerWorth * Nearness(distance);
  }

  for (const Nearby& near : nearby_) {
    if (near.kind != Kind::Pipe) continue;
    const Pipe* pipe = static_cast<const Pipe*>(near.element);
    const Span x{near.xMin, near.xMax}, z{near.zMin, near.zMax};
    if (pipe->value <= 0 || !Overlaps(line, x)) continue;
    // The pipe takes bullets until the runner has passed its far end.
    const float absorbed = std::min(pipe->value, shots(z.max - runnerZ) * gun.power);
    worth += absorbed * gun.evolvePerLevel / gun.power * kPowerWorth * Nearness(z.min - runnerZ);
  }

  for (const Nearby& near : nearby_) {
    if (near.kind != Kind::Money) continue;
    const Money* money = static_cast<const Money*>(near.element);
    const Span x{near.xMin, near.xMax}, z{near.zMin, near.zMax};
    if (money->Collected() || !Overlaps(body, x)) continue;
    const float income = money->upgradeConfigs ? money->upgradeConfigs->Income().GetValue() : 1;
    worth += GameConfigs::Or(money->configs).MoneyValue() * income * Nearness(z.min - runnerZ);
  }

  for (const Nearby& near : nearby_) {
    if (near.kind != Kind::FinishWall) continue;
    const FinishWall* wall = static_cast<const FinishWall*>(near.element);
    const Span x{near.xMin, near.xMax}, z{near.zMin, near.zMax};
    if (!Overlaps(line, x)) continue;
    // The weaker wall in the runner's line bursts sooner, drops its money and lets it on.
    const float left = wall->Value() - shots(z.min - runnerZ) * gun.power;
    worth += (left <= 0 ? kPowerWorth * 0.1f : -left * 0.5f) * Nearness(z.min - runnerZ);
  }
  return worth;
}

}  // namespace GameAssets::Scripts
