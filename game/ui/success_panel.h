#pragma once
// SuccessPanel: the win panel's entrance. Every time the panel is shown it fades in over a
// second from fully transparent, and its next-level button appears half a second after the fade
// has ended, so the earnings are seen before the way on is offered. That half second is real
// time: it passes even while the game's time scale is 0.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"

namespace Engine {
class ContentCheck;
}

namespace GameAssets::Scripts::UI {

class SuccessPanel : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "SuccessPanel";
  template <class B>
  static void Reflect(B& b) {
    b.Field("canvasGroup", &SuccessPanel::canvasGroup);
    b.Field("nextLevelButton", &SuccessPanel::nextLevelButton);
  }

  // Authored in content. Without a group the panel shows at once; without a button nothing
  // appears after the fade.
  Engine::Ref<Engine::CanvasGroup> canvasGroup;
  Engine::Ref<Engine::SceneObject> nextLevelButton;

  // Working state: the running fade and the pending reveal of the button. Showing the panel
  // again drops both and starts over.
  Engine::Tween fadeTween;
  Engine::Tween revealCall;

  // Hides the button, sets the group's opacity to 0 and fades it to 1 over 1 s with the tween
  // system's default easing; 0.5 s of real time after the fade ends the button is activated.
  void OnEnable() override;

  void CheckContent(Engine::ContentCheck& check) const;
};

}  // namespace GameAssets::Scripts::UI
