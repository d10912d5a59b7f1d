#pragma once
// Player: the character of the run. It exists once in the main scene (Instance) and does two
// jobs on one object.
//
// Movement: from the game start the character runs along +Z at the speed of the phase (run,
// collector, finish) while the player's drags steer the child `root` sideways. A drag moves root
// at once by the raw amount; every frame the displacement still outstanding is then smoothed out
// at the rate horizontalMovementDampening × horizontalTranslateSpeed, so root glides to rest.
// root never leaves GameConfigs::movementArea.
//
// Armament: one gun of the current evolve stage sits in the hand under root. When the evolve
// level of the run crosses a rung the gun drops, breaks apart and a stronger model is raised
// into the hand. The ammunition chain is built when a level is loaded and every new block is
// labelled with the next value of a cycle of powers: the bullet upgrade's value followed by the
// crate values handed over by the bullet collectors. From the game start an auto-shoot loop
// fires the gun whenever a cooldown taken from fireRateValue runs out and appends a fresh block
// for each shot. Running into a finish wall ends the run.
//
// Ownership: the gun and the hand are copies of templates in GameConfigs, made under root and
// owned by the scene. The channels, variables and tuning assets outlive the player.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/input/finger_filter.h"
#include "engine/math/math.h"
#include "engine/streams/subscription.h"
#include "framework/events/void_game_event.h"
#include "framework/variables/float_variable.h"

namespace GameAssets::Scripts {

class GameConfigs;
class UpgradeConfigs;
class Gun;
class GunHand;

class Player : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "Player";
  template <class B>
  static void Reflect(B& b) {
    b.Field("configs", &Player::configs);
    b.Field("upgradeConfigs", &Player::upgradeConfigs);
    b.Field("root", &Player::root);
    b.Field("cameraTarget", &Player::cameraTarget);
    b.Field("followerTarget", &Player::followerTarget);
    b.Field("onNextLevelLoaded", &Player::onNextLevelLoaded);
    b.Field("onGameStart", &Player::onGameStart);
    b.Field("onGameEnded", &Player::onGameEnded);
    b.Field("onCollectorEnter", &Player::onCollectorEnter);
    b.Field("onCollectorExit", &Player::onCollectorExit);
    b.Field("fireRateValue", &Player::fireRateValue);
    b.Field("use", &Player::use);
    b.Method("UseFinishSpeed", &Player::UseFinishSpeed);
    b.Method("UpdateBullets", &Player::UpdateBullets);
    b.Method("AddBullet", &Player::AddBullet);
    b.Method("IncreaseLevel", &Player::IncreaseLevel);
    b.Method("Death", &Player::Death);
  }

  // The player of the main scene; nullptr before one woke up and after it was destroyed.
  static Player* Instance() { return instance.Get(); }

  // Authored in content. Every reference may be empty: a missing channel is never heard, a
  // missing transform skips what it would carry.
  GameConfigs* configs = nullptr;                 // speeds, corridor, templates, fire rates
  UpgradeConfigs* upgradeConfigs = nullptr;       // evolve state and the blocks' base power
  Engine::Ref<Engine::Transform> root;            // the steered child; gun and hand go here
  Engine::Ref<Engine::Transform> cameraTarget;    // the point the camera follows
  Engine::Ref<Engine::Transform> followerTarget;  // anchor of the ammunition chain
  Framework::EventSystem::VoidGameEvent* onNextLevelLoaded = nullptr;
  Framework::EventSystem::VoidGameEvent* onGameStart = nullptr;
  Framework::EventSystem::VoidGameEvent* onGameEnded = nullptr;
  Framework::EventSystem::VoidGameEvent* onCollectorEnter = nullptr;
  Framework::EventSystem::VoidGameEvent* onCollectorExit = nullptr;
  Framework::ScriptableVariables::FloatVariable* fireRateValue = nullptr;  // seconds per shot
  // The fingers that steer: every finger except those whose touch began over the interface.
  Engine::FingerFilter use{true};

  // Stores the instance.
  void Awake() override;
  // Start-up: reads the evolve state, places the follower target, puts the hand and the gun of
  // the evolve index under root and subscribes to the run's channels.
  void Start() override;
  // Stops the movement loop (the auto-shoot loop keeps its state).
  void OnDisable() override;
  // Clears the instance if it is this player.
  void OnDestroy() override;

  // The point the camera follows (nullptr when content set none).
  Engine::Transform* CameraTarget() const { return cameraTarget.Get(); }
  // The anchor of the ammunition chain (nullptr when content set none).
  Engine::Transform* FollowerTarget() const { return followerTarget.Get(); }
  // The gun in hand; nullptr when the gun list has none for the evolve index. (Inside this class
  // the name Gun is this property, so the type is spelt Scripts::Gun.)
  Scripts::Gun* Gun() const;

  // Runs at GameConfigs::finishSpeed from the next frame on. The game flow calls it when the
  // finish line is crossed.
  void UseFinishSpeed();

  // Records the evolve level and, when `index` is above the model in hand and no swap is under
  // way, swaps the gun (drop, break, raise the new model; during the run shooting pauses for
  // the swap and resumes at once after it). The index is stored in every case. During the run
  // the evolve bar is updated. The shop calls it after an evolve purchase.
  void CheckGun(int index, float level);
  // Restarts the power cycle from the bullet upgrade's value (dropping collected crate values)
  // and relabels the chain's first bulletCount blocks with it; with usePunch the gun punches.
  void UpdateBullets(bool usePunch);
  // Appends a crate's value to the power cycle. The collectors call it once per crate.
  void AddBullet(float value);
  // Raises the run's evolve level by `value` and swaps the gun when a rung is crossed. Not
  // saved: the next level starts from the level the purchases earned.
  void IncreaseLevel(float value);
  // Ends the run at the finish: shooting and movement stop, the gun breaks in the hand, the
  // hand disappears and the level counts as completed. Does nothing once the run has ended.
  void Death();

  // Read-only views of the run state, for the HUD, the shop and tests.
  float Speed() const { return speed; }
  bool IsRunning() const { return isRunning; }
  bool IsGunEquipped() const { return gunEquip; }
  int GunIndex() const { return gunIndex; }
  float GunLevel() const { return gunLevel; }
  float Cooldown() const { return cooldown; }
  const std::vector<float>& Powers() const { return powers; }
  // Shots the gun has fired in this run (one per shot, whatever the bullets per shot).
  int ShotsFired() const { return shotsFired; }

 private:
  // Movement half.
  void StartMove();
  void MoveStep();
  void Translate(Engine::Vector2 delta);
  void StopMove();

  // Armament half.
  // The entry of the gun list that `index` puts in hand: held into the list (unchanged without
  // a gun list).
  int HeldModel(int index) const;
  // Makes the models a swap can bring ahead of time (see readyModels).
  void MakeModelsAhead();
  void SpawnGun(int index);
  void ChangeGun();
  void OnGunDropped();
  void OnGunHeld();
  void SpawnBullet();
  void AutoShoot();
  void ShootStep();
  float GetCurrentBulletPower();
  // The completed level is handed on to the game flow.
  void ReportLevelCompleted();

  // Channel reactions.
  void OnNextLevelLoaded();
  void OnGameStart();
  void OnGameEnded();
  void OnCollectorEnter();
  void OnCollectorExit();

  float FrameTime() const;

  Engine::Subscription moveDisposable;
  Engine::Subscription shootDisposable;
  std::vector<float> powers;         // the power cycle; entry 0 is the bullet upgrade's value
  std::vector<float> currentPowers;  // the rest of the current pass, front first
  Engine::Vector3 remainingTranslation{0, 0, 0};
  Engine::Vector3 currentPosition{0, 0, 0};
  Engine::Vector3 newRemainingTranslation{0, 0, 0};
  Engine::Vector3 position{0, 0, 0};
  Engine::Vector2 screenDelta{0, 0};  // this frame's drag, in pixels of the default window width
  float speed = 0;
  float dampening = 0;
  float factor = 0;
  float cooldown = 0;
  int gunIndex = 0;
  float gunLevel = 0;
  Engine::Ref<GunHand> gunHand;
  Engine::Ref<Scripts::Gun> gun;
  // The stronger models a swap may bring, made while the main scene loads and kept inactive
  // on a shelf under root: entry i is a copy of gun list entry i, or empty. Copying
  // a model is the heaviest work of a swap, and the frame the old gun finishes dropping must not
  // carry it. A swap takes its model from here and makes one only when none is left for it.
  std::vector<Engine::Ref<Engine::SceneObject>> readyModels;
  bool isRunning = false;
  bool gunEquip = false;
  int shotsFired = 0;

  static inline Engine::Ref<Player> instance;
};

}  // namespace GameAssets::Scripts
