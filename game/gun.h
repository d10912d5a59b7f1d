#pragma once
// Gun: the component of a gun model. The player keeps one copy of the current evolve stage's
// template under its steered root. Each shot consumes the front block of the ammunition chain
// and fires a fan of pooled bullets whose number and yaws follow the shared shoot count; the
// gun also plays a recoil on every shot, a scale punch on upgrades, a raise-into-hand when it
// is equipped and a drop-and-break-apart when a stronger model replaces it or the run ends.
//
// Every animation kills the tween it keeps for the same property before starting its own, so
// shots during a recoil or a drop never leave two tweens on one property; the scale punch works
// on the scale alone and runs alongside them.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/fx/particle_emitter.h"
#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween.h"
#include "framework/variables/float_variable.h"
#include "framework/variables/int_variable.h"
#include "game/game_configs.h"
#include "game/upgrade_configs.h"

namespace GameAssets::Scripts {

class Gun : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "Gun";
  template <class B>
  static void Reflect(B& b) {
    b.Field("gunID", &Gun::gunID);
    b.Field("speed", &Gun::speed);
    b.Field("spawnOffset", &Gun::spawnOffset);
    b.Field("animPosition", &Gun::animPosition);
    b.Field("animPositionDuration", &Gun::animPositionDuration);
    b.Field("animPositionEase", &Gun::animPositionEase);
    b.Field("animRotation", &Gun::animRotation);
    b.Field("animRotationDuration", &Gun::animRotationDuration);
    b.Field("animRotationEase", &Gun::animRotationEase);
    b.Field("rootPosition", &Gun::rootPosition);
    b.Field("rootPositionDuration", &Gun::rootPositionDuration);
    b.Field("rootPositionEase", &Gun::rootPositionEase);
    b.Field("rootRotation", &Gun::rootRotation);
    b.Field("rootRotationDuration", &Gun::rootRotationDuration);
    b.Field("rootRotationEase", &Gun::rootRotationEase);
    b.Field("wallPunchDuration", &Gun::wallPunchDuration);
    b.Field("punchValue", &Gun::punchValue);
    b.Field("punchEase", &Gun::punchEase);
    b.Field("configs", &Gun::configs);
    b.Field("upgradeConfigs", &Gun::upgradeConfigs);
    b.Field("throwPoint", &Gun::throwPoint);
    b.Field("root", &Gun::root);
    b.Field("animationRoot", &Gun::animationRoot);
    b.Field("baseCollider", &Gun::baseCollider);
    b.Field("modelColliders", &Gun::modelColliders);
    b.Field("modelBodies", &Gun::modelBodies);
    b.Field("breakParticles", &Gun::breakParticles);
    b.Field("shootCountValue", &Gun::shootCountValue);
    b.Field("damageValue", &Gun::damageValue);
    b.Field("handRoot", &Gun::handRoot);
    b.Field("handPositions", &Gun::handPositions);
    b.Field("handRotations", &Gun::handRotations);
    b.Method("PlayPunch", &Gun::PlayPunch);
    b.Method("FindHandPositions", &Gun::FindHandPositions);
  }

  // Authored in content (a duration of 0 or less switches its recoil part off).
  int gunID = 0;                          // index of this model in the evolve damage list
  float speed = 40;                       // bullet speed, units per second
  Engine::Vector3 spawnOffset{0, 0, 0};   // local position under the player's root
  Engine::Vector3 animPosition{0, 0, 0};  // per-shot punch of animationRoot's position
  float animPositionDuration = 0;
  Engine::Ease animPositionEase = Engine::Ease::Linear;
  Engine::Vector3 animRotation{0, 0, 0};  // per-shot turn added to animationRoot, degrees
  float animRotationDuration = 0;
  Engine::Ease animRotationEase = Engine::Ease::Linear;
  Engine::Vector3 rootPosition{0, 0, 0};  // per-shot punch of root's position (recoil)
  float rootPositionDuration = 0;
  Engine::Ease rootPositionEase = Engine::Ease::Linear;
  Engine::Vector3 rootRotation{0, 0, 0};  // per-shot punch of root's rotation, degrees
  float rootRotationDuration = 0;
  Engine::Ease rootRotationEase = Engine::Ease::Linear;
  float wallPunchDuration = 0.15f;  // the upgrade scale punch
  Engine::Vector3 punchValue{0.2f, 0.2f, 0};
  Engine::Ease punchEase = Engine::Ease::Linear;
  GameConfigs* configs = nullptr;                // shot angles, tiers, drop / hold / break timings
  UpgradeConfigs* upgradeConfigs = nullptr;      // the evolve item gives this model's damage
  Engine::Ref<Engine::Transform> throwPoint;     // muzzle; bullets start at its world position
  Engine::Ref<Engine::Transform> root;           // model root: recoil, drop, hold, punch, the hand
  Engine::Ref<Engine::Transform> animationRoot;  // a secondary moving part; may be empty
  Engine::Ref<Engine::Collider> baseCollider;    // its bounds give CenterPosition
  // The pieces that fly apart: piece i is modelColliders[i] with modelBodies[i].
  std::vector<Engine::Ref<Engine::Collider>> modelColliders;
  std::vector<Engine::Ref<Engine::Rigidbody>> modelBodies;
  // Shards and sparks played where the model breaks apart; entries may be empty.
  std::vector<Engine::Ref<Engine::ParticleEmitter>> breakParticles;
  Framework::ScriptableVariables::IntVariable* shootCountValue = nullptr;  // empty counts as 1
  Framework::ScriptableVariables::FloatVariable* damageValue = nullptr;    // empty counts as 0
  Engine::Ref<Engine::Transform> handRoot;     // authoring reference of the hand pose
  std::vector<Engine::Vector3> handPositions;  // local positions of the hand parts
  std::vector<Engine::Vector3> handRotations;  // local Euler angles of the hand parts

  // Working state: the tweens each animation keeps for its property, and the angle set of the
  // last shot.
  Engine::Tween rootPosTween;
  Engine::Tween rootRotTween;
  Engine::Tween animPosTween;
  Engine::Tween animRotTween;
  Engine::Tween partWaitTween;
  Engine::Tween punchTween;
  std::vector<float> targetAngles;

  // Called once right after the gun is copied under the player's root: places the gun at
  // spawnOffset and parks the pieces (asleep and kinematic) so they stay in place.
  void Init();
  // One shot: takes the front block of the chain (0 when it is empty), recoils, picks the angle
  // set of the shoot count (below 2: defShootAngles, 2: doubleShootAngles, 3 or more:
  // tripleShootAngles) and fires one pooled bullet per angle from throwPoint, turned by the
  // angle about the world's Y axis, with power block + this model's evolve damage + damageValue
  // and the tier of the block's own value. One block per shot, whatever the bullet count.
  void Shoot();
  // Scale punch of root (upgrades); a punch already running is dropped and the scale reset.
  void PlayPunch();
  // Lifts root 3.5 up and 2.5 back while tilting it nose up by 60 degrees over gunDropDuration,
  // then breaks the gun apart (force 1.5 while the run is in progress, else 2) and calls
  // onCompleted (may be empty). Without root the same happens after the same time.
  void Drop(bool isRuntime, std::function<void()> onCompleted);
  // Raises a new gun into the hand: root goes from the drop pose back to rest over
  // gunHoldDuration, then onCompleted runs (may be empty).
  void Hold(std::function<void()> onCompleted);
  // Breaks the model apart: every piece leaves the gun, collides and is thrown back and up with
  // a random spin scaled by `force`, and breakParticles play. After gunDestroyDuration seconds of
  // unscaled time the pieces come back under the gun, still and hidden. The gun itself is not
  // destroyed.
  void Death(float force);

  // The centre of baseCollider's world bounds + (0, 0, 0.5) (the gun's position + (0, 0, 0.5)
  // without a collider): where the bullet crates fly.
  Engine::Vector3 CenterPosition() const;
  // The model root (nullptr when content set none).
  Engine::Transform* Root() const { return root.Get(); }
  // The hand pose while holding this gun, parallel to GunHand's parts.
  const std::vector<Engine::Vector3>& HandPositions() const { return handPositions; }
  const std::vector<Engine::Vector3>& HandRotations() const { return handRotations; }

  // Authoring operation, not used in play: with handRoot set, stores the local positions and
  // Euler angles of handRoot and every active transform beneath it (depth first, handRoot
  // first; a part under an inactive one counts as inactive) as the hand pose.
  void FindHandPositions();

 private:
  // The pieces as a break hands them to its delayed hide, which must still reach them if the
  // gun goes first: made once and shared, not copied at every break.
  struct Pieces {
    std::vector<Engine::Ref<Engine::Collider>> colliders;
    std::vector<Engine::Ref<Engine::Rigidbody>> bodies;
  };
  // The shared pieces, remade when the lists were changed since.
  const std::shared_ptr<const Pieces>& SharedPieces();
  std::shared_ptr<const Pieces> pieces_;

  // Per-shot recoil and its reset to rest.
  void PlayAnimation();
  void ResetAnimation();
  // The angle set the shoot count selects (empty without configs).
  const std::vector<float>& ShotAngles() const;
};

}  // namespace GameAssets::Scripts
