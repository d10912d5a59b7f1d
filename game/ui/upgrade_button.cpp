/*
 * Fills a shop button's price, level and overlay from the item passed to each refresh, and plays
 * its scale punch; the item is not kept, so the display stays as the last UpdateValue left it.
 */
#include "game/ui/upgrade_button.h"

#include <string>

#include "engine/data/content_check.h"
#include "engine/tween/tweens.h"
#include "framework/utilities/game_func.h"
#include "game/i_upgrade_item.h"

namespace GameAssets::Scripts {
namespace {

const Engine::Vector3 kPunch{0.125f, 0.125f, 0.125f};
constexpr float kPunchDuration = 0.25f;

}  // namespace

void UpgradeButton::CheckContent(Engine::ContentCheck& check) const {
  if (!currencyText) check.Warning("currencyText", "no price text", "the price is not shown");
  if (!levelText) check.Warning("levelText", "no level text", "the level is not shown");
  if (!disableImage) check.Warning("disableImage", "no overlay", "the button is never greyed out");
}

void UpgradeButton::OnClick() { OnClicked.Invoke(); }

void UpgradeButton::UpdateValue(const IUpgradeItem& item) {
  if (currencyText) {
    std::string price = "$";
    price += GameFunc::FormatCurrency(item.CurrencyRequired(), 3);
    currencyText->SetText(std::move(price));
  }
  if (levelText) {
    std::string level = "Level ";
    level += std::to_string(item.GetLevel());
    levelText->SetText(std::move(level));
  }
  if (disableImage) disableImage->SetActive(!item.IsAvailableToUpgrade());
}

void UpgradeButton::PlayPunch() {
  // The old punch must end before the scale is reset; left running, it would go on writing the
  // scale against the new one.
  tween.Kill(false);
  Engine::Transform& self = GetTransform();
  self.SetLocalScale(Engine::Vector3(1));
  // The callback holds a Ref instead of the reference, so it does nothing if the transform is gone
  // when the punch completes.
  const Engine::Ref<Engine::Transform> target(&self);
  tween = Engine::Tweens::PunchScale(self, kPunch, kPunchDuration, 10, 1).OnComplete([target] {
    if (Engine::Transform* t = target.Get()) t->SetLocalScale(Engine::Vector3(1));
  });
}

}  // namespace GameAssets::Scripts
