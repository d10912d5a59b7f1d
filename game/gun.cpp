/*
 * Runs a gun from being equipped to breaking apart. Init parks the pieces, Hold raises the model,
 * Shoot turns the front ammunition block into a fan of pooled bullets with a recoil, and Drop
 * lowers the curtain by moving the root away and calling Death, which throws the pieces and hides
 * them later. The recoil, Drop and Hold share the root position and rotation tweens, so each kills
 * the running one before writing a pose. Delayed callbacks hold the gun by Ref and check it,
 * because the gun may be gone when they run.
 */
#include "game/gun.h"

#include <cstddef>
#include <utility>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tweens.h"
#include "game/bullet.h"
#include "game/bullet_pooling.h"
#include "game/finite_or.h"
#include "game/follower_controller.h"
#include "game/game_configs.h"
#include "game/gun_hand.h"
#include "game/upgrade_configs.h"

namespace GameAssets::Scripts {
namespace {

// The drop pose: 3.5 up, 2.5 back, nose up by 60 degrees; a hold starts from it.
const Engine::Vector3 kDropPosition{0, 3.5f, -2.5f};
const Engine::Vector3 kDropEuler{-60, 0, 0};
constexpr float kRuntimeBreakForce = 1.5f;
constexpr float kMenuBreakForce = 2;

// ShotAngles returns a reference, so its empty answer needs an object that outlives the call.
const std::vector<float> kNoAngles;

}  // namespace

void Gun::Init() {
  GetTransform().SetLocalPosition(spawnOffset);
  for (const auto& body : modelBodies) {
    if (!body) continue;
    body->Sleep();
    body->isKinematic = true;
  }
  // A break brings the pieces back under the gun itself; its list of children has room for
  // them from now on.
  Engine::Transform& self = GetTransform();
  // Counts the present children plus one slot per body: 2 children and 5 bodies reserve 7.
  self.ReserveChildren(static_cast<std::size_t>(self.ChildCount()) + modelBodies.size());
  // Builds the shared lists now, so a later break reuses them unless the lists have changed.
  SharedPieces();
}

// Compares both lists with the cached copy and makes a new object on a difference. The old one is
// never edited, so a delayed hide that still holds it keeps the pieces it was given.
const std::shared_ptr<const Gun::Pieces>& Gun::SharedPieces() {
  if (!pieces_ || pieces_->colliders != modelColliders || pieces_->bodies != modelBodies)
    pieces_ = std::make_shared<const Pieces>(Pieces{modelColliders, modelBodies});
  return pieces_;
}

// A missing count reads as 1, and 0 or a negative count also selects the default set.
const std::vector<float>& Gun::ShotAngles() const {
  if (!configs) return kNoAngles;
  const int shootCount = shootCountValue ? shootCountValue->Value() : 1;
  if (shootCount < 2) return configs->DefShootAngles();
  if (shootCount == 2) return configs->DoubleShootAngles();
  return configs->TripleShootAngles();
}

void Gun::Shoot() {
  // The block is used before the pool and the angles are checked, so a shot costs its block and
  // plays its recoil even when no bullet leaves.
  FollowerController* chain = FollowerController::Instance();
  const float power = chain ? chain->UseFirst() : 0.0f;
  PlayAnimation();

  const std::vector<float>& angles = ShotAngles();
  // Same-sized sets reuse the storage, so steady firing allocates nothing.
  targetAngles.assign(angles.begin(), angles.end());

  BulletPooling* pool = BulletPooling::Instance();
  if (!pool || targetAngles.empty()) return;
  // Damage that is not a finite number (damaged content or saved data) counts as none.
  const float evolveDamage =
      upgradeConfigs ? FiniteOr(upgradeConfigs->Evolve().GetDamageByIndex(gunID), 0) : 0;
  const float extraDamage = damageValue ? FiniteOr(damageValue->Value(), 0) : 0;
  // Each bullet carries the whole sum, not a share of it. With power 2, evolve damage 1 and extra
  // damage 0.5, a fan of three fires three bullets of 3.5, while the tier is chosen from the 2
  // alone.
  const float bulletValue = power + evolveDamage + extraDamage;
  // The colour follows the block's own value, not the total.
  const int tier = configs ? configs->GetBulletTier(power) : 0;
  const Engine::Vector3 muzzle = throwPoint ? throwPoint->Position() : GetTransform().Position();
  for (const float angle : targetAngles) {
    // The fan is fixed to the road's forward direction, whatever the gun's own pose.
    Bullet* bullet = pool->Instantiate(muzzle, Engine::Euler(0, angle, 0));
    // A null from the pool drops only this bullet; the rest of the fan still fires.
    if (bullet) bullet->Move(bulletValue, speed, tier);
  }
}

// Kills each tween before writing the rest pose, so that a running tween cannot overwrite it.
// Scale is left alone, which lets an upgrade punch continue through shots.
void Gun::ResetAnimation() {
  if (root) {
    rootPosTween.Kill();
    root->SetLocalPosition(Engine::Vector3(0));
    rootRotTween.Kill();
    root->SetLocalEulerAngles(Engine::Vector3(0));
    animPosTween.Kill();
  }
  if (animationRoot) {
    // Killed here too, so a gun without a root never stacks two punches on this part.
    animPosTween.Kill();
    animationRoot->SetLocalPosition(Engine::Vector3(0));
    animRotTween.Kill();
    animationRoot->SetLocalEulerAngles(Engine::Vector3(0));
  }
}

void Gun::PlayAnimation() {
  // Starting from rest keeps rapid shots from adding their offsets together and drifting the
  // model.
  ResetAnimation();
  if (root) {
    if (rootPositionDuration > 0)
      rootPosTween = Engine::Tweens::PunchPosition(*root, rootPosition, rootPositionDuration, 3, 1)
                         .SetEase(rootPositionEase);
    if (rootRotationDuration > 0)
      rootRotTween = Engine::Tweens::PunchRotation(*root, rootRotation, rootRotationDuration, 2, 1)
                         .SetEase(rootRotationEase);
  }
  if (animationRoot) {
    if (animPositionDuration > 0)
      animPosTween =
          Engine::Tweens::PunchPosition(*animationRoot, animPosition, animPositionDuration, 3, 1)
              .SetEase(animPositionEase);
    // A relative turn, not a punch: it ends at animRotation, and the next reset takes it back to
    // zero.
    if (animRotationDuration > 0)
      animRotTween = Engine::Tweens::LocalRotate(*animationRoot, animRotation, animRotationDuration)
                         .SetRelative()
                         .SetEase(animRotationEase);
  }
}

void Gun::PlayPunch() {
  if (!root) return;
  punchTween.Kill();
  // Back to full size first, so quick repeats do not build on a half-finished punch.
  root->SetLocalScale(Engine::Vector3(1));
  Engine::Ref<Gun> self(this);
  punchTween = Engine::Tweens::PunchScale(*root, punchValue, wallPunchDuration, 10, 1)
                   .SetEase(punchEase)
                   .OnComplete([self] {
                     if (Gun* gun = self.Get())
                       gun->GetTransform().SetLocalScale(Engine::Vector3(1));
                   });
}

void Gun::Drop(bool isRuntime, std::function<void()> onCompleted) {
  ResetAnimation();
  const float duration = GameConfigs::Or(configs).GunDropDuration();
  const float force = isRuntime ? kRuntimeBreakForce : kMenuBreakForce;
  Engine::Ref<Gun> self(this);
  auto breakApart = [self, force, done = std::move(onCompleted)] {
    // The gun may be gone by now; the break is then skipped, but the caller's callback still runs
    // so its sequence can go on.
    if (Gun* gun = self.Get()) gun->Death(force);
    if (done) done();
  };
  if (!root) {
    // Nothing to animate: break apart after the same time, so a swap keeps its rhythm.
    Engine::Tweens::DelayedCall(duration, std::move(breakApart), false);
    return;
  }
  rootPosTween.Kill();
  rootPosTween =
      Engine::Tweens::LocalMove(*root, kDropPosition, duration).SetEase(Engine::Ease::InSine);
  rootRotTween.Kill();
  // Move and turn last equally long, and only the turn carries the callback, so the break happens
  // once.
  rootRotTween = Engine::Tweens::LocalRotate(*root, kDropEuler, duration)
                     .SetEase(Engine::Ease::InSine)
                     .OnComplete(std::move(breakApart));
}

void Gun::Hold(std::function<void()> onCompleted) {
  const float duration = GameConfigs::Or(configs).GunHoldDuration();
  if (!root) {
    if (onCompleted) Engine::Tweens::DelayedCall(duration, std::move(onCompleted), false);
    return;
  }
  rootPosTween.Kill();
  // The root jumps to the drop pose at once, so the raise looks the same wherever the model was
  // before.
  root->SetLocalPosition(kDropPosition);
  rootPosTween =
      Engine::Tweens::LocalMove(*root, Engine::Vector3(0), duration).SetEase(Engine::Ease::InSine);
  rootRotTween.Kill();
  root->SetLocalEulerAngles(kDropEuler);
  rootRotTween = Engine::Tweens::LocalRotate(*root, Engine::Vector3(0), duration)
                     .SetEase(Engine::Ease::InSine);
  if (onCompleted) rootRotTween.OnComplete(std::move(onCompleted));
}

// Frees each piece in a fixed order: detach with its world pose kept, enable its collider, then
// make it dynamic and awake. The pushes come last because forces do not move a kinematic body.
void Gun::Death(float force) {
  for (std::size_t i = 0; i < modelColliders.size(); ++i) {
    // A piece is its body; a collider without a body at the same position has nothing to fly.
    Engine::Rigidbody* body = i < modelBodies.size() ? modelBodies[i].Get() : nullptr;
    if (!body) continue;
    body->GetTransform().SetParent(nullptr, true);
    if (Engine::Collider* collider = modelColliders[i].Get()) collider->SetEnabled(true);
    body->isKinematic = false;
    body->WakeUp();
    // Both pushes use world axes. A force of 1.5 gives 300 back and 75 up; a force of 2 gives 400
    // and 100.
    body->AddForce(Engine::Vector3(0, 0, -1) * 200.0f * force, Engine::ForceMode::Force);
    body->AddForce(Engine::Vector3(0, 1, 0) * 50.0f * force, Engine::ForceMode::Force);
    body->AddTorque(Engine::Random::OnUnitSphere() * 200.0f * force, Engine::ForceMode::Force);
  }

  for (const auto& burst : breakParticles)
    if (Engine::ParticleEmitter* emitter = burst.Get()) emitter->Play();

  const float delay = GameConfigs::Or(configs).GunDestroyDuration();
  Engine::Ref<Gun> self(this);
  // The pieces are shared so they are still hidden if the gun goes first.
  Engine::Tweens::DelayedCall(delay, [self, pieces = SharedPieces()] {
    const auto& colliders = pieces->colliders;
    const auto& bodies = pieces->bodies;
    // Without the gun there is no parent to return to, so the pieces are only stilled and hidden
    // where they are.
    Gun* gun = self.Get();
    for (std::size_t i = 0; i < colliders.size(); ++i) {
      Engine::Rigidbody* body = i < bodies.size() ? bodies[i].Get() : nullptr;
      if (!body) continue;
      if (gun) body->GetTransform().SetParent(&gun->GetTransform(), true);
      if (Engine::Collider* collider = colliders[i].Get()) collider->SetEnabled(false);
      body->isKinematic = true;
      body->GetSceneObject().SetActive(false);
    }
  });
}

Engine::Vector3 Gun::CenterPosition() const {
  // A bounds centre of (1, 2, 3) gives (1, 2, 3.5).
  const Engine::Vector3 centre =
      baseCollider ? baseCollider->WorldBounds().center : GetTransform().Position();
  return centre + Engine::Vector3(0, 0, 0.5f);
}

void Gun::FindHandPositions() {
  if (!handRoot) return;
  std::vector<Engine::Ref<Engine::Transform>> found;
  GunHand::CollectActiveTransforms(*handRoot, found);
  // Cleared only once handRoot is known to exist, so a call without it keeps the stored pose. Both
  // lists follow the walk GunHand::FindParts uses, so index i should mean the same part in each.
  handPositions.clear();
  handRotations.clear();
  for (const auto& part : found) {
    handPositions.push_back(part->LocalPosition());
    handRotations.push_back(part->LocalEulerAngles());
  }
}

}  // namespace GameAssets::Scripts
