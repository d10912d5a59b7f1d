/*
 * Keeps the level, price and price-list position of an upgrade item in the current world's
 * preferences. The getters supply defaults for absent keys, so an item that was never bought needs
 * no setup. IncreaseLevel records a purchase but neither checks nor charges the wallet: a caller
 * asks IsAvailableToUpgrade and pays first, while the saved price is still the one being bought.
 */
#include "game/upgrade_progress.h"

#include <climits>
#include <cmath>

#include "engine/core/world.h"
#include "framework/utilities/currency.h"

namespace GameAssets::Scripts {
namespace {

// A saved counter at the end of the int range stays there instead of wrapping round.
int Next(int value) { return value == INT_MAX ? value : value + 1; }

}  // namespace

int UpgradeProgress::GetLevel(const Keys& keys) {
  return Engine::World::Current().Prefs().GetInt(keys.level, 1);
}

float UpgradeProgress::CurrencyRequired(const Keys& keys, const std::vector<float>& currencyList) {
  return Engine::World::Current().Prefs().GetFloat(keys.price, FirstPrice(currencyList));
}

int UpgradeProgress::GetPriceIndex(const Keys& keys) {
  return Engine::World::Current().Prefs().GetInt(keys.priceIndex, 0);
}

bool UpgradeProgress::IsAvailableToUpgrade(const Keys& keys,
                                           const std::vector<float>& currencyList) {
  // A price equal to the balance is affordable; a NaN price compares false and is not.
  return CurrencyRequired(keys, currencyList) <= Framework::Utilities::Currency::Value();
}

void UpgradeProgress::IncreaseLevel(const Keys& keys, const std::vector<float>& currencyList,
                                    float increaseCurrencyPerClick) {
  Engine::PreferencesStore& prefs = Engine::World::Current().Prefs();
  prefs.SetInt(keys.level, Next(GetLevel(keys)));

  // A price lost to a bad save (0 or negative) must not make the next purchases free. NaN
  // compares false here and stays as it is.
  float price = CurrencyRequired(keys, currencyList);
  // The repaired price matters only past the end of the list, where the next price is built from
  // it; within the list the entry written below replaces it.
  if (price <= 0) {
    price = FirstPrice(currencyList);
    prefs.SetFloat(keys.price, price);
  }

  const int index = Next(GetPriceIndex(keys));
  prefs.SetInt(keys.priceIndex, index);

  // With prices 10, 20, 30 and a step of 15, three purchases save 20, 30 and then 30 + 15 = 45.
  // The size is cast to int so that a negative index compares as negative and reaches PriceAt,
  // which reads the first entry.
  if (index < static_cast<int>(currencyList.size())) {
    prefs.SetFloat(keys.price, PriceAt(currencyList, index));
  } else {
    prefs.SetFloat(keys.price, std::trunc(price + increaseCurrencyPerClick));
  }
}

void UpgradeProgress::ResetValues(const Keys& keys, const std::vector<float>& currencyList) {
  Engine::PreferencesStore& prefs = Engine::World::Current().Prefs();
  prefs.SetInt(keys.level, 1);
  prefs.SetInt(keys.priceIndex, 0);
  prefs.SetFloat(keys.price, FirstPrice(currencyList));
}

float UpgradeProgress::FirstPrice(const std::vector<float>& currencyList) {
  return currencyList.empty() ? 0.0f : currencyList.front();
}

float UpgradeProgress::PriceAt(const std::vector<float>& currencyList, int index) {
  if (currencyList.empty()) return 0.0f;
  if (index < 0) return currencyList.front();
  const auto i = static_cast<std::size_t>(index);
  return i < currencyList.size() ? currencyList[i] : currencyList.back();
}

long long UpgradeProgress::LevelsGained(int level, int extra) {
  // Widened before the arithmetic: level 2147483647 with extra 5 gives 2147483651, which an int
  // cannot hold.
  return static_cast<long long>(level) - 1 + extra;
}

}  // namespace GameAssets::Scripts
