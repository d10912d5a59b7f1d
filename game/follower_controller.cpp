/*
 * Moves a chain of blocks behind the player and feeds it. The game start event opens a per-frame
 * subscription that runs the follow step, and the game end event closes it. Adding, using and
 * relabelling blocks act on the same container directly, so they do not need that subscription to
 * be running. A missing container, player or block makes the affected step do nothing.
 */
#include "game/follower_controller.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "framework/events/owned_reaction.h"
#include "game/follower_container.h"
#include "game/game_configs.h"
#include "game/movable_object.h"
#include "game/player.h"

namespace GameAssets::Scripts {

void FollowerController::Awake() { instance = this; }

void FollowerController::Start() {
  if (container) container->Clear();
  Framework::EventSystem::ReactWhileAlive(onGameStart, *this, &FollowerController::StartMovement);
  Framework::EventSystem::ReactWhileAlive(onGameEnded, *this, &FollowerController::Dispose);
}

void FollowerController::OnDisable() {
  if (container) container->Clear();
}

Engine::Transform* FollowerController::FollowerTarget() {
  Player* player = Player::Instance();
  return player ? player->FollowerTarget() : nullptr;
}

void FollowerController::PickUp(float value, const Engine::Vector3& offset) {
  if (!container) return;
  Engine::Transform* anchor = nullptr;
  if (container->Count() > 0) {
    MovableObject* back = container->GetLastMovableObject();
    anchor = back ? &back->GetTransform() : nullptr;
  } else {
    anchor = FollowerTarget();
  }
  if (anchor) container->SpawnMovableObject(value, *anchor, offset);
}

float FollowerController::UseFirst() {
  if (!container || container->Count() == 0) return 0;
  MovableObject* front = container->GetFirstMovableObject();
  if (!front) {
    // The front block was destroyed behind the chain's back: drop its place, it carries nothing.
    container->movableObjects.erase(container->movableObjects.begin());
    return 0;
  }
  // Read before the removal, since the block then belongs to the pool again and its value may no
  // longer be the one to return.
  const float value = front->Value();
  container->Remove(front, false);
  return value;
}

void FollowerController::SetFollowerValue(int index, float value) {
  if (!container) return;
  if (MovableObject* block = container->GetMovableObjectByIndex(index)) block->Init(value);
}

void FollowerController::StartMovement() {
  // Ends a loop left from an earlier start, so that a repeated start event cannot have two loops
  // moving the blocks twice per frame.
  Dispose();
  // The subscription lives in this component, so it ends with it as well as on Dispose.
  Engine::Ref<FollowerController> self(this);
  disposable =
      GetWorld()
          .EveryUpdate()
          .Where([self] {
            // The filter runs ahead of the subscriber for each update, which is why the subscriber
            // reads the container without testing it again.
            FollowerController* controller = self.Get();
            return controller && controller->container && controller->container->Count() > 0;
          })
          .Subscribe([self] {
            if (FollowerController* controller = self.Get())
              controller->FollowMovables(controller->container->Count());
          });
}

void FollowerController::Dispose() { disposable.Dispose(); }

void FollowerController::FollowMovables(int count) {
  if (!container) return;
  if (count > container->Count()) count = container->Count();
  const Engine::Transform* target = FollowerTarget();
  // Without a target the front block has nothing to chase, so the whole chain stays where it is
  // for this frame.
  if (!target) return;
  const GameConfigs& tuning = GameConfigs::Or(configs);
  const float d = tuning.FollowerMinDistance();
  const float followerSpeed = tuning.FollowerSpeed();
  const float dt = GetWorld().GetTime().deltaTime;

  for (int i = 0; i < count; ++i) {
    MovableObject* block = container->GetMovableObjectByIndex(i);
    // A lost block leaves no gap: the next one chases the last block that is still there.
    if (!block) continue;
    Engine::Transform& transform = block->GetTransform();
    const Engine::Vector3 targetPosition = target->Position();
    const Engine::Vector3 position = transform.Position();

    bool isBack = false;
    float step = 0;
    // With d = 0.5 and a target at z = 10 the limit is z = 9. A block at 9.2 is close: at 60
    // frames per second its step is 2 * 0.5 / 60, about 0.017. A block straight behind at z = 8
    // with speed 8 gets 8 / 60 * 2 / 0.5, about 0.53, so the further it lags, the larger its step.
    if (position.z > targetPosition.z - 2 * d) {
      isBack = true;
      step = 2 * d * dt;
    } else {
      // A spacing of 0 leaves no distance to scale by: the block then closes the gap at once.
      step = d > 0 ? followerSpeed * dt * glm::distance(targetPosition, position) / d : 1.0f;
    }
    // The goal keeps the target's X and Y and lies d behind it in Z, at 9.5 for a target at z =
    // 10, so sideways moves pass down the chain.
    block->UpdatePosition(targetPosition - Engine::Vector3(0, 0, d), step, isBack);
    block->UpdateRotation(*target, step, isBack);
    target = &transform;
  }
}

}  // namespace GameAssets::Scripts
