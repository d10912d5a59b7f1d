#include "game/ui/evolve_progress.h"

#include <climits>
#include <string>

#include "engine/tween/tweens.h"
#include "framework/utilities/game_func.h"
#include "game/upgrade_configs.h"

namespace GameAssets::Scripts::UI {
namespace {

constexpr float kFillDuration = 0.125f;

}  // namespace

void EvolveProgress::Awake() { instance = this; }

void EvolveProgress::UpdateValues() {
  if (!upgradeConfigs) return;
  EvolveUpgrade& evolve = upgradeConfigs->Evolve();
  UpdateValues(evolve.GetEvolveIndex(), evolve.GetEvolveLevel());
}

void EvolveProgress::UpdateValues(int index, float value) {
  if (!upgradeConfigs) return;
  EvolveUpgrade& evolve = upgradeConfigs->Evolve();
  // The next model of the last one is the last one again (GetEvolveCount holds the index), and
  // index + 1 must not wrap for the largest index.
  const int nextIndex = index < INT_MAX ? index + 1 : index;
  currentVal = evolve.GetEvolveCount(index);
  nextVal = evolve.GetEvolveCount(nextIndex);

  if (currentText) currentText->SetText(std::to_string(currentVal));
  if (nextText) nextText->SetText(std::to_string(nextVal));
  if (currentIcon) currentIcon->SetSprite(evolve.GetEvolveIcon(index));
  if (nextIcon) nextIcon->SetSprite(evolve.GetEvolveIcon(nextIndex));

  tween.Kill(false);
  const float from = barIcon ? barIcon->FillAmount() : 0.0f;
  // The bar is full exactly when the level reaches nextVal + 1, where the next model begins.
  const float to =
      GameFunc::Remap(static_cast<float>(currentVal), static_cast<float>(nextVal) + 1, 0, 1, value);
  Engine::Ref<EvolveProgress> self(this);
  tween = Engine::Tweens::Float(from, to, kFillDuration,
                                [self](float step) {
                                  EvolveProgress* bar = self.Get();
                                  if (!bar) return;
                                  if (bar->barIcon) bar->barIcon->SetFillAmount(step);
                                  if (bar->slider) bar->slider->SetValue(step);
                                })
              .SetEase(Engine::Ease::Linear)
              .SetLink(GetTransform());
}

void EvolveProgress::UseEvolveFX() {
  if (evolveUpFX) evolveUpFX->SetActive(true);
}

}  // namespace GameAssets::Scripts::UI
