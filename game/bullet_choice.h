#pragma once
// BulletChoice: a crate on the road carrying a number, the power it will add to the player's
// ammunition. Bullets that hit it raise the number (never above maxValue, never below the
// number it started with). A crate that starts below zero is locked: it sits raised behind a
// small wall until bullets bring it to zero or more, then the wall bursts and the crate drops
// into place.
//
// When the character walks into the crate, or passes the crate's z after it has been shot at
// least once, the crate is thrown in an arc into the pipe beside the road, slides along it to
// its collector and hops onto one of the collector's slots. A crate still locked at that moment
// is stuck: it stays where it is with its collider off. When the character reaches the
// collector, the collector sends every gathered crate flying into the gun (MoveToGun).
//
// The level root calls Init with the first collector beyond the crate; a crate without one is
// thrown into the pipe and vanishes there. Trigger contacts: colliders tagged "Bullet" (read and
// given back to the bullet pool) and "Player"; other tags are ignored.
//
// Ownership: the lock wall, its burst and the arrival bursts are children of the crate; a burst
// that plays is detached and left in the scene. The assets outlive the crate.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/mesh_renderer.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "engine/streams/subscription.h"
#include "engine/tween/easing.h"
#include "engine/tween/tween.h"
#include "engine/ui/world_text.h"
#include "framework/utilities/camera_feedback.h"
#include "framework/utilities/haptic_feedback.h"
#include "game/bullet.h"
#include "game/bullet_collector.h"
#include "game/game_configs.h"
#include "game/upgrade_configs.h"

namespace Engine {
class ContentCheck;
}  // namespace Engine

namespace GameAssets::Scripts {

class BulletChoice final : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "BulletChoice";
  template <class B>
  static void Reflect(B& b) {
    b.Field("value", &BulletChoice::value);
    b.Field("maxValue", &BulletChoice::maxValue);
    b.Field("xDirection", &BulletChoice::xDirection);
    b.Field("zStartOffset", &BulletChoice::zStartOffset);
    b.Field("zEndOffset", &BulletChoice::zEndOffset);
    b.Field("throwForce", &BulletChoice::throwForce);
    b.Field("pipeSpeed", &BulletChoice::pipeSpeed);
    b.Field("moveSize", &BulletChoice::moveSize);
    b.Field("wallPunchDuration", &BulletChoice::wallPunchDuration);
    b.Field("punchEase", &BulletChoice::punchEase);
    b.Field("punchValue", &BulletChoice::punchValue);
    b.Field("lockRootPosition", &BulletChoice::lockRootPosition);
    b.Field("unlockMoveDuration", &BulletChoice::unlockMoveDuration);
    b.Field("unlockMoveEase", &BulletChoice::unlockMoveEase);
    b.Field("configs", &BulletChoice::configs);
    b.Field("upgradeConfigs", &BulletChoice::upgradeConfigs);
    b.Field("hapticFeedback", &BulletChoice::hapticFeedback);
    b.Field("cameraFeedback", &BulletChoice::cameraFeedback);
    b.Field("valueText", &BulletChoice::valueText);
    b.Field("root", &BulletChoice::root);
    b.Field("renderer", &BulletChoice::renderer);
    b.Field("collider", &BulletChoice::collider);
    b.Field("wall", &BulletChoice::wall);
    b.Field("fractureFX", &BulletChoice::fractureFX);
    b.Field("particles", &BulletChoice::particles);
    b.Method("ThrowPipe", &BulletChoice::ThrowPipe);
    b.Method("PlayPunch", &BulletChoice::PlayPunch);
    b.Method("CheckTierColor", &BulletChoice::CheckTierColor);
  }

  // Authored in content. Every reference may be empty: a missing display is not shown, a missing
  // service gives no feedback; without configs the crate keeps its colours. CheckContent says
  // what a crate lacks.
  float value = 0;           // the number; a negative starting number locks the crate
  float maxValue = 100;      // bullets never raise value above this
  float xDirection = -9.5f;  // world x of the pipe beside the road
  float zStartOffset = 10;   // how far ahead of the crate the throw lands in the pipe
  float zEndOffset = 3;      // the slide stops this far before the collector
  float throwForce = 0.04f;  // seconds of flight per unit of the arc's chord
  float pipeSpeed = 15;      // slide speed along the pipe, units per second
  float moveSize = 0.3f;     // scale the crate shrinks to while flying to the gun
  float wallPunchDuration = 0.15f;
  Engine::Ease punchEase = Engine::Ease::Linear;
  Engine::Vector3 punchValue{0.2f, 0.2f, 0};
  Engine::Vector3 lockRootPosition{0, 2.125f, 0};  // root's local position while locked
  float unlockMoveDuration = 0.4f;
  Engine::Ease unlockMoveEase = Engine::Ease::OutBounce;
  GameConfigs* configs = nullptr;            // bullet tiers and their colours
  UpgradeConfigs* upgradeConfigs = nullptr;  // the level's crate boost
  Framework::Utilities::HapticFeedback* hapticFeedback = nullptr;
  Framework::Utilities::CameraFeedback* cameraFeedback = nullptr;
  Engine::Ref<Engine::WorldText> valueText;
  Engine::Ref<Engine::Transform> root;  // the visible body: raised while locked
  Engine::Ref<Engine::MeshRenderer> renderer;
  Engine::Ref<Engine::Collider> collider;
  Engine::Ref<Engine::SceneObject> wall;        // the lock wall, shown only while locked
  Engine::Ref<Engine::SceneObject> fractureFX;  // burst of the lock wall
  // Take the tier colour; entry 0 bursts where the crate reaches the gun.
  std::vector<Engine::Ref<Engine::MeshRenderer>> particles;

  // Working state.
  Engine::Subscription disposable;  // the check that the character has passed
  Engine::Ref<BulletCollector> collector;
  Engine::Tween punchTween;
  Engine::Tween moveTween;     // the running throw, slide or hop, dropped when the gun calls
  Engine::Ref<Bullet> bullet;  // the last bullet that hit
  Engine::Color currentMaterial{1, 1, 1, 1};
  float startValue = 0;  // value right after Init; floor for raising
  bool isLocked = false;
  bool thrown = false;  // ThrowPipe has run
  Engine::Color textColor{1, 1, 1, 1};

  float Value() const { return value; }
  bool IsLocked() const { return isLocked; }

  // Reports at load what the crate's content lacks.
  void CheckContent(Engine::ContentCheck& check) const;
  void Awake() override;
  // Called once by the level root: remembers the crate's collector (may be null), adds the
  // level's crate boost and shows the number, its tier colour and the lock of a negative crate.
  void Init(BulletCollector* target);
  void OnTriggerEnter(Engine::Collider& other) override;

  // From the first hit on: throws the crate on the frame the character's z passes the crate's.
  void CheckPlayer();
  // Switches the collider off for good; a crate below zero stays stuck where it is, any other
  // flies into the pipe, slides to its collector and hops onto a slot (or, without a
  // collector, shrinks away in the pipe).
  void ThrowPipe();
  // The collector's call: the crate flies in an arc into the gun over `duration` seconds,
  // following the gun as it moves, shows its number there and is gone.
  void MoveToGun(float duration);
  void PlayPunch();
  // The material of the number's bullet tier on the body and the bursts.
  void CheckTierColor();

 private:
  void OnBulletHit(Bullet& hit);
  void Unlock();
  void SlideToCollector();
  void HopOntoSlot();
  void ArriveAtGun();
  void UpdateValueText();
  // An arc from start to end over the absolute height kArcHeight, at throwForce per chord unit.
  Engine::Tween Arc(const Engine::Vector3& start, const Engine::Vector3& end);
};

}  // namespace GameAssets::Scripts
