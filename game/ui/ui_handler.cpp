#include "game/ui/ui_handler.h"

#include <string>

#include "engine/core/world.h"
#include "engine/data/content_check.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_system.h"
#include "framework/events/owned_reaction.h"
#include "framework/utilities/currency.h"
#include "framework/utilities/game_func.h"
#include "framework/utilities/level_system.h"
#include "framework/utilities/preferences_extra.h"
#include "game/game_status_handler.h"

namespace GameAssets::Scripts {
namespace {

const Engine::Vector3 kBalancePunch{0.1f, 0.1f, 0.1f};
constexpr float kBalancePunchDuration = 0.5f;

}  // namespace

void UIHandler::Awake() {
  onAwake.Invoke();

  // Channels outlive the main scene; each reaction is bound to this HUD's object and checks
  // that the HUD is still there.
  using Framework::EventSystem::ReactWhileAlive;
  ReactWhileAlive(onGameStart, *this, [](UIHandler& hud) { hud.onStart.Invoke(); });
  ReactWhileAlive(onGameWon, *this, &UIHandler::OnGameWon);
  ReactWhileAlive(onGameLost, *this, [](UIHandler& hud) { hud.onLost.Invoke(); });
  // The text reads the wallet itself; the balance carried is not needed.
  ReactWhileAlive(onCurrencyChanged, *this, &UIHandler::UpdateCoinText);

  Engine::PreferencesStore& prefs = GetWorld().Prefs();
  if (!Framework::Utilities::PreferencesExtra::GetBool(prefs, FirstLoginKey, false)) {
    onFirstLogin.Invoke();
    Framework::Utilities::PreferencesExtra::SetBool(prefs, FirstLoginKey, true);
  }

  UpdateLevelText();
  UpdateCoinText();
}

void UIHandler::Update() {
  safeArea = GetSafeArea();
  if (safeArea != lastSafeArea) ApplySafeArea(safeArea);
}

void UIHandler::CheckContent(Engine::ContentCheck& check) const {
  const auto need = [&check](bool present, const char* field, const char* instead) {
    if (!present) check.Warning(field, std::string("no ") + field, instead);
  };
  need(static_cast<bool>(rectTransform), "rectTransform", "the HUD is not fitted to the safe area");
  need(static_cast<bool>(levelText), "levelText", "the level is not shown");
  need(static_cast<bool>(currencyText), "currencyText", "the balance is not shown");
  // No check of collectedCurrencyText: the earnings are written into the win panel's text, which
  // the scene placing the HUD names; a HUD on its own simply shows no earnings.
  need(static_cast<bool>(incomeButton), "incomeButton", "income cannot be bought");
  need(static_cast<bool>(fireRateButton), "fireRateButton", "fire rate cannot be bought");
  need(static_cast<bool>(evolveButton), "evolveButton", "evolve cannot be bought");
  need(static_cast<bool>(bulletButton), "bulletButton", "bullet cannot be bought");
  need(onGameStart != nullptr, "onGameStart", "onStart never runs");
  need(onGameWon != nullptr, "onGameWon", "onWon never runs");
  need(onGameLost != nullptr, "onGameLost", "onLost never runs");
  need(onCurrencyChanged != nullptr, "onCurrencyChanged", "the balance shown is not refreshed");
}

void UIHandler::UpdateLevelText() {
  if (!levelText) return;
  // The saved counter starts at 0 and the player counts from 1. Widened first, so the largest
  // saved counter does not wrap.
  const long long shown =
      static_cast<long long>(Framework::Utilities::LevelSystem::VirtualLevelIndex()) + 1;
  std::string text = "Level ";
  text += std::to_string(shown);
  levelText->SetText(std::move(text));
}

void UIHandler::UpdateCoinText() {
  punchTween.Kill(false);
  if (!currencyText) return;
  Engine::Transform& text = currencyText->GetTransform();
  text.SetLocalScale(Engine::Vector3(1));
  punchTween = Engine::Tweens::PunchScale(text, kBalancePunch, kBalancePunchDuration, 10, 1);
  currencyText->SetText(BalanceText(Framework::Utilities::Currency::Value()));
}

void UIHandler::ApplySafeArea(const Engine::Rect& rect) {
  lastSafeArea = rect;
  const Engine::Vector2 screen = Engine::UiSystem::ScreenOf(GetWorld()).size;
  anchorMin = rect.Min();
  anchorMax = rect.Max();
  // The screen is never smaller than a pixel; the guard is for a broken platform report.
  if (screen.x > 0 && screen.y > 0) {
    anchorMin /= screen;
    anchorMax /= screen;
  }
  if (rectTransform) rectTransform->SetAnchors(anchorMin, anchorMax);
}

Engine::Rect UIHandler::GetSafeArea() const {
  return Engine::UiSystem::ScreenOf(GetWorld()).safeArea;
}

std::string UIHandler::BalanceText(float balance) {
  std::string text = GameFunc::FormatCurrency(balance, 3);
  text += '$';
  return text;
}

std::string UIHandler::EarningsText(float earnings) {
  std::string text = "$";
  text += GameFunc::FormatCurrency(earnings, 3);
  return text;
}

void UIHandler::OnGameWon() {
  if (collectedCurrencyText) collectedCurrencyText->SetText(EarningsText(CollectedCurrency()));
  onWon.Invoke();
}

// The run's earnings are summed by the flow controller of this level; without one (a HUD
// shown on its own) nothing was collected.
float UIHandler::CollectedCurrency() const {
  const GameStatusHandler* flow = GameStatusHandler::Instance();
  return flow ? flow->GetCollectCurrency() : 0.0f;
}

}  // namespace GameAssets::Scripts
