#pragma once
// UpgradeManager: the upgrade shop between runs. It wires the four buttons of the heads-up
// display to their items (fire rate, income, evolve, bullet); a tap buys one level when the
// wallet covers the price: the price is paid, the level rises, the stat that depends on it
// changes at once (the fire rate, the gun model, the chain's power), and sound, vibration, a
// punch of the button and of the gun and an effect at the runner celebrate it.
//
// The main scene is loaded again for every level, so a new shop is created at every level
// start; its creation also stores this level's boost values and starts the run's combat stats
// afresh. The buttons, the HUD and the evolve bar belong to the scene; the assets outlive it.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "framework/events/float_game_event.h"
#include "framework/utilities/currency.h"
#include "framework/utilities/haptic_feedback.h"
#include "framework/variables/float_variable.h"
#include "framework/variables/int_variable.h"

namespace Engine {
class ContentCheck;
}  // namespace Engine

namespace GameAssets::Scripts {

class GameConfigs;
class IUpgradeItem;
class UIHandler;
class UpgradeButton;
class UpgradeConfigs;
namespace UI {
class EvolveProgress;
}  // namespace UI

class UpgradeManager : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "UpgradeManager";
  template <class B>
  static void Reflect(B& b) {
    b.Field("gameConfigs", &UpgradeManager::gameConfigs);
    b.Field("upgradeConfigs", &UpgradeManager::upgradeConfigs);
    b.Field("currency", &UpgradeManager::currency);
    b.Field("hapticFeedback", &UpgradeManager::hapticFeedback);
    b.Field("onCurrencyChanged", &UpgradeManager::onCurrencyChanged);
    b.Field("fireRateValue", &UpgradeManager::fireRateValue);
    b.Field("fireRangeValue", &UpgradeManager::fireRangeValue);
    b.Field("shootCountValue", &UpgradeManager::shootCountValue);
    b.Field("damageValue", &UpgradeManager::damageValue);
    b.Method("CheckStatusUpgrades", &UpgradeManager::CheckStatusUpgrades);
    b.Method("OnFireRateClicked", &UpgradeManager::OnFireRateClicked);
    b.Method("OnIncomeClicked", &UpgradeManager::OnIncomeClicked);
    b.Method("OnEvolveClicked", &UpgradeManager::OnEvolveClicked);
    b.Method("OnBulletClicked", &UpgradeManager::OnBulletClicked);
  }

  // Authored in content. Every reference may be empty: without the items nothing is sold,
  // without the wallet nothing is paid (so nothing is bought), a missing stat is not reset.
  GameConfigs* gameConfigs = nullptr;  // the starting fire range
  UpgradeConfigs* upgradeConfigs = nullptr;
  Framework::Utilities::Currency* currency = nullptr;
  Framework::Utilities::HapticFeedback* hapticFeedback = nullptr;
  Framework::EventSystem::FloatGameEvent* onCurrencyChanged = nullptr;
  Framework::ScriptableVariables::FloatVariable* fireRateValue = nullptr;
  Framework::ScriptableVariables::FloatVariable* fireRangeValue = nullptr;
  Framework::ScriptableVariables::IntVariable* shootCountValue = nullptr;
  Framework::ScriptableVariables::FloatVariable* damageValue = nullptr;

  // Working state: found or taken when the shop is created.
  Engine::Ref<UIHandler> uiHandler;
  Engine::Ref<UI::EvolveProgress> progress;
  Engine::Ref<UpgradeButton> fireRateUpgrade;
  Engine::Ref<UpgradeButton> incomeUpgrade;
  Engine::Ref<UpgradeButton> evolveUpgrade;
  Engine::Ref<UpgradeButton> bulletUpgrade;

  // Finds the HUD and the evolve bar, stores the boost values, takes the buttons and adds the
  // purchase handlers to them, resets the combat stats, shows the evolve state, and refreshes
  // the buttons now and whenever the balance changes.
  void Awake() override;
  // At load: the references the shop cannot sell or reset without.
  void CheckContent(Engine::ContentCheck& check) const;

  // Shows each button's price, level and affordability (fire rate, income, evolve, bullet).
  void CheckStatusUpgrades();
  // The purchase handlers: buy one level of the item if the balance covers its price, then
  // refresh the buttons in every case.
  void OnFireRateClicked();
  void OnIncomeClicked();
  void OnEvolveClicked();
  void OnBulletClicked();
  // Places a pooled effect of kind `item` just above the runner's feet.
  void SpawnFX(std::string_view item);

 private:
  enum class Item { FireRate, Income, Evolve, Bullet };
  void Purchase(Item kind);
  IUpgradeItem* ItemOf(Item kind) const;
  UpgradeButton* ButtonOf(Item kind) const;
  void ResetCombatStats();
};

}  // namespace GameAssets::Scripts
