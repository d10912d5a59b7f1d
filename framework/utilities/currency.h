#pragma once
// Currency: the wallet of the game's one currency. The balance lives only in the preferences
// (never cached here), so it persists across runs and every reader sees the same value; each
// change is announced on the channels so that the HUD and the shop can refresh.

#include <string>

#include "engine/core/shared_asset.h"
#include "framework/events/float_game_event.h"
#include "framework/events/void_game_event.h"

namespace Framework::Utilities {

class Currency : public Engine::SharedAsset {
 public:
  static constexpr const char* kTypeName = "Currency";
  template <class B>
  static void Reflect(B& b) {
    b.Field("onCurrencyChanged", &Currency::onCurrencyChanged);
    b.Field("onCurrencyReset", &Currency::onCurrencyReset);
    b.Field("onCurrencyChangedBy", &Currency::onCurrencyChangedBy);
    b.Method("SetCurrency", &Currency::SetCurrency);
    b.Method("AddCurrency", &Currency::AddCurrency);
    b.Method("ResetCurrency", &Currency::ResetCurrency);
  }

  // Channels set in content; an empty one is skipped.
  EventSystem::FloatGameEvent* onCurrencyChanged = nullptr;    // the new balance, after storing
  EventSystem::VoidGameEvent* onCurrencyReset = nullptr;       // after a reset to 0
  EventSystem::FloatGameEvent* onCurrencyChangedBy = nullptr;  // an addition, before storing

  // The balance saved under "currency" in the current world's preferences, 0 when absent.
  static float Value();

  // Rounds `currency` to one decimal (halves to the even neighbour, computed in double), stores
  // it and raises onCurrencyChanged with the stored value. Negative balances are kept as they
  // are.
  void SetCurrency(float currency);
  // Raises onCurrencyChangedBy with the amount while Value is still the old balance, then
  // stores Value + amount through SetCurrency. The amount may be negative.
  void AddCurrency(float incrementAmount);
  // Stores 0 (raising onCurrencyChanged with 0), then raises onCurrencyReset.
  void ResetCurrency();
  // The balance as a money text with up to 3 decimals after the magnitude suffix.
  std::string GetFormatCurrency() const;

  // One decimal, halves to even: the rounding every stored balance goes through.
  static float RoundToTenths(float value);

 private:
  static constexpr const char* CurrencyKey = "currency";
};

}  // namespace Framework::Utilities
