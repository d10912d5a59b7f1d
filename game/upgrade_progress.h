#pragma once
// UpgradeProgress: the level-and-price bookkeeping that every upgrade item shares. An item owns
// three preference keys (level, price, position in its price list) and an authored price list;
// nothing is cached, so every answer comes straight from the current world's preferences.

#include <string_view>
#include <vector>

namespace GameAssets::Scripts {

class UpgradeProgress {
 public:
  // The three preference keys of one item.
  struct Keys {
    std::string_view level;
    std::string_view price;
    std::string_view priceIndex;
  };

  // The saved level, 1 when absent.
  static int GetLevel(const Keys& keys);
  // The saved price, the list's first price when absent.
  static float CurrencyRequired(const Keys& keys, const std::vector<float>& currencyList);
  // The saved position in the price list, 0 when absent.
  static int GetPriceIndex(const Keys& keys);
  // True when the saved price is not above the wallet's balance.
  static bool IsAvailableToUpgrade(const Keys& keys, const std::vector<float>& currencyList);
  // One purchase: level + 1; a saved price of 0 or less is first replaced by the first price;
  // then the price index moves on and the price becomes the list entry there, or, once the list
  // is used up, the previous price plus increaseCurrencyPerClick with the fraction cut off.
  static void IncreaseLevel(const Keys& keys, const std::vector<float>& currencyList,
                            float increaseCurrencyPerClick);
  // Level 1, price index 0, then the first price.
  static void ResetValues(const Keys& keys, const std::vector<float>& currencyList);

  // The first price of a list. An empty list makes the first purchase free (0); later prices
  // then climb by the per-click step.
  static float FirstPrice(const std::vector<float>& currencyList);
  // The list entry at a saved price index. A negative saved index reads the first entry; the
  // caller has checked that the index is not past the end.
  static float PriceAt(const std::vector<float>& currencyList, int index);
  // level - 1 + extra without int overflow, for the value formulas that read levels ahead.
  static long long LevelsGained(int level, int extra);
};

}  // namespace GameAssets::Scripts
