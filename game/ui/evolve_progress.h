#pragma once
// EvolveProgress: the heads-up bar that shows how far the gun is from its next model: the
// thresholds of the current and the next model as numbers and icons, and a bar that fills as the
// gun level climbs from one threshold to the next. It also marks the screen point the pipes
// throw their balls to, and shows the evolve effect when the gun changes model. It exists once
// and is reached through Instance().

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/upgrade_configs.h"

namespace GameAssets::Scripts::UI {

class EvolveProgress : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "EvolveProgress";
  template <class B>
  static void Reflect(B& b) {
    b.Field("upgradeConfigs", &EvolveProgress::upgradeConfigs);
    b.Field("currentIcon", &EvolveProgress::currentIcon);
    b.Field("nextIcon", &EvolveProgress::nextIcon);
    b.Field("barIcon", &EvolveProgress::barIcon);
    b.Field("currentText", &EvolveProgress::currentText);
    b.Field("nextText", &EvolveProgress::nextText);
    b.Field("point", &EvolveProgress::point);
    b.Field("slider", &EvolveProgress::slider);
    b.Field("evolveUpFX", &EvolveProgress::evolveUpFX);
    b.Method("UpdateValues",
             static_cast<void (EvolveProgress::*)()>(&EvolveProgress::UpdateValues));
    b.Method("UseEvolveFX", &EvolveProgress::UseEvolveFX);
  }

  // The live bar; nullptr before one woke up and after it was destroyed. It is not cleared by a
  // later scene's bar until that one wakes.
  static EvolveProgress* Instance() { return instance.Get(); }

  // Authored in content; any of them may be empty, and that part is then not shown.
  UpgradeConfigs* upgradeConfigs = nullptr;     // its Evolve item gives the ladder and the icons
  Engine::Ref<Engine::Image> currentIcon;       // icon of the current model
  Engine::Ref<Engine::Image> nextIcon;          // icon of the next model
  Engine::Ref<Engine::Image> barIcon;           // the bar; its fill amount is the progress
  Engine::Ref<Engine::Text> currentText;        // threshold of the current model
  Engine::Ref<Engine::Text> nextText;           // threshold of the next model
  Engine::Ref<Engine::Transform> point;         // where the pipes' balls fly, on the bar
  Engine::Ref<Engine::Slider> slider;           // mirrors the bar's progress
  Engine::Ref<Engine::SceneObject> evolveUpFX;  // the evolve effect, inactive until used

  // Working state: the thresholds shown and the running fill tween.
  int currentVal = 0;
  int nextVal = 0;
  Engine::Tween tween;

  // Stores the instance.
  void Awake() override;

  // The target point of the pipes' balls (nullptr when content set none).
  Engine::Transform* Point() const { return point.Get(); }
  // Shows the state the purchases have earned: the Evolve item's evolve index and level.
  void UpdateValues();
  // Shows gun model `index` at gun level `value`: both thresholds (held to the last rung) and
  // their icons, and glides the bar in 0.125 s from where it stands now to
  // (value - current threshold) / (next threshold + 1 - current threshold), held to 0..1 (0
  // when the divisor is 0). A glide still running is dropped where it stands.
  void UpdateValues(int index, float value);
  // Activates the evolve effect; the bar never deactivates it.
  void UseEvolveFX();

 private:
  static inline Engine::Ref<EvolveProgress> instance;
};

}  // namespace GameAssets::Scripts::UI
