#pragma once
// UIHandler: the heads-up display of the main scene. It shows the level number and the wallet's
// balance, fills the run's earnings when the level is won, hands the four shop buttons to the
// upgrade shop, and keeps its panel fitted to the screen's safe area (checked every frame, so a
// rotation or a new notch layout is followed). Which panels appear at the game's phases is
// authored in content through the five callbacks: onAwake when the HUD is created, onFirstLogin
// on the very first start of the game, onStart when the run starts, onWon and onLost at its end.
//
// Created anew with the main scene for every level; its subscriptions end with its object.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/bound_callback.h"
#include "engine/math/math.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/events/float_game_event.h"
#include "framework/events/void_game_event.h"
#include "game/ui/upgrade_button.h"

namespace Engine {
class ContentCheck;
}  // namespace Engine

namespace GameAssets::Scripts {

class UIHandler : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "UIHandler";
  template <class B>
  static void Reflect(B& b) {
    b.Field("rectTransform", &UIHandler::rectTransform);
    b.Field("levelText", &UIHandler::levelText);
    b.Field("currencyText", &UIHandler::currencyText);
    b.Field("collectedCurrencyText", &UIHandler::collectedCurrencyText);
    b.Field("incomeButton", &UIHandler::incomeButton);
    b.Field("fireRateButton", &UIHandler::fireRateButton);
    b.Field("evolveButton", &UIHandler::evolveButton);
    b.Field("bulletButton", &UIHandler::bulletButton);
    b.Field("onGameStart", &UIHandler::onGameStart);
    b.Field("onGameWon", &UIHandler::onGameWon);
    b.Field("onGameLost", &UIHandler::onGameLost);
    b.Field("onCurrencyChanged", &UIHandler::onCurrencyChanged);
    b.Field("onAwake", &UIHandler::onAwake);
    b.Field("onFirstLogin", &UIHandler::onFirstLogin);
    b.Field("onStart", &UIHandler::onStart);
    b.Field("onWon", &UIHandler::onWon);
    b.Field("onLost", &UIHandler::onLost);
    b.Method("UpdateLevelText", &UIHandler::UpdateLevelText);
    b.Method("UpdateCoinText", &UIHandler::UpdateCoinText);
  }

  // Authored in content. Every reference may be empty: a missing text is not shown, a missing
  // channel is never heard, a missing panel is not fitted.
  Engine::Ref<Engine::RectTransform> rectTransform;  // the panel fitted to the safe area
  Engine::Ref<Engine::Text> levelText;               // "Level {n}"
  Engine::Ref<Engine::Text> currencyText;            // the wallet's balance
  Engine::Ref<Engine::Text> collectedCurrencyText;   // the run's earnings, on the win panel
  Engine::Ref<UpgradeButton> incomeButton;
  Engine::Ref<UpgradeButton> fireRateButton;
  Engine::Ref<UpgradeButton> evolveButton;
  Engine::Ref<UpgradeButton> bulletButton;
  Framework::EventSystem::VoidGameEvent* onGameStart = nullptr;
  Framework::EventSystem::VoidGameEvent* onGameWon = nullptr;
  Framework::EventSystem::VoidGameEvent* onGameLost = nullptr;
  Framework::EventSystem::FloatGameEvent* onCurrencyChanged = nullptr;
  Engine::BoundCallback onAwake;       // first thing when the HUD is created
  Engine::BoundCallback onFirstLogin;  // on the first start of the game ever
  Engine::BoundCallback onStart;       // when the run starts
  Engine::BoundCallback onWon;         // when the level is won, once the earnings are shown
  Engine::BoundCallback onLost;        // when the level is lost

  // Working state: the safe area applied last (all zeros until the first frame, so the first
  // frame always fits the panel), the one read this frame, the anchors computed last and the
  // balance text's running punch.
  Engine::Rect lastSafeArea;
  Engine::Rect safeArea;
  Engine::Vector2 anchorMin{0, 0};
  Engine::Vector2 anchorMax{0, 0};
  Engine::Tween punchTween;

  // Runs onAwake, subscribes to the run's channels and the balance, runs onFirstLogin on the
  // first start ever (and records that it did), then shows the level and the balance.
  void Awake() override;
  // Fits the panel again when the safe area has changed since it was last fitted.
  void Update() override;
  // At load: missing texts, buttons, channels or panel.
  void CheckContent(Engine::ContentCheck& check) const;

  // "Level {n}" with the displayed level counter + 1, which keeps counting through repeated
  // passes of the level list.
  void UpdateLevelText();
  // Shows the balance and punches its text, started again from scale 1 when a punch is still
  // running.
  void UpdateCoinText();
  // Sets the panel's anchors to `rect` (screen pixels, lower-left corner and size) as fractions
  // of the screen, so the panel covers exactly that part of it.
  void ApplySafeArea(const Engine::Rect& rect);
  // The platform's safe area now, in screen pixels from the lower-left corner.
  Engine::Rect GetSafeArea() const;

  // The shop's buttons; the upgrade shop takes them when it is created.
  UpgradeButton* IncomeButton() const { return incomeButton.Get(); }
  UpgradeButton* FireRateButton() const { return fireRateButton.Get(); }
  UpgradeButton* EvolveButton() const { return evolveButton.Get(); }
  UpgradeButton* BulletButton() const { return bulletButton.Get(); }

  // The money texts of the HUD: the balance reads the amount followed by "$", the earnings
  // read "$" followed by the amount.
  static std::string BalanceText(float balance);
  static std::string EarningsText(float earnings);

 private:
  static constexpr const char* FirstLoginKey = "isFirstLoginGame";

  void OnGameWon();
  // What the run has earned so far.
  float CollectedCurrency() const;
};

}  // namespace GameAssets::Scripts
