#include "game/upgrade_manager.h"

#include <string>

#include "engine/core/world.h"
#include "engine/data/content_check.h"
#include "framework/events/owned_reaction.h"
#include "framework/utilities/pooling_system.h"
#include "game/game_configs.h"
#include "game/gun.h"
#include "game/player.h"
#include "game/sfx_player.h"
#include "game/ui/evolve_progress.h"
#include "game/ui/ui_handler.h"
#include "game/ui/upgrade_button.h"
#include "game/upgrade_configs.h"

namespace GameAssets::Scripts {
namespace {

using Framework::Utilities::Currency;
using Framework::Utilities::HapticKind;

constexpr HapticKind kPurchaseHaptic = HapticKind::Success;
// The effects stand on the ground at the runner's feet; a little lift keeps them out of it.
const Engine::Vector3 kEffectLift{0, 0.1f, 0};

}  // namespace

void UpgradeManager::Awake() {
  Engine::World& world = GetWorld();
  uiHandler = world.FindObjectOfType<UIHandler>();
  progress = world.FindObjectOfType<UI::EvolveProgress>();

  // This level's crates, walls and pipes read the boost values when they initialise.
  if (upgradeConfigs) upgradeConfigs->Load();

  if (UIHandler* hud = uiHandler.Get()) {
    fireRateUpgrade = hud->FireRateButton();
    incomeUpgrade = hud->IncomeButton();
    evolveUpgrade = hud->EvolveButton();
    bulletUpgrade = hud->BulletButton();
  }
  // The buttons go with the main scene, and the handlers with them; a handler still checks that
  // the shop is there, as a button could outlive it.
  const Engine::Ref<UpgradeManager> self(this);
  const auto handle = [&self](UpgradeButton* button, void (UpgradeManager::*handler)()) {
    if (!button) return;
    button->OnClicked.AddListener([self, handler] {
      if (UpgradeManager* shop = self.Get()) (shop->*handler)();
    });
  };
  handle(fireRateUpgrade.Get(), &UpgradeManager::OnFireRateClicked);
  handle(incomeUpgrade.Get(), &UpgradeManager::OnIncomeClicked);
  handle(evolveUpgrade.Get(), &UpgradeManager::OnEvolveClicked);
  handle(bulletUpgrade.Get(), &UpgradeManager::OnBulletClicked);

  ResetCombatStats();
  if (UI::EvolveProgress* bar = progress.Get()) bar->UpdateValues();

  // The buttons read the wallet themselves; the balance carried is not needed.
  Framework::EventSystem::ReactWhileAlive(onCurrencyChanged, *this,
                                          &UpgradeManager::CheckStatusUpgrades);
  CheckStatusUpgrades();
}

void UpgradeManager::CheckContent(Engine::ContentCheck& check) const {
  const auto need = [&check](bool present, const char* field, const char* instead) {
    if (!present) check.Warning(field, std::string("no ") + field, instead);
  };
  need(upgradeConfigs != nullptr, "upgradeConfigs", "nothing can be bought");
  need(currency != nullptr, "currency", "nothing can be paid, so nothing is bought");
  need(gameConfigs != nullptr, "gameConfigs", "the fire range starts at the tuning default");
  need(onCurrencyChanged != nullptr, "onCurrencyChanged",
       "the buttons are refreshed only by a tap");
  need(fireRateValue != nullptr, "fireRateValue", "the fire rate is neither reset nor upgraded");
  need(fireRangeValue != nullptr, "fireRangeValue", "the fire range is not reset");
  need(shootCountValue != nullptr, "shootCountValue", "the shot count is not reset");
  need(damageValue != nullptr, "damageValue", "the damage is not reset");
}

void UpgradeManager::ResetCombatStats() {
  // A new level starts from the stats the shop sells, whatever the last level's walls gave.
  if (fireRateValue && upgradeConfigs)
    fireRateValue->SetValue(upgradeConfigs->FireRate().GetValue());
  if (fireRangeValue) fireRangeValue->SetValue(GameConfigs::Or(gameConfigs).MinFireRange());
  if (shootCountValue) shootCountValue->SetValue(1);
  if (damageValue) damageValue->SetValue(0);
}

void UpgradeManager::CheckStatusUpgrades() {
  for (const Item kind : {Item::FireRate, Item::Income, Item::Evolve, Item::Bullet}) {
    UpgradeButton* button = ButtonOf(kind);
    const IUpgradeItem* item = ItemOf(kind);
    if (button && item) button->UpdateValue(*item);
  }
}

void UpgradeManager::OnFireRateClicked() { Purchase(Item::FireRate); }
void UpgradeManager::OnIncomeClicked() { Purchase(Item::Income); }
void UpgradeManager::OnEvolveClicked() { Purchase(Item::Evolve); }
void UpgradeManager::OnBulletClicked() { Purchase(Item::Bullet); }

void UpgradeManager::SpawnFX(std::string_view item) {
  PoolingSystem* pool = PoolingSystem::Instance();
  const Player* player = Player::Instance();
  if (!pool || !player) return;
  pool->InstantiateItem(item, player->GetTransform().Position() + kEffectLift);
}

void UpgradeManager::Purchase(Item kind) {
  IUpgradeItem* item = ItemOf(kind);
  // The handler checks the balance itself, whatever the overlay shows; a balance equal to the
  // price buys.
  if (item && currency && item->CurrencyRequired() <= Currency::Value()) {
    // Raises the balance change, so the HUD and the buttons refresh here, still at the old level.
    currency->SetCurrency(Currency::Value() - item->CurrencyRequired());
    item->IncreaseLevel();
    if (kind == Item::FireRate && fireRateValue)
      fireRateValue->SetValue(upgradeConfigs->FireRate().GetValue());
    if (SFXPlayer* sfx = SFXPlayer::Instance()) sfx->PlayUpgrade();
    if (hapticFeedback) hapticFeedback->Haptic(kPurchaseHaptic);
    if (UpgradeButton* button = ButtonOf(kind)) button->PlayPunch();

    Player* player = Player::Instance();
    if (kind == Item::Evolve) {
      if (UI::EvolveProgress* bar = progress.Get()) bar->UpdateValues();
      EvolveUpgrade& evolve = upgradeConfigs->Evolve();
      if (player) player->CheckGun(evolve.GetEvolveIndex(), evolve.GetEvolveLevel());
    }
    if (kind == Item::Bullet) {
      // Relabels the chain with the new power and punches the gun itself.
      if (player) player->UpdateBullets(true);
    } else if (player) {
      if (Gun* held = player->Gun()) held->PlayPunch();
    }

    switch (kind) {
      case Item::FireRate:
        SpawnFX("FireRateUpFX");
        break;
      case Item::Income:
        SpawnFX("IncomeUpFX");
        break;
      case Item::Evolve:
        SpawnFX("EvolveUpFX");
        break;
      case Item::Bullet:
        SpawnFX("BulletUpFX");
        break;
    }
  }
  CheckStatusUpgrades();
}

IUpgradeItem* UpgradeManager::ItemOf(Item kind) const {
  if (!upgradeConfigs) return nullptr;
  switch (kind) {
    case Item::FireRate:
      return &upgradeConfigs->FireRate();
    case Item::Income:
      return &upgradeConfigs->Income();
    case Item::Evolve:
      return &upgradeConfigs->Evolve();
    case Item::Bullet:
      return &upgradeConfigs->Bullet();
  }
  return nullptr;
}

UpgradeButton* UpgradeManager::ButtonOf(Item kind) const {
  switch (kind) {
    case Item::FireRate:
      return fireRateUpgrade.Get();
    case Item::Income:
      return incomeUpgrade.Get();
    case Item::Evolve:
      return evolveUpgrade.Get();
    case Item::Bullet:
      return bulletUpgrade.Get();
  }
  return nullptr;
}

}  // namespace GameAssets::Scripts
