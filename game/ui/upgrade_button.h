#pragma once
// UpgradeButton: one shop button of the heads-up display. It shows the price of the item's next
// level and the level reached, greys itself out while the wallet cannot cover the price, and
// hands a tap on to whatever the shop put into OnClicked. The engine Button on the same object
// calls OnClick (bound in content); the button itself never checks the balance.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/data/bound_callback.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"

namespace Engine {
class ContentCheck;
}  // namespace Engine

namespace GameAssets::Scripts {

class IUpgradeItem;

class UpgradeButton : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "UpgradeButton";
  template <class B>
  static void Reflect(B& b) {
    b.Field("currencyText", &UpgradeButton::currencyText);
    b.Field("levelText", &UpgradeButton::levelText);
    b.Field("disableImage", &UpgradeButton::disableImage);
    b.Method("OnClick", &UpgradeButton::OnClick);
    b.Method("PlayPunch", &UpgradeButton::PlayPunch);
  }

  // Authored in content; an empty one is simply not shown.
  Engine::Ref<Engine::Text> currencyText;         // the price of the next level
  Engine::Ref<Engine::Text> levelText;            // the level reached
  Engine::Ref<Engine::SceneObject> disableImage;  // the greying overlay

  // What a tap triggers: the shop adds its purchase handler when it is created. The listeners
  // belong to the shop of this main scene and go with the button.
  Engine::BoundCallback OnClicked;

  // Working state: the running punch, if any.
  Engine::Tween tween;

  // At load: a missing price text, level text or overlay.
  void CheckContent(Engine::ContentCheck& check) const;

  // Runs everything in OnClicked; nothing when it is empty.
  void OnClick();
  // Shows "$" + the item's price, "Level {level}", and the overlay while the item is not
  // affordable.
  void UpdateValue(const IUpgradeItem& item);
  // A short punch of the button's scale, started again from scale 1 when one is still running;
  // the scale is 1 again when it ends.
  void PlayPunch();
};

}  // namespace GameAssets::Scripts
