/*
 * Chains two timed steps to each activation: a tween drives the canvas group's alpha, and its
 * completion schedules a delayed call that activates the button. Both handles are kept on the
 * component, so the next OnEnable can cancel whichever step is still pending. The callbacks hold a
 * Ref to the panel and look up the group and the button anew when they run.
 */
#include "game/ui/success_panel.h"

#include "engine/data/content_check.h"
#include "engine/tween/tweens.h"

namespace GameAssets::Scripts::UI {
namespace {

constexpr float kFadeSeconds = 1;
constexpr float kButtonDelaySeconds = 0.5f;

}  // namespace

void SuccessPanel::OnEnable() {
  // Both are killed before the reset: a reveal left from an earlier showing could activate the
  // button in the middle of the new fade, and an old fade would write alpha alongside the new one.
  fadeTween.Kill(false);
  revealCall.Kill(false);
  if (Engine::SceneObject* button = nextLevelButton.Get()) button->SetActive(false);
  if (Engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(0);

  const Engine::Ref<SuccessPanel> self(this);
  // Both are linked to the panel, so a main-scene reload that destroys it stops them quietly.
  fadeTween = Engine::Tweens::Float(0, 1, kFadeSeconds,
                                    [self](float alpha) {
                                      SuccessPanel* panel = self.Get();
                                      if (!panel) return;
                                      if (Engine::CanvasGroup* group = panel->canvasGroup.Get())
                                        group->SetAlpha(alpha);
                                    })
                  .SetLink(GetTransform())
                  .OnComplete([self] {
                    SuccessPanel* panel = self.Get();
                    if (!panel) return;
                    // Scheduled only once the fade completes, so the button comes about 1 + 0.5 =
                    // 1.5 s after OnEnable.
                    panel->revealCall =
                        Engine::Tweens::DelayedCall(kButtonDelaySeconds, [self] {
                          SuccessPanel* shown = self.Get();
                          if (!shown) return;
                          if (Engine::SceneObject* button = shown->nextLevelButton.Get())
                            button->SetActive(true);
                        }).SetLink(panel->GetTransform());
                  });
}

void SuccessPanel::CheckContent(Engine::ContentCheck& check) const {
  if (!canvasGroup)
    check.Warning("canvasGroup", "no canvasGroup", "the panel shows without a fade");
  if (!nextLevelButton)
    check.Warning("nextLevelButton", "no nextLevelButton", "no button appears after the fade");
}

}  // namespace GameAssets::Scripts::UI
