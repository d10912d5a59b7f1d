/*
 * Counts a wall's number down under bullet hits, bursts it at zero and ends the run when the
 * character touches it. Setup comes first and gives the wall its step, number and colours; after
 * that OnTriggerEnter drives everything, sorting contacts by tag. A bullet leads through
 * OnBulletHit to either Explosion or the crush sound, and to a punch in both cases. The character
 * leads through OnPlayerContact to the step and then to the player's death.
 */
#include "game/finish_wall.h"

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/data/content_check.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "framework/utilities/number_format.h"
#include "game/finish_step.h"
#include "game/player.h"
#include "game/sfx_player.h"

namespace GameAssets::Scripts {
namespace {

using Framework::Utilities::HapticKind;
using Framework::Utilities::ShakeTypes;

constexpr float kDefaultMoneyMovementDuration = 0.4f;

// The colour of band `index`, or nullptr when the list has none for it.
const Engine::Color* BandColor(const std::vector<Engine::Color>& colors, int index) {
  // The sign is tested before the cast, because a negative index would turn into a huge unsigned
  // one.
  if (index < 0 || static_cast<std::size_t>(index) >= colors.size()) return nullptr;
  return &colors[static_cast<std::size_t>(index)];
}

// A null colour or a slot past the end leaves the renderer as it is, so Setup can call this for
// both slots without checking what the content provides.
void Paint(const std::vector<Engine::Ref<Engine::MeshRenderer>>& renderers, std::size_t slot,
           const Engine::Color* color) {
  if (!color || slot >= renderers.size()) return;
  if (Engine::MeshRenderer* renderer = renderers[slot].Get()) renderer->color = *color;
}

}  // namespace

void FinishWall::CheckContent(Engine::ContentCheck& check) const {
  // Generic over the type of the reference, so that raw pointers and Refs go through the same
  // test. The message is built from the field name, for example "no money".
  const auto need = [&check](const auto& present, const char* field, const char* instead) {
    if (!present) check.Warning(field, std::string("no ") + field, instead);
  };
  if (!GetSceneObject().GetComponent<Engine::Collider>())
    check.Warning("", "no collider on the wall", "bullets and the character pass through");
  need(configs, "configs", "the money falls in the default time");
  need(hapticFeedback, "hapticFeedback", "no vibration");
  need(cameraFeedback, "cameraFeedback", "no camera shake");
  need(money, "money", "the wall bursts into bricks only");
  need(countText, "countText", "the number is not shown");
  if (modelRenderers.size() < 2)
    check.Warning("modelRenderers",
                  fmt::format("{} modelRenderers for 2 colour slots", modelRenderers.size()),
                  "the missing slots keep the model's colour");
  if (fractureParticles.size() < 2)
    check.Warning("fractureParticles",
                  fmt::format("{} fractureParticles for 2 colour slots", fractureParticles.size()),
                  fractureParticles.empty() ? "the wall bursts without bricks"
                                            : "the missing slots keep the model's colour");
  const auto bands = [&check](const std::vector<Engine::Color>& colors, const char* field) {
    if (colors.size() < static_cast<std::size_t>(kColorBands))
      check.Warning(field,
                    fmt::format("{} {} for {} colour bands", colors.size(), field, kColorBands),
                    "the higher bands keep the model's colour");
  };
  bands(brick01Materials, "brick01Materials");
  bands(brick02Materials, "brick02Materials");
}

void FinishWall::Setup(FinishStep& owner, float count, int colorIndex) {
  step = &owner;
  // Set before UpdateCountText, which formats whatever value holds at that moment.
  value = count;
  UpdateCountText();
  const Engine::Color* first = BandColor(brick01Materials, colorIndex);
  const Engine::Color* second = BandColor(brick02Materials, colorIndex);
  Paint(modelRenderers, 0, first);
  Paint(modelRenderers, 1, second);
  Paint(fractureParticles, 0, first);
  Paint(fractureParticles, 1, second);
}

void FinishWall::OnTriggerEnter(Engine::Collider& other) {
  const Engine::SceneObject& object = other.GetSceneObject();
  if (object.CompareTag("Bullet")) {
    // A collider tagged as a bullet without being one has no value to read and no pool to go
    // back to: it is left alone.
    if (Bullet* hit = object.GetComponent<Bullet>()) OnBulletHit(*hit);
  } else if (object.CompareTag("Player")) {
    OnPlayerContact();
  }
}

// With 5 left, a hit of 3 leaves 2 and plays the crush sound; another hit of 3 leaves -1 and
// bursts the wall. The number isn't clamped, so an immortal wall goes on counting below zero and
// its text shows it.
void FinishWall::OnBulletHit(Bullet& hit) {
  bullet = &hit;
  value -= hit.Value();
  UpdateCountText();
  // Gives the bullet up, so its value has to be read before this.
  hit.Destroy();
  if (hapticFeedback) hapticFeedback->Haptic(HapticKind::LightImpact);
  if (cameraFeedback) cameraFeedback->Shake(ShakeTypes::Medium);
  // Zero itself bursts the wall. An immortal wall takes the other branch at every hit.
  if (value <= 0 && !isImmortal) {
    Explosion();
  } else if (SFXPlayer* sfx = SFXPlayer::Instance()) {
    sfx->PlayCrush();
  }
  PlayPunch();
  bullet = Engine::Ref<Bullet>();
}

void FinishWall::OnPlayerContact() {
  // Reported before Death, so that the finish has already heard of this step when the player dies.
  // A wall that was never set up has no step and skips the report.
  if (FinishStep* owner = step.Get()) owner->TriggerPlayer();
  if (hapticFeedback) hapticFeedback->Haptic(HapticKind::HeavyImpact);
  if (Player* runner = Player::Instance()) runner->Death();
}

// The order matters: whatever has to stay visible is detached from the wall first, and the wall is
// deactivated last. Fracture piece and money are independent of each other, so a wall lacking one
// still shows the other.
void FinishWall::Explosion() {
  if (!fractureParticles.empty()) {
    if (Engine::MeshRenderer* burst = fractureParticles[0].Get()) {
      burst->GetTransform().SetParent(nullptr, true);
      burst->GetSceneObject().SetActive(true);
    }
  }
  if (SFXPlayer* sfx = SFXPlayer::Instance()) sfx->PlayWallCrush();
  if (Money* pickup = money.Get()) {
    Engine::Transform& drop = pickup->GetTransform();
    drop.SetParent(nullptr, true);
    pickup->GetSceneObject().SetActive(true);
    const float duration =
        configs ? configs->MoneyMovementDuration() : kDefaultMoneyMovementDuration;
    // The target height is 0 wherever the wall stands, and the duration is the same for every
    // height, so money from a higher wall falls faster.
    moneyFall = Engine::Tweens::MoveY(drop, 0, duration).SetEase(Engine::Ease::InSine);
  }
  GetSceneObject().SetActive(false);
}

void FinishWall::PlayPunch() {
  // Killing the old punch and resetting the scale belong together: a punch cut off halfway would
  // otherwise leave its partial scale as the start of the next one, and quick hits could deform
  // the wall.
  punchTween.Kill();
  Engine::Transform& transform = GetTransform();
  transform.SetLocalScale(Engine::Vector3(1));
  // The callback holds a Ref and not a bare this, so that a punch completing after the wall is
  // destroyed finds an empty reference.
  Engine::Ref<FinishWall> self(this);
  punchTween = Engine::Tweens::PunchScale(transform, punchValue, punchDuration, 10, 1)
                   .SetEase(punchEase)
                   .OnComplete([self] {
                     if (FinishWall* wall = self.Get())
                       wall->GetTransform().SetLocalScale(Engine::Vector3(1));
                   });
}

// Nothing watches value, so each place that changes it has to call this afterwards.
void FinishWall::UpdateCountText() {
  if (countText) countText->SetText(NumberFormat::Current().General(value));
}

}  // namespace GameAssets::Scripts
