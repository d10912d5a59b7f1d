#include "game/finish_wall.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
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
  if (index < 0 || static_cast<std::size_t>(index) >= colors.size()) return nullptr;
  return &colors[static_cast<std::size_t>(index)];
}

void Paint(const std::vector<Engine::Ref<Engine::MeshRenderer>>& renderers, std::size_t slot,
           const Engine::Color* color) {
  if (!color || slot >= renderers.size()) return;
  if (Engine::MeshRenderer* renderer = renderers[slot].Get()) renderer->color = *color;
}

}  // namespace

std::string FinishObjectPlace(const Engine::SceneObject& object) {
  std::string path = object.Name();
  for (const Engine::Transform* t = object.GetTransform().Parent(); t; t = t->Parent())
    path = t->GetSceneObject().Name() + "/" + path;
  const Engine::Scene* scene = object.GetScene();
  return "object '" + path + "' in scene '" + (scene ? scene->Name() : std::string()) + "'";
}

void FinishWall::ReportContent() const {
  std::string missing;
  const auto lack = [&missing](bool absent, const char* what) {
    if (!absent) return;
    if (!missing.empty()) missing += ", ";
    missing += what;
  };
  lack(!GetSceneObject().GetComponent<Engine::Collider>(),
       "no collider (bullets and the character pass through)");
  lack(!configs, "no configs (the money falls in the default time)");
  lack(!hapticFeedback, "no hapticFeedback");
  lack(!cameraFeedback, "no cameraFeedback");
  lack(!money, "no money (the wall bursts into bricks only)");
  lack(!countText, "no countText");
  lack(modelRenderers.size() < 2, "fewer than 2 modelRenderers");
  lack(fractureParticles.size() < 2, "fewer than 2 fractureParticles");
  lack(brick01Materials.size() < static_cast<std::size_t>(kColorBands),
       "fewer than 4 brick01Materials (the higher bands keep the model's colour)");
  lack(brick02Materials.size() < static_cast<std::size_t>(kColorBands),
       "fewer than 4 brick02Materials (the higher bands keep the model's colour)");
  if (missing.empty()) return;
  Engine::Log::Warningf("FinishWall: {}, {}, the wall goes on without what it lacks", missing,
                        FinishObjectPlace(GetSceneObject()));
}

void FinishWall::Setup(FinishStep& owner, float count, int colorIndex) {
  step = &owner;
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

void FinishWall::OnBulletHit(Bullet& hit) {
  bullet = &hit;
  value -= hit.Value();
  UpdateCountText();
  hit.Destroy();
  if (hapticFeedback) hapticFeedback->Haptic(HapticKind::LightImpact);
  if (cameraFeedback) cameraFeedback->Shake(ShakeTypes::Medium);
  if (value <= 0 && !isImmortal) {
    Explosion();
  } else if (SFXPlayer* sfx = SFXPlayer::Instance()) {
    sfx->PlayCrush();
  }
  PlayPunch();
  bullet = Engine::Ref<Bullet>();
}

void FinishWall::OnPlayerContact() {
  if (FinishStep* owner = step.Get()) owner->TriggerPlayer();
  if (hapticFeedback) hapticFeedback->Haptic(HapticKind::HeavyImpact);
  if (Player* runner = Player::Instance()) runner->Death();
}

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
    moneyFall = Engine::Tweens::MoveY(drop, 0, duration).SetEase(Engine::Ease::InSine);
  }
  GetSceneObject().SetActive(false);
}

void FinishWall::PlayPunch() {
  punchTween.Kill();
  Engine::Transform& transform = GetTransform();
  transform.SetLocalScale(Engine::Vector3(1));
  Engine::Ref<FinishWall> self(this);
  punchTween = Engine::Tweens::PunchScale(transform, punchValue, punchDuration, 10, 1)
                   .SetEase(punchEase)
                   .OnComplete([self] {
                     if (FinishWall* wall = self.Get())
                       wall->GetTransform().SetLocalScale(Engine::Vector3(1));
                   });
}

void FinishWall::UpdateCountText() {
  if (countText) countText->SetText(NumberFormat::Current().General(value));
}

}  // namespace GameAssets::Scripts
