#pragma once
// FollowerController: runs the ammunition chain. It exists once (Instance), offers the chain's
// operations to the player and the gun, and from the game start until the game ends moves every
// block one follow step per frame, front to back, so that each block chases the position its
// predecessor reached in the same frame (the front block chases the player's follower target).

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/streams/subscription.h"
#include "framework/events/void_game_event.h"
#include "game/follower_container.h"
#include "game/game_configs.h"

namespace Engine {
class Transform;
}

namespace GameAssets::Scripts {

class FollowerController : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "FollowerController";
  template <class B>
  static void Reflect(B& b) {
    b.Field("configs", &FollowerController::configs);
    b.Field("container", &FollowerController::container);
    b.Field("onGameStart", &FollowerController::onGameStart);
    b.Field("onGameEnded", &FollowerController::onGameEnded);
  }

  // The controller of the main scene; nullptr before one woke up and after it was destroyed.
  static FollowerController* Instance() { return instance.Get(); }

  // Authored in content. Without configs the tuning defaults apply.
  GameConfigs* configs = nullptr;
  FollowerContainer* container = nullptr;  // the chain; without it every operation is empty
  Framework::EventSystem::VoidGameEvent* onGameStart = nullptr;
  Framework::EventSystem::VoidGameEvent* onGameEnded = nullptr;
  // The running follow loop, while there is one.
  Engine::Subscription disposable;

  // Stores the instance.
  void Awake() override;
  // Empties the chain, then follows game started (StartMovement) and game ended (Dispose).
  void Start() override;
  // Empties the chain.
  void OnDisable() override;

  // A new block of `value` at the back: placed at the back block's position + offset with its
  // rotation, or at the player's follower target when the chain is empty. Nothing happens
  // without an anchor or a free pooled block.
  void PickUp(float value, const Engine::Vector3& offset);
  // The front block's value, the block leaving the chain and going back to the pool; 0, with
  // nothing changed, when the chain is empty.
  float UseFirst();
  // Relabels the block at index; an index outside the chain does nothing.
  void SetFollowerValue(int index, float value);
  // Starts (or restarts) the follow loop: a follow step every frame in which the chain holds a
  // block.
  void StartMovement();
  // Stops the follow loop; the blocks keep their positions and rotations.
  void Dispose();
  // One follow step for blocks 0 .. count - 1 (held to the chain).
  void FollowMovables(int count);

 private:
  // The front block's target: the player's follower target, or nullptr.
  static Engine::Transform* FollowerTarget();

  static inline Engine::Ref<FollowerController> instance;
};

}  // namespace GameAssets::Scripts
