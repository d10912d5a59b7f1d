/*
 * Runs a wall from its setup to its retirement. Init fixes the starting numbers that later hits
 * are measured against, and trigger contacts then drive everything else. A bullet either counts
 * the lock down, raises the number or, on an unlocked shot wall, only makes it react. The
 * character's contact switches the collider off and sinks the wall, with the grant in between if
 * the wall is open. Tween callbacks hold Refs and check them, because a wall or plank may be gone
 * by the time they run.
 */
#include "game/wall.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

#include "engine/core/random.h"
#include "engine/data/content_check.h"
#include "engine/tween/tweens.h"
#include "framework/utilities/game_func.h"
#include "framework/utilities/number_format.h"
#include "game/sfx_player.h"

namespace GameAssets::Scripts {
namespace {

using Framework::Utilities::HapticKind;
using Framework::Utilities::ShakeTypes;

// The tuning defaults, for a wall authored without its record.
constexpr float kDefaultWallDamageMin = 1;
constexpr float kDefaultWallFireRateMin = -0.01f;
constexpr float kDefaultWallFireRangeMin = 0.5f;

// A hit is a light tap; a claimed stat is felt more.
constexpr HapticKind kHitHaptic = HapticKind::LightImpact;
constexpr HapticKind kGrantHaptic = HapticKind::MediumImpact;

// The sink: the wall goes down into the road and is gone when it is out of sight.
constexpr float kHideDepth = 5;
constexpr float kHideDuration = 0.5f;

// The plank's flight: sideways scatter, how far behind the wall it lands, the arc's height and
// the yaw it turns by, each drawn anew per plank; then where it lands and how long it stays.
constexpr float kPlankScatter = 3;
constexpr float kPlankBackMin = 4;
constexpr float kPlankBackMax = 6;
constexpr float kPlankArcMin = 2.5f;
constexpr float kPlankArcMax = 5;
constexpr float kPlankTurn = 90;
constexpr float kPlankGroundHeight = 0.05f;
constexpr float kPlankVertexShare = 0.3f;
constexpr float kPlankTurnDuration = 0.3f;
constexpr float kPlankFlightDuration = 0.45f;
constexpr float kPlankLifetime = 3;

// `count` more extra bullets per shot, held at the largest int.
int AddShots(int current, int count) {
  // Compares against the maximum less count, because current + count could itself overflow. With
  // count 2, a current value one below the maximum gives the maximum. The count must not be
  // negative.
  return current > std::numeric_limits<int>::max() - count ? std::numeric_limits<int>::max()
                                                           : current + count;
}

// A whole number of damage points from a product, truncated toward zero and held to the int
// range (NaN gives nothing).
int WholeDamage(float product) {
  // Handled first because converting NaN to int is undefined, as is converting a float outside the
  // int range; the two limit checks below cover the latter. Within the range 2.9 gives 2 and -2.9
  // gives -2.
  if (std::isnan(product)) return 0;
  const float truncated = std::trunc(product);
  constexpr float kLimit = 2147483520.0f;  // the largest float below 2^31
  if (truncated >= kLimit) return std::numeric_limits<int>::max();
  if (truncated <= -kLimit) return std::numeric_limits<int>::min();
  return static_cast<int>(truncated);
}

}  // namespace

const char* Wall::Title(WallType type) {
  switch (type) {
    case WallType::Damage:
      return "Damage";
    case WallType::FireRate:
      return "Fire Rate";
    case WallType::FireRange:
      return "Fire Range";
    case WallType::DoubleShoot:
      return "Double Shoot";
    case WallType::TripleShoot:
      return "Triple Shoot";
  }
  return "";
}

// Init, OnBulletHit and UpdateColor rely on this split between walls with a number and shot walls.
// A new type that carries a number has to be added here as well as to the switches over the type.
bool Wall::IsValueWall(WallType type) {
  return type == WallType::Damage || type == WallType::FireRate || type == WallType::FireRange;
}

void Wall::Awake() {
  // The trigger that reports the contacts is the one to switch off after the grant.
  if (!collider) collider = GetSceneObject().GetComponent<Engine::Collider>();
}

void Wall::CheckContent(Engine::ContentCheck& check) const {
  // Takes its first argument as auto because the fields are partly raw pointers and partly Refs.
  // The last argument tells the content author what happens in place of the missing feature.
  const auto need = [&check](const auto& present, const char* field, const char* instead) {
    if (!present) check.Warning(field, std::string("no ") + field, instead);
  };
  // Reported by hand because Awake falls back to the object's own collider, so the consequence
  // depends on whether there is one.
  if (!collider) {
    need(false, "collider",
         GetSceneObject().GetComponent<Engine::Collider>()
             ? "the wall's own collider is used"
             : "bullets and the character pass through");
  }
  need(configs, "configs", "the tuning defaults apply");
  need(upgradeConfigs, "upgradeConfigs", "no level boost");
  need(hapticFeedback, "hapticFeedback", "no vibration");
  need(cameraFeedback, "cameraFeedback", "no camera shake");
  need(panelRenderer, "panelRenderer", "the panel shows no state");
  need(pipeRenderer, "pipeRenderer", "the frame shows no state");
  need(titleText, "titleText", "no title is shown");
  switch (type) {
    case WallType::Damage:
      need(valueText, "valueText", "the number is not shown");
      need(damageValue, "damageValue", "nothing is granted");
      break;
    case WallType::FireRate:
      need(valueText, "valueText", "the number is not shown");
      need(fireRateValue, "fireRateValue", "nothing is granted");
      break;
    case WallType::FireRange:
      need(valueText, "valueText", "the number is not shown");
      need(fireRangeValue, "fireRangeValue", "nothing is granted");
      break;
    case WallType::DoubleShoot:
      need(doubleIcon, "doubleIcon", "no icon is shown");
      need(shootCountValue, "shootCountValue", "nothing is granted");
      break;
    case WallType::TripleShoot:
      need(tripleIcon, "tripleIcon", "no icon is shown");
      need(shootCountValue, "shootCountValue", "nothing is granted");
      break;
  }
  // The remaining checks concern the lock and its planks, which an open wall does not use.
  if (!locked) return;
  if (unlockValue <= 0)
    check.Warning("unlockValue",
                  "locked with an unlockValue of " + std::to_string(unlockValue) + ", not above 0",
                  "it can never be opened; the runner only sinks it");
  need(plankRoot, "plankRoot", "the planks are not shown");
  need(plankValueText, "plankValueText", "the hits still needed are not shown");
  if (planks.empty()) check.Warning("planks", "locked without planks", "none fly off");
  for (const auto& plank : planks)
    if (!plank) {
      check.Warning("planks", "an empty entry in planks", "it is never thrown");
      break;
    }
}

void Wall::Init() {
  // The boost goes in before startValue is recorded, so it is part of the floor: -5 with a boost
  // of 2 starts at -3. A second call would add the boost again.
  if (IsValueWall(type) && upgradeConfigs) value += upgradeConfigs->ExtraWallValue();
  startValue = value;
  // Kept because unlockValue itself counts down, and the planks are shared out over the original
  // number of hits.
  startUnlockValue = unlockValue;
  // One cleared flag per plank; a plank added to the list after this has no flag and is not
  // thrown.
  usedPlanks.assign(planks.size(), false);

  switch (type) {
    case WallType::Damage:
    case WallType::FireRate:
    case WallType::FireRange:
      if (valueText) valueText->GetSceneObject().SetActive(true);
      break;
    case WallType::DoubleShoot:
      if (doubleIcon) doubleIcon->GetSceneObject().SetActive(true);
      break;
    case WallType::TripleShoot:
      if (tripleIcon) tripleIcon->GetSceneObject().SetActive(true);
      break;
  }
  if (titleText) titleText->SetText(Title(type));
  if (plankRoot) plankRoot->SetActive(locked);

  UpdatePlankValueText();
  UpdateValueText();
  UpdateColor();
}

void Wall::OnTriggerEnter(Engine::Collider& other) {
  const Engine::SceneObject& object = other.GetSceneObject();
  if (object.CompareTag("Bullet")) {
    // A collider tagged as a bullet without being one has no value to read and no pool to go
    // back to: it is left alone.
    if (Bullet* hit = object.GetComponent<Bullet>()) OnBulletHit(*hit);
  } else if (object.CompareTag("Player")) {
    if (locked) {
      // Off before the sink starts, so that the wall takes no further contacts on its way down.
      if (collider) collider->SetEnabled(false);
      PlayHide();
    } else {
      RaiseValue();
    }
  }
}

// The branches exclude each other, so the hit that opens a lock does not also raise the number;
// that begins with the next bullet.
void Wall::OnBulletHit(Bullet& hit) {
  bullet = &hit;
  if (locked && unlockValue >= 1) {
    --unlockValue;
    if (unlockValue <= 0) {
      locked = false;
      if (plankValueText) plankValueText->GetSceneObject().SetActive(false);
    }
    // Plank i is due once its share of the list reaches the share of hits still needed, so the
    // planks at the end of the list go first and the last hit throws all that remain.
    const std::size_t count = planks.size();
    // With 4 planks and 3 hits, plank i stands at i * 0.25. After the first hit 2/3 remains and
    // plank 3 (0.75) flies, after the second 1/3 remains and plank 2 (0.5) flies, and the last
    // leaves 0, which releases planks 0 and 1.
    const float plankShare = count > 0 ? 1.0f / static_cast<float>(count) : 0.0f;
    const float hitShare =
        startUnlockValue > 0 ? 1.0f / static_cast<float>(startUnlockValue) : 0.0f;
    const float remaining = hitShare * static_cast<float>(unlockValue);
    for (std::size_t i = 0; i < count && i < usedPlanks.size(); ++i) {
      if (plankShare * static_cast<float>(i) < remaining || usedPlanks[i]) continue;
      // Set even when the entry turns out to be empty, so that each plank is dealt with once
      // although every hit scans the whole list.
      usedPlanks[i] = true;
      if (Engine::Transform* plank = planks[i].Get()) ThrowPlank(*plank);
    }
    PlayHitFeedback();
    UpdatePlankValueText();
    PlayPunch();
    hit.Destroy();
  } else if (IsValueWall(type)) {
    PlayHitFeedback();
    // The bullet's value is read before Destroy gives it back to the pool. With a maxValue of 50,
    // a wall at 48 hit for 5 stops at 50.
    float raised = value + hit.Value();
    if (raised < startValue) {
      raised = startValue;
    } else if (raised > maxValue) {
      raised = maxValue;
    }
    value = raised;
    UpdateValueText();
    UpdateColor();
    PlayPunch();
    hit.Destroy();
  } else {
    // Bullets change nothing on a shot wall, so it answers with sound and punch but without the
    // vibration and camera shake of the other hits.
    hit.Destroy();
    PlayCrush();
    PlayPunch();
  }
  // Cleared because the bullet has gone back to its pool and may be fired again as another shot.
  bullet = Engine::Ref<Bullet>();
}

void Wall::PlayCrush() {
  if (SFXPlayer* sfx = SFXPlayer::Instance()) sfx->PlayCrush();
}

void Wall::PlayHitFeedback() {
  PlayCrush();
  if (hapticFeedback) hapticFeedback->Haptic(kHitHaptic);
  if (cameraFeedback) cameraFeedback->Shake(ShakeTypes::Medium);
}

void Wall::RaiseValue() {
  // Switched off before anything is granted, so that another contact cannot claim the stat twice.
  if (collider) collider->SetEnabled(false);
  // A wall still below zero grants nothing; positive numbers stay as they are.
  if (!(value >= 0)) value = 0;
  if (hapticFeedback) hapticFeedback->Haptic(kGrantHaptic);
  switch (type) {
    case WallType::Damage:
      if (damageValue) {
        // The product is cut to whole points before it is added: 7.5 at 1 per point adds 7 damage.
        const float perPoint = configs ? configs->WallDamageMin() : kDefaultWallDamageMin;
        damageValue->SetValue(damageValue->Value() +
                              static_cast<float>(WholeDamage(value * perPoint)));
      }
      break;
    case WallType::FireRate:
      if (fireRateValue) {
        // The default per point is negative, so a higher number lowers fireRateValue: 20 points at
        // -0.01 take 0.2 off it.
        const float perPoint = configs ? configs->WallFireRateMin() : kDefaultWallFireRateMin;
        fireRateValue->SetValue(fireRateValue->Value() + value * perPoint);
      }
      break;
    case WallType::FireRange:
      if (fireRangeValue) {
        // Fractions are kept here: 5 points at 0.5 add 2.5.
        const float perPoint = configs ? configs->WallFireRangeMin() : kDefaultWallFireRangeMin;
        fireRangeValue->SetValue(fireRangeValue->Value() + value * perPoint);
      }
      break;
    case WallType::DoubleShoot:
      // Added to the current count rather than replacing it, so several shot walls in one run
      // accumulate.
      if (shootCountValue) shootCountValue->SetValue(AddShots(shootCountValue->Value(), 1));
      break;
    case WallType::TripleShoot:
      if (shootCountValue) shootCountValue->SetValue(AddShots(shootCountValue->Value(), 2));
      break;
  }
  // The punch works on the scale and the sink on the position, so both can run at the same time.
  PlayPunch();
  PlayHide();
}

void Wall::ThrowPlank(Engine::Transform& plank) {
  // Detached first, so that the plank no longer follows plankRoot and the world-space path below
  // is its own.
  plank.SetParent(nullptr, true);
  const Engine::Vector3 start = plank.Position();
  const float dx = Engine::Random::Range(-kPlankScatter, kPlankScatter);
  const float back = Engine::Random::Range(kPlankBackMin, kPlankBackMax);
  const float height = Engine::Random::Range(kPlankArcMin, kPlankArcMax);
  const float turn = Engine::Random::Range(-kPlankTurn, kPlankTurn);
  // The landing point lies at a lower z than the wall and at a fixed world height. From z 20 with
  // back 5 the plank lands at z 15, and the vertex, 0.3 of the way along, sits at z 18.5.
  const Engine::Vector3 end(start.x + dx, kPlankGroundHeight, start.z - back);
  const Engine::Vector3 vertex(start.x + kPlankVertexShare * (end.x - start.x), height,
                               start.z + kPlankVertexShare * (end.z - start.z));

  // Only the yaw carries over; pitch and roll go to 0. The turn takes 0.3 seconds and the flight
  // 0.45, so the plank has stopped turning before it lands.
  const float yaw = plank.LocalEulerAngles().y;
  Engine::Tweens::LocalRotate(plank, Engine::Vector3(0, yaw + turn, 0), kPlankTurnDuration)
      .SetEase(Engine::Ease::Flash);
  Engine::Ref<Engine::Transform> flying(&plank);
  Engine::Tweens::Float(0, 1, kPlankFlightDuration,
                        [flying, start, end, vertex](float t) {
                          if (Engine::Transform* p = flying.Get())
                            p->SetPosition(GameFunc::QuadraticBezierPoint(start, end, vertex, t));
                        })
      .SetEase(Engine::Ease::InSine)
      .SetLink(plank);
  // Copied so that the delayed call does not need the wall, which may be gone by then.
  Engine::Ref<Engine::SceneObject> home = plankRoot;
  // Counted from the throw, not from the landing, so the plank lies on the road for about 2.55
  // seconds. If plankRoot is gone, the plank is still deactivated, just not put back.
  Engine::Tweens::DelayedCall(kPlankLifetime, [flying, home] {
    Engine::Transform* p = flying.Get();
    if (!p) return;
    if (Engine::SceneObject* root = home.Get()) p->SetParent(&root->GetTransform(), true);
    p->GetSceneObject().SetActive(false);
  });
}

void Wall::PlayPunch() {
  // Killed before the reset, since a punch still running would go on writing the scale and the new
  // one would start from a distorted size. Scale 1 is taken as the wall's resting size.
  punchTween.Kill();
  Engine::Transform& transform = GetTransform();
  transform.SetLocalScale(Engine::Vector3(1));
  Engine::Ref<Wall> self(this);
  punchTween = Engine::Tweens::PunchScale(transform, punchValue, wallPunchDuration, 10, 1)
                   .SetEase(punchEase)
                   .OnComplete([self] {
                     if (Wall* wall = self.Get())
                       wall->GetTransform().SetLocalScale(Engine::Vector3(1));
                   });
}

// Leaves the collider alone; both callers in this class switch it off beforehand, and any other
// caller has to do the same if the sinking wall is to ignore contacts.
void Wall::PlayHide() {
  if (SFXPlayer* sfx = SFXPlayer::Instance()) sfx->PlayClaim();
  Engine::Ref<Wall> self(this);
  // The move is relative, so the depth counts from wherever the wall stands: a local y of 2 ends
  // at -3.
  Engine::Tweens::LocalMove(GetTransform(), Engine::Vector3(0, -kHideDepth, 0), kHideDuration)
      .SetRelative()
      .SetEase(Engine::Ease::InBack)
      .OnComplete([self] {
        if (Wall* wall = self.Get()) wall->GetSceneObject().SetActive(false);
      });
}

void Wall::UpdateValueText() {
  if (!valueText) return;
  // A negative zero reads as zero: "+0".
  const float shown = value == 0 ? 0.0f : value;
  valueText->SetText(std::string(shown >= 0 ? "+" : "") + NumberFormat::Current().General(shown));
}

void Wall::UpdatePlankValueText() {
  if (!plankValueText) return;
  // A negative count brings its own minus, so the prefix is added only from 0 up: 3 gives "-3" and
  // -2 gives "-2".
  plankValueText->SetText(std::string(unlockValue >= 0 ? "-" : "") + std::to_string(unlockValue));
}

// The sign test matches the grant: a value wall in the disable colours would give nothing if it
// were claimed now.
void Wall::UpdateColor() {
  if (!IsValueWall(type)) {
    SetMaterials(powerPanelColor, powerPipeColor);
  } else if (value >= 0) {
    SetMaterials(enablePanelColor, enablePipeColor);
  } else {
    SetMaterials(disablePanelColor, disablePipeColor);
  }
}

void Wall::SetMaterials(const Engine::Color& panelColor, const Engine::Color& pipeColor) {
  // Every renderer carries its own colour, so setting it never touches another wall.
  if (panelRenderer) panelRenderer->color = panelColor;
  if (pipeRenderer) pipeRenderer->color = pipeColor;
}

}  // namespace GameAssets::Scripts
