#include "game/player.h"

#include <cmath>
#include <limits>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/dampen_factor.h"
#include "engine/input/input_system.h"
#include "engine/input/screen_delta.h"
#include "framework/events/owned_reaction.h"
#include "framework/utilities/pooling_system.h"
#include "game/finite_or.h"
#include "game/follower_controller.h"
#include "game/game_configs.h"
#include "game/game_status_handler.h"
#include "game/gun.h"
#include "game/gun_hand.h"
#include "game/sfx_player.h"
#include "game/ui/evolve_progress.h"
#include "game/upgrade_configs.h"

namespace GameAssets::Scripts {

namespace {

// The drag is tuned at the game's 60 frames per second. Scaling a frame's pixels by that frame's
// own time would make the same finger movement steer twelve times farther at 10 fps than at
// 120 fps, so the pixels are scaled by the frame time they were tuned at instead.
constexpr float kSteeringFrameTime = 1.0f / 60.0f;

// Vectors closer than this (squared) count as the same, so a still finger does not steer.
constexpr float kSameVectorSqr = 9.99999944e-11f;

// Room in the power cycle for a level's crates, reserved up front so that collecting them in
// play never goes to the heap (a shipped level has eight).
constexpr size_t kPowersReserved = 64;

// Every new ammunition block goes one unit behind the block (or anchor) before it.
const Engine::Vector3 kBlockOffset{0, 0, -1};

// Where the evolve effect appears on the steered root, and how it is turned.
const Engine::Vector3 kEvolveFxPosition{0, 0.1f, 0.5f};
const Engine::Vector3 kEvolveFxEuler{-90, 0, 0};

// A level value truncated towards zero, held inside the int range.
int TruncateLevel(float level) {
  if (std::isnan(level)) return 0;
  constexpr float kLimit = 2147483520.0f;  // the largest float below 2^31
  if (level >= kLimit) return std::numeric_limits<int>::max();
  if (level <= -kLimit) return std::numeric_limits<int>::min();
  return static_cast<int>(level);
}

}  // namespace

void Player::Awake() { instance = this; }

void Player::OnDestroy() {
  if (instance.Get() == this) instance = nullptr;
}

void Player::Start() {
  isRunning = false;
  powers.reserve(kPowersReserved);
  currentPowers.reserve(kPowersReserved);
  // The finger filter needs no binding to this object: the game has no selectable objects, so
  // every finger that did not start on the interface steers.
  if (upgradeConfigs) {
    // A saved index outside the gun list holds the nearest model, and the swaps must start from
    // the model really in hand; the saved value itself is left as it is.
    gunIndex = HeldModel(upgradeConfigs->Evolve().GetEvolveIndex());
    gunLevel = upgradeConfigs->Evolve().GetEvolveLevel();
  }
  if (Engine::Transform* target = followerTarget.Get(); target && configs)
    target->SetLocalPosition(configs->FollowerOffset());

  Engine::Transform& hold = root ? *root.Get() : GetTransform();
  if (configs) {
    if (Engine::SceneObject* hand = configs->GunHandPrefab().Get())
      gunHand = GetWorld().Instantiate(*hand, &hold).GetComponent<GunHand>();
  }
  SpawnGun(gunIndex);
  gunEquip = true;
  MakeModelsAhead();

  using Framework::EventSystem::ReactWhileAlive;
  ReactWhileAlive(onNextLevelLoaded, *this, &Player::OnNextLevelLoaded);
  ReactWhileAlive(onGameStart, *this, &Player::OnGameStart);
  ReactWhileAlive(onGameEnded, *this, &Player::OnGameEnded);
  ReactWhileAlive(onCollectorEnter, *this, &Player::OnCollectorEnter);
  ReactWhileAlive(onCollectorExit, *this, &Player::OnCollectorExit);
}

void Player::OnDisable() { StopMove(); }

Scripts::Gun* Player::Gun() const { return gun.Get(); }

float Player::FrameTime() const { return GetWorld().GetTime().deltaTime; }

// ---- Channel reactions ----

void Player::OnNextLevelLoaded() {
  SpawnBullet();
  UpdateBullets(false);
}

void Player::OnGameStart() {
  isRunning = true;
  speed = configs ? configs->ForwardSpeed() : 0;
  StartMove();
  AutoShoot();
}

void Player::OnGameEnded() { StopMove(); }

void Player::OnCollectorEnter() {
  if (configs) speed = configs->CollectSpeed();
  // Shooting pauses while the collector gathers; the cooldown keeps what was left of it.
  shootDisposable.Dispose();
}

void Player::OnCollectorExit() {
  if (configs) speed = configs->ForwardSpeed();
  AutoShoot();
  currentPowers.clear();
  const int count = configs ? configs->BulletCount() : 0;
  FollowerController* chain = FollowerController::Instance();
  for (int i = 0; i < count; ++i) {
    const float power = GetCurrentBulletPower();
    if (chain) chain->SetFollowerValue(i, power);
  }
}

// ---- Movement ----

void Player::UseFinishSpeed() {
  if (configs) speed = configs->FinishSpeed();
}

void Player::StartMove() {
  moveDisposable.Dispose();
  // Held here rather than handed to the object: the loop must be stoppable, and the field ends
  // with the component, which ends with the object.
  moveDisposable = GetWorld().EveryUpdate().Subscribe([this] { MoveStep(); });
}

void Player::StopMove() { moveDisposable.Dispose(); }

void Player::MoveStep() {
  const float dt = FrameTime();
  Engine::Transform& self = GetTransform();
  self.SetPosition(self.Position() + Engine::Vector3(0, 0, 1) * (speed * dt));

  Engine::Transform* steered = root.Get();
  if (!steered || !configs) return;

  currentPosition = steered->LocalPosition();
  // Measured in pixels of the 540-wide default window: the sensitivity was tuned there, and a
  // drag across the same share of any window's width steers the same distance.
  screenDelta = Engine::GetWidthScaledDelta(use.GetFingers(GetWorld().Input()), GetWorld().Input());
  const Engine::Vector2 still{0, 0};
  const Engine::Vector2 difference = screenDelta - still;
  if (difference.x * difference.x + difference.y * difference.y >= kSameVectorSqr)
    Translate(screenDelta);
  remainingTranslation += steered->LocalPosition() - currentPosition;

  dampening = configs->HorizontalMovementDampening() * configs->HorizontalTranslateSpeed();
  factor = Engine::DampenFactor(dampening, dt);
  const float t = Engine::Clamp01(factor);
  newRemainingTranslation = remainingTranslation + (Engine::Vector3(0) - remainingTranslation) * t;

  const Engine::Vector2 area = configs->MovementArea();
  position = currentPosition + remainingTranslation - newRemainingTranslation;
  position.x = Engine::Clamp(position.x, area.x, area.y);
  position.y = currentPosition.y;
  position.z = currentPosition.z;
  steered->SetLocalPosition(position);

  if (Engine::Transform* target = followerTarget.Get())
    target->SetLocalPosition(configs->FollowerOffset());
  remainingTranslation = newRemainingTranslation;
}

void Player::Translate(Engine::Vector2 delta) {
  Engine::Transform* steered = root.Get();
  if (!steered || !configs) return;
  position = steered->LocalPosition();
  const Engine::Vector2 area = configs->MovementArea();
  const float x = Engine::Clamp(position.x + delta.x * configs->Sensitivity() * kSteeringFrameTime,
                                area.x, area.y);
  factor = x;
  steered->SetLocalPosition(Engine::Vector3(x, position.y, position.z));
}

// ---- Gun ----

int Player::HeldModel(int index) const {
  if (!configs || configs->Guns().empty()) return index;
  // An evolve index beyond the gun list (content with fewer models than ladder rungs) keeps the
  // strongest model there is, one below it the first.
  const int last = static_cast<int>(configs->Guns().size()) - 1;
  return Engine::Clamp(index, 0, last);
}

void Player::MakeModelsAhead() {
  if (!configs || configs->Guns().empty()) return;
  // The run only climbs the ladder, so the models above the one in hand are the ones a swap
  // can ask for; one the list repeats is made once per entry, as a swap would.
  const size_t held = static_cast<size_t>(HeldModel(gunIndex));
  const std::vector<Engine::PrefabRef>& models = configs->Guns();
  if (held + 1 >= models.size()) return;
  Engine::Transform& hold = root ? *root.Get() : GetTransform();
  Engine::SceneObject& shelf = GetWorld().CreateObject("ReadyGuns", &hold);
  // Inactive before anything goes under it: the copies wake only when a swap takes them.
  shelf.SetActive(false);
  readyModels.resize(models.size());
  for (size_t i = held + 1; i < models.size(); ++i)
    if (const Engine::SceneObject* model = models[i].Get())
      readyModels[i] = &GetWorld().Instantiate(*model, &shelf.GetTransform());
}

void Player::SpawnGun(int index) {
  gun = nullptr;
  if (!configs || configs->Guns().empty()) return;
  const size_t entry = static_cast<size_t>(HeldModel(index));
  Engine::Transform& hold = root ? *root.Get() : GetTransform();
  Engine::SceneObject* copy = nullptr;
  if (entry < readyModels.size()) {
    copy = readyModels[entry].Get();
    readyModels[entry] = nullptr;
  }
  if (copy && !copy->IsDestroyed()) {
    // Under root with the template's local placement, as a fresh copy would be; it wakes here.
    copy->GetTransform().SetParent(&hold, false);
  } else {
    const Engine::SceneObject* model = configs->Guns()[entry].Get();
    if (!model) return;
    copy = &GetWorld().Instantiate(*model, &hold);
  }
  gun = copy->GetComponent<Scripts::Gun>();
  if (Scripts::Gun* spawned = gun.Get()) {
    spawned->Init();
    if (GunHand* hand = gunHand.Get()) hand->HoldGun(spawned);
  }
}

void Player::CheckGun(int index, float level) {
  gunLevel = level;
  // Compared as the models they put in hand: an index past the gun list brings no new model,
  // and dropping a gun only to raise the same one would leave the hand empty for nothing.
  const bool swap = HeldModel(gunIndex) < HeldModel(index) && gunEquip;
  // The index is stored before the swap starts: a swap with no gun in hand spawns the new model
  // at once, and it must be the new index it reads, as it would be after a drop.
  gunIndex = index;
  if (swap) {
    gunEquip = false;
    ChangeGun();
  }
  if (isRunning) {
    if (UI::EvolveProgress* bar = UI::EvolveProgress::Instance())
      bar->UpdateValues(gunIndex, gunLevel);
  }
}

void Player::ChangeGun() {
  if (isRunning) shootDisposable.Dispose();
  if (UI::EvolveProgress* bar = UI::EvolveProgress::Instance()) bar->UseEvolveFX();
  Scripts::Gun* old = gun.Get();
  if (!old) {
    // Nothing to drop: the new model comes straight in.
    OnGunDropped();
    return;
  }
  const Engine::Ref<Player> self(this);
  old->Drop(isRunning, [self] {
    if (Player* player = self.Get()) player->OnGunDropped();
  });
}

void Player::OnGunDropped() {
  if (isRunning) {
    if (PoolingSystem* pool = PoolingSystem::Instance()) {
      Engine::SceneObject& parent = root ? root->GetSceneObject() : GetSceneObject();
      pool->InstantiateLocalItem("EvolveUpFX", kEvolveFxPosition, Engine::Euler(kEvolveFxEuler),
                                 &parent);
    }
  }
  if (SFXPlayer* sfx = SFXPlayer::Instance()) sfx->PlayEvolve();
  SpawnGun(gunIndex);
  Scripts::Gun* fresh = gun.Get();
  if (!fresh) {
    OnGunHeld();
    return;
  }
  const Engine::Ref<Player> self(this);
  fresh->Hold([self] {
    if (Player* player = self.Get()) player->OnGunHeld();
  });
}

void Player::OnGunHeld() {
  gunEquip = true;
  if (!isRunning) return;
  cooldown = 0;
  AutoShoot();
  if (UI::EvolveProgress* bar = UI::EvolveProgress::Instance())
    bar->UpdateValues(gunIndex, gunLevel);
}

void Player::IncreaseLevel(float value) {
  // A raise that is not a finite number would leave the run's level unusable for good.
  if (!std::isfinite(value)) return;
  gunLevel += value;
  const int index = upgradeConfigs
                        ? upgradeConfigs->Evolve().CheckEvolveIndex(TruncateLevel(gunLevel))
                        : gunIndex;
  CheckGun(index, gunLevel);
}

// ---- Ammunition ----

float Player::GetCurrentBulletPower() {
  if (currentPowers.empty()) currentPowers = powers;
  // Before a level is loaded the cycle is empty; the bullet upgrade's value is what it would
  // start with.
  if (currentPowers.empty()) return upgradeConfigs ? upgradeConfigs->Bullet().GetValue() : 0;
  const float power = currentPowers.front();
  currentPowers.erase(currentPowers.begin());
  return power;
}

void Player::SpawnBullet() {
  powers.clear();
  powers.push_back(upgradeConfigs ? upgradeConfigs->Bullet().GetValue() : 0);
  const int count = configs ? configs->BulletCount() : 0;
  for (int i = 0; i < count; ++i) {
    const float power = GetCurrentBulletPower();
    if (FollowerController* chain = FollowerController::Instance())
      chain->PickUp(power, kBlockOffset);
  }
}

void Player::UpdateBullets(bool usePunch) {
  powers.clear();
  currentPowers.clear();
  powers.push_back(upgradeConfigs ? upgradeConfigs->Bullet().GetValue() : 0);
  const int count = configs ? configs->BulletCount() : 0;
  if (FollowerController* chain = FollowerController::Instance())
    for (int i = 0; i < count; ++i) chain->SetFollowerValue(i, powers.front());
  if (usePunch) {
    if (Scripts::Gun* held = gun.Get()) held->PlayPunch();
  }
}

void Player::AddBullet(float value) { powers.push_back(value); }

// ---- Shooting ----

void Player::AutoShoot() {
  shootDisposable.Dispose();
  shootDisposable = GetWorld().EveryUpdate().Subscribe([this] { ShootStep(); });
}

void Player::ShootStep() {
  cooldown -= FrameTime();
  Scripts::Gun* held = gun.Get();
  // Frame times summed in floats land a hair above zero on the frame a period ends (nine
  // 1/60 s frames leave 0.15 s at +1e-8); without the tolerance that shot slips a whole frame.
  constexpr float kCooldownTolerance = 1e-4f;
  // While guns change the hand holds no working gun: a shot would reset the recoil of the gun
  // being dropped or raised and cut short the tween that carries the swap to its end.
  if (cooldown > kCooldownTolerance || !held || !gunEquip) return;
  const GameConfigs& tuning = GameConfigs::Or(configs);
  const float minRate = tuning.MinFireRate();
  const float maxRate = tuning.MaxFireRate();
  // Without a fire-rate variable, or with one that is not a finite number (damaged content or
  // saved data), the gun fires at its slowest.
  const float rate = fireRateValue ? FiniteOr(fireRateValue->Value(), maxRate) : maxRate;
  cooldown = Engine::Clamp(rate, minRate, maxRate);
  held->Shoot();
  ++shotsFired;
  if (FollowerController* chain = FollowerController::Instance())
    chain->PickUp(GetCurrentBulletPower(), kBlockOffset);
}

// ---- The end of the run ----

void Player::Death() {
  if (!isRunning) return;
  shootDisposable.Dispose();
  StopMove();
  if (Scripts::Gun* held = gun.Get()) held->Death(1);
  if (GunHand* hand = gunHand.Get()) hand->GetSceneObject().SetActive(false);
  ReportLevelCompleted();
  isRunning = false;
}

void Player::ReportLevelCompleted() {
  if (GameStatusHandler* flow = GameStatusHandler::Instance()) flow->LevelCompleted();
}

}  // namespace GameAssets::Scripts
