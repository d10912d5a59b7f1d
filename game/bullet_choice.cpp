/*
 * Carries a crate from its first hit to the gun as a chain of tweens, the completion of one step
 * starting the next. Init fixes startValue, the floor for later hits, so it has to run before
 * bullets arrive. OnBulletHit changes the number and starts a per-frame watch; that watch or the
 * player's touch leads to ThrowPipe, then SlideToCollector and HopOntoSlot. There the crate waits
 * for the collector to call MoveToGun, and ArriveAtGun switches it off. The tween callbacks hold a
 * Ref to the crate and do nothing once it is gone.
 */
#include "game/bullet_choice.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/data/content_check.h"
#include "engine/tween/tweens.h"
#include "framework/utilities/game_func.h"
#include "framework/utilities/number_format.h"
#include "game/gun.h"
#include "game/player.h"
#include "game/sfx_player.h"
#include "game/ui/ui_hud_spawner.h"

namespace GameAssets::Scripts {
namespace {

using Framework::Utilities::HapticKind;
using Framework::Utilities::ShakeTypes;

// Throws into the pipe and onto a slot pass over this absolute height.
constexpr float kArcHeight = 5;
// Without a collector the crate shrinks away in the pipe.
constexpr float kVanishScale = 0.1f;
constexpr float kVanishDuration = 0.25f;
// The flight to the gun: the control point lies this share of the way, scattered by up to
// kGunArcScatter, at a height drawn from [kGunArcMin, kGunArcMax].
constexpr float kGunArcShare = 0.3f;
constexpr float kGunArcScatter = 2;
// Both heights are absolute: the control point's y is drawn from this range whatever the heights
// of crate and gun.
constexpr float kGunArcMin = 8;
constexpr float kGunArcMax = 12;
// The text at the gun.
const Engine::Vector3 kTextOffset{0, 1, 2};
constexpr float kTextDuration = 1.5f;
constexpr int kTextSize = 54;

// A duration of the arcs: a non-finite or negative product flies at once.
float FlightTime(float chord, float perUnit) {
  // A chord of 25 units at 0.04 seconds per unit gives a flight of 1 second.
  const float time = chord * perUnit;
  return std::isfinite(time) && time > 0 ? time : 0.0f;
}

}  // namespace

// Only reports and changes nothing; the fallbacks named in the messages are applied by the methods
// that use each field.
void BulletChoice::CheckContent(Engine::ContentCheck& check) const {
  const auto need = [&check](const auto& present, const char* field, const char* instead) {
    if (!present) check.Warning(field, std::string("no ") + field, instead);
  };
  // The message depends on whether the crate's own object has a collider, because Awake falls back
  // to that one.
  if (!collider) {
    need(false, "collider",
         GetSceneObject().GetComponent<Engine::Collider>()
             ? "the crate's own collider is used"
             : "bullets and the character pass through");
  }
  if (!std::isfinite(value))
    check.Warning("value", "a value that is not a number", "it counts as 0");
  // Written as a negated comparison so that a NaN on either side warns too; the plain form
  // maxValue < value would let it through. The checks of throwForce and pipeSpeed below use the
  // same form.
  if (!(maxValue >= value))
    check.Warning("maxValue", fmt::format("a maxValue of {}, below the value {}", maxValue, value),
                  "bullets cannot raise the crate");
  if (!(throwForce > 0))
    check.Warning("throwForce", fmt::format("a throwForce of {}", throwForce),
                  "throws land at once");
  if (!(pipeSpeed > 0))
    check.Warning("pipeSpeed", fmt::format("a pipeSpeed of {}", pipeSpeed),
                  "the slide ends at once");
  if (!(moveSize > 0 && std::isfinite(moveSize)))
    check.Warning("moveSize", fmt::format("a moveSize of {}", moveSize),
                  "the crate keeps its size in flight");
  need(configs, "configs", "the crate keeps its colours");
  need(upgradeConfigs, "upgradeConfigs", "no level boost");
  need(hapticFeedback, "hapticFeedback", "no vibration");
  need(cameraFeedback, "cameraFeedback", "no camera shake");
  need(valueText, "valueText", "the number is not shown");
  need(root, "root", "the crate is not raised while locked");
  need(renderer, "renderer", "the crate shows no tier colour");
  need(wall, "wall", "no lock wall is shown");
  need(fractureFX, "fractureFX", "the lock wall goes without a burst");
  const bool emptyParticle = std::any_of(particles.begin(), particles.end(),
                                         [](const auto& particle) { return !particle; });
  // A list that is too short is named first, even when it also holds an empty entry, so the crate
  // gets one warning about its particles and not two.
  if (particles.size() < 2 || emptyParticle)
    check.Warning("particles",
                  particles.size() < 2 ? "fewer than two particles" : "an empty entry in particles",
                  "the missing bursts are not played");
}

// Has to run before Init, which copies value into startValue and tests its sign: a NaN there would
// spoil the floor for every later hit.
void BulletChoice::Awake() {
  if (!collider) collider = GetSceneObject().GetComponent<Engine::Collider>();
  if (!std::isfinite(value)) value = 0;
}

// The boost is added before startValue and the lock are derived from value, so it can free a
// crate: a -3 with a boost of 5 starts at 2, unlocked. Calling this twice would add the boost
// twice.
void BulletChoice::Init(BulletCollector* target) {
  collector = target;
  if (target) target->ExpectCrate();
  if (upgradeConfigs) value += upgradeConfigs->ExtraBulletValue();
  startValue = value;
  UpdateValueText();
  CheckTierColor();
  isLocked = value < 0;
  if (wall) wall->SetActive(isLocked);
  if (root) root->SetLocalPosition(isLocked ? lockRootPosition : Engine::Vector3(0));
}

void BulletChoice::OnTriggerEnter(Engine::Collider& other) {
  const Engine::SceneObject& object = other.GetSceneObject();
  if (object.CompareTag("Bullet")) {
    // A collider tagged as a bullet without being one has no value to read: it is left alone.
    if (Bullet* hit = object.GetComponent<Bullet>()) OnBulletHit(*hit);
  } else if (object.CompareTag("Player")) {
    // The touch throws the crate at once, whether or not it has been shot; the watch started by
    // CheckPlayer is not needed for this path.
    ThrowPipe();
  }
}

// Applies one hit. The power is read before the bullet goes back to the pool, and the number is
// settled before the lock, the punch and the tier colour are worked out from it.
void BulletChoice::OnBulletHit(Bullet& hit) {
  if (hapticFeedback) hapticFeedback->Haptic(HapticKind::HeavyImpact);
  if (cameraFeedback) cameraFeedback->Shake(ShakeTypes::Medium);
  if (SFXPlayer* sfx = SFXPlayer::Instance()) sfx->PlayCrush();
  // Only the first hit starts the watch, since bullet is set right after; this test has to come
  // before that assignment.
  if (!bullet) CheckPlayer();
  bullet = &hit;
  // A maximum below the starting number leaves the crate at its start.
  const float top = maxValue >= startValue ? maxValue : startValue;
  // With a start of -20, a hit of 15 gives -5 and the crate stays locked; a further hit of 10
  // gives 5 and unlocks it. With a start of 120 and a maxValue of 100, top is 120, so the number
  // stays at 120.
  float raised = value + hit.Value();
  // The negated test also catches a NaN sum, which falls back to startValue instead of sticking in
  // value.
  if (!(raised >= startValue)) {
    raised = startValue;
  } else if (raised > top) {
    raised = top;
  }
  value = raised;
  UpdateValueText();
  hit.Destroy();
  if (value >= 0 && isLocked) Unlock();
  PlayPunch();
  CheckTierColor();
}

// Clears isLocked first, so later hits do not burst the wall again. The burst is detached from the
// crate before it is shown, so it stays behind when the crate is thrown. Only the body's local y
// is moved back to 0.
void BulletChoice::Unlock() {
  isLocked = false;
  if (wall) wall->SetActive(false);
  if (Engine::SceneObject* burst = fractureFX.Get()) {
    burst->GetTransform().SetParent(nullptr, true);
    burst->SetActive(true);
  }
  if (Engine::Transform* body = root.Get())
    Engine::Tweens::LocalMoveY(*body, 0, unlockMoveDuration).SetEase(unlockMoveEase);
  if (SFXPlayer* sfx = SFXPlayer::Instance()) sfx->PlayWallCrush();
}

// Starts the per-frame wait for the player to pass, replacing a wait that is already running.
// While there is no player the wait goes on. The comparison is strict: a player exactly level with
// the crate does not yet throw it.
void BulletChoice::CheckPlayer() {
  disposable.Dispose();
  disposable = GetWorld().EveryUpdate().Subscribe([this] {
    const Player* player = Player::Instance();
    if (!player || player->GetTransform().Position().z <= GetTransform().Position().z) return;
    disposable.Dispose();
    // A crate without an enabled collider is not thrown by passing it, and the wait has ended by
    // then.
    if (collider && collider->Enabled()) ThrowPipe();
  });
}

void BulletChoice::ThrowPipe() {
  // Only one throw: no hit and no contact reaches the crate after this.
  if (thrown) return;
  // Set before anything else, so the touch and the watch cannot both throw the crate. The collider
  // and the watch are switched off even for a crate that is still below zero, which then stays
  // put.
  thrown = true;
  if (Engine::Collider* trigger = collider.Get()) trigger->SetEnabled(false);
  disposable.Dispose();
  if (value < 0) return;
  PlayPunch();
  if (SFXPlayer* sfx = SFXPlayer::Instance()) sfx->PlayCollect();
  const Engine::Vector3 start = GetTransform().Position();
  // x is an absolute world position while z is relative to the crate: with the defaults, a crate
  // at x 0 and z 50 lands at x -9.5 and z 60, at the height it started from.
  const Engine::Vector3 end(xDirection, start.y, start.z + zStartOffset);
  Engine::Ref<BulletChoice> self(this);
  moveTween = Arc(start, end).OnComplete([self] {
    BulletChoice* crate = self.Get();
    if (!crate) return;
    if (crate->collector) {
      crate->SlideToCollector();
      return;
    }
    // With no collector to slide to, the crate shrinks to a tenth of its size and is then
    // deactivated, not destroyed.
    Engine::Tweens::Scale(crate->GetTransform(), Engine::Vector3(kVanishScale), kVanishDuration)
        .OnComplete([self] {
          if (BulletChoice* c = self.Get()) c->GetSceneObject().SetActive(false);
        });
  });
}

// Moves along z only, keeping the x and height where the throw landed. The tween is speed based,
// so pipeSpeed stands in the place of a duration: at 15 units per second, 30 units take 2 seconds.
void BulletChoice::SlideToCollector() {
  BulletCollector* target = collector.Get();
  if (!target) return;
  const float endZ = target->GetTransform().Position().z - zEndOffset;
  Engine::Ref<BulletChoice> self(this);
  moveTween = Engine::Tweens::MoveZ(GetTransform(), endZ, pipeSpeed > 0 ? pipeSpeed : 0.0f)
                  .SetSpeedBased()
                  .SetEase(Engine::Ease::Linear)
                  .OnComplete([self] {
                    if (BulletChoice* crate = self.Get()) crate->HopOntoSlot();
                  });
}

// Enters the crate in the collector's list before the hop starts, so the collector can already
// send it to the gun in mid-hop. GetPointPosition uses up a slot with each call, so it is called
// once per crate.
void BulletChoice::HopOntoSlot() {
  BulletCollector* target = collector.Get();
  if (!target) return;
  target->AddBullet(*this);
  moveTween = Arc(GetTransform().Position(), target->GetPointPosition());
}

// The control point lies halfway between the ends in x and z, and its height does not depend on
// theirs. The time comes from the straight chord, not the curve's length. Callers keep the
// returned tween in moveTween so that MoveToGun can stop it.
Engine::Tween BulletChoice::Arc(const Engine::Vector3& start, const Engine::Vector3& end) {
  const Engine::Vector3 control(start.x + 0.5f * (end.x - start.x), kArcHeight,
                                start.z + 0.5f * (end.z - start.z));
  Engine::Ref<BulletChoice> self(this);
  return Engine::Tweens::Float(0, 1, FlightTime(glm::length(end - start), throwForce),
                               [self, start, end, control](float t) {
                                 if (BulletChoice* crate = self.Get())
                                   crate->GetTransform().SetPosition(
                                       GameFunc::QuadraticBezierPoint(start, end, control, t));
                               })
      .SetEase(Engine::Ease::Linear)
      .SetLink(GetTransform());
}

// Shrinks the crate, spins its body and flies it, all over the same duration. The old move has to
// be killed first, or two tweens would set the position in the same frames.
void BulletChoice::MoveToGun(float duration) {
  // A crate still hopping onto its slot flies from where it is now.
  moveTween.Kill();
  Engine::Transform& transform = GetTransform();
  if (moveSize > 0 && std::isfinite(moveSize))
    Engine::Tweens::Scale(transform, moveSize, duration).SetEase(Engine::Ease::OutQuad);
  if (Engine::Transform* body = root.Get())
    Engine::Tweens::LocalRotate(*body, Engine::Vector3(0, -360, 0), duration);

  const Player* player = Player::Instance();
  const Scripts::Gun* gun = player ? player->Gun() : nullptr;
  const Engine::Vector3 start = transform.Position();
  const Engine::Vector3 aim = gun ? gun->CenterPosition() : start;
  // Starts 30 percent of the way to the gun and is scattered by up to 2 units; the y worked out
  // here is then replaced by the random height. It is chosen once, so only the end of the curve
  // follows the gun.
  Engine::Vector3 control =
      start + kGunArcShare * (aim - start) + kGunArcScatter * Engine::Random::InsideUnitSphere();
  control.y = Engine::Random::Range(kGunArcMin, kGunArcMax);

  Engine::Ref<BulletChoice> self(this);
  Engine::Tweens::Float(0, 1, duration > 0 ? duration : 0.0f,
                        [self, start, aim, control](float t) {
                          BulletChoice* crate = self.Get();
                          if (!crate) return;
                          // Each step aims at where the gun is now: the runner keeps moving.
                          const Player* p = Player::Instance();
                          const Scripts::Gun* g = p ? p->Gun() : nullptr;
                          // aim, the gun's place at launch, is used only when the player or gun is
                          // no longer there.
                          const Engine::Vector3 end = g ? g->CenterPosition() : aim;
                          const Engine::Vector3 at =
                              GameFunc::QuadraticBezierPoint(start, end, control, t);
                          Engine::Transform& body = crate->GetTransform();
                          // The crate's up axis points along its flight.
                          const Engine::Vector3 heading = at - body.Position();
                          // Taken from the old position, so the rotation must be set before
                          // SetPosition below. A step of almost no length, as at t 0, has no
                          // direction and keeps the last rotation. The quarter turn about x brings
                          // the up axis onto the forward axis that LookRotation points along the
                          // heading.
                          if (glm::length(heading) > 1e-6f)
                            body.SetRotation(Engine::LookRotation(heading) *
                                             Engine::AngleAxis(90, Engine::Vector3(1, 0, 0)));
                          body.SetPosition(at);
                        })
      .SetEase(Engine::Ease::Linear)
      .SetLink(transform)
      .OnComplete([self] {
        if (BulletChoice* crate = self.Get()) crate->ArriveAtGun();
      });
}

// Gives feedback and shows the number, but does not add it to the player:
// BulletCollector::Complete does that. The burst is detached before the crate is deactivated,
// since as a child it would be hidden with it.
void BulletChoice::ArriveAtGun() {
  if (hapticFeedback) hapticFeedback->Haptic(HapticKind::HeavyImpact);
  if (cameraFeedback) cameraFeedback->Shake(ShakeTypes::Medium);
  if (SFXPlayer* sfx = SFXPlayer::Instance()) sfx->PlayClaim();
  const Player* player = Player::Instance();
  const Scripts::Gun* gun = player ? player->Gun() : nullptr;
  const Engine::Vector3 at = gun ? gun->CenterPosition() : GetTransform().Position();
  if (UIHudSpawner* hud = UIHudSpawner::Instance())
    hud->SpawnText(at + kTextOffset, "Bullet +" + NumberFormat::Current().General(value), textColor,
                   kTextDuration, kTextSize);
  if (!particles.empty()) {
    if (Engine::MeshRenderer* burst = particles[0].Get()) {
      Engine::SceneObject& object = burst->GetSceneObject();
      object.GetTransform().SetParent(nullptr, true);
      object.SetActive(true);
    }
  }
  GetSceneObject().SetActive(false);
}

void BulletChoice::PlayPunch() {
  // Hits can come faster than a punch lasts. Killing the old punch and resetting the scale to 1
  // keeps a half-finished swell from becoming the base of the next.
  punchTween.Kill();
  Engine::Transform& transform = GetTransform();
  transform.SetLocalScale(Engine::Vector3(1));
  Engine::Ref<BulletChoice> self(this);
  punchTween = Engine::Tweens::PunchScale(transform, punchValue, wallPunchDuration, 10, 1)
                   .SetEase(punchEase)
                   .OnComplete([self] {
                     if (BulletChoice* crate = self.Get())
                       crate->GetTransform().SetLocalScale(Engine::Vector3(1));
                   });
}

// A tier outside a list keeps the colour set before. Materials and trails are checked separately
// because their lengths may differ. Only the first two particles are coloured; the text takes the
// start of the tier's trail gradient.
void BulletChoice::CheckTierColor() {
  if (!configs) return;
  const int tier = configs->GetBulletTier(value);
  const auto& materials = configs->BulletMaterials();
  const auto& trails = configs->BulletTrailColors();
  if (tier >= 0 && static_cast<std::size_t>(tier) < materials.size())
    currentMaterial = materials[static_cast<std::size_t>(tier)];
  if (tier >= 0 && static_cast<std::size_t>(tier) < trails.size())
    textColor = trails[static_cast<std::size_t>(tier)].Evaluate(0);
  if (renderer) renderer->color = currentMaterial;
  for (std::size_t i = 0; i < particles.size() && i < 2; ++i)
    if (particles[i]) particles[i]->color = currentMaterial;
}

void BulletChoice::UpdateValueText() {
  if (!valueText) return;
  // Negative zero compares equal to 0, so it is shown without a minus sign.
  const float shown = value == 0 ? 0.0f : value;
  valueText->SetText(NumberFormat::Current().General(shown));
}

}  // namespace GameAssets::Scripts
