#include "framework/utilities/currency.h"

#include <cmath>

#include "engine/core/world.h"
#include "framework/utilities/game_func.h"

namespace Framework::Utilities {

float Currency::Value() { return Engine::World::Current().Prefs().GetFloat(CurrencyKey, 0); }

float Currency::RoundToTenths(float value) {
  const double scaled = static_cast<double>(value) * 10.0;
  double rounded = std::round(scaled);  // halves away from zero
  // An exact half goes to the even neighbour instead; the whole floating environment's rounding
  // mode is not relied on.
  if (std::fabs(scaled - std::trunc(scaled)) == 0.5) rounded = 2.0 * std::round(scaled / 2.0);
  return static_cast<float>(rounded / 10.0);
}

void Currency::SetCurrency(float currency) {
  const float stored = RoundToTenths(currency);
  Engine::World::Current().Prefs().SetFloat(CurrencyKey, stored);
  if (onCurrencyChanged) onCurrencyChanged->Raise(stored);
}

void Currency::AddCurrency(float incrementAmount) {
  if (onCurrencyChangedBy) onCurrencyChangedBy->Raise(incrementAmount);
  SetCurrency(Value() + incrementAmount);
}

void Currency::ResetCurrency() {
  SetCurrency(0);
  if (onCurrencyReset) onCurrencyReset->Raise();
}

std::string Currency::GetFormatCurrency() const {
  return GameAssets::Scripts::GameFunc::FormatCurrency(Value(), 3);
}

}  // namespace Framework::Utilities
