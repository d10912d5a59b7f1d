/*
 * Turns the purchased level into a position on the evolve ladder and that position into a gun
 * model. A purchase runs the whole chain: UpgradeProgress raises the level, GetEvolveLevel
 * interpolates between two rungs, CheckEvolveIndex finds the model, and its index is saved.
 * GetEvolveIndex reads only that saved number, so it changes with purchases and not with edits to
 * the ladder.
 */
#include "game/evolve_upgrade.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/world.h"
#include "framework/utilities/game_func.h"

namespace GameAssets::Scripts {
namespace {

// The entry at index held into the list: past the end reads the last one, below 0 the first.
template <class T>
const T* HeldEntry(const std::vector<T>& list, int index) {
  if (list.empty()) return nullptr;
  const std::size_t last = list.size() - 1;
  // The sign is tested before the cast: a negative int turned into size_t becomes huge and would
  // select the last entry instead of the first.
  const std::size_t i = index < 0 ? 0 : std::min(static_cast<std::size_t>(index), last);
  return &list[i];
}

int SaturateToInt(long long value) {
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// The evolve level as a whole number, cut toward zero; NaN reads as 0 and values beyond the int
// range are held at its ends.
int WholeLevel(float level) {
  if (std::isnan(level)) return 0;
  // INT_MAX as a float rounds up to 2^31, so the test needs >= to keep that value from the cast,
  // which is undefined outside the int range.
  if (level >= static_cast<float>(INT_MAX)) return INT_MAX;
  if (level <= static_cast<float>(INT_MIN)) return INT_MIN;
  return static_cast<int>(level);
}

}  // namespace

bool EvolveUpgrade::IsAvailableToUpgrade() const {
  return UpgradeProgress::IsAvailableToUpgrade(kKeys, currencyList);
}
int EvolveUpgrade::GetLevel() const { return UpgradeProgress::GetLevel(kKeys); }
float EvolveUpgrade::CurrencyRequired() const {
  return UpgradeProgress::CurrencyRequired(kKeys, currencyList);
}

void EvolveUpgrade::IncreaseLevel() {
  UpgradeProgress::IncreaseLevel(kKeys, currencyList, increaseCurrencyPerClick);
  // Read after the purchase, so the evolve level already includes it.
  const int reached = CheckEvolveIndex(WholeLevel(GetEvolveLevel()));
  Engine::World::Current().Prefs().SetInt(EvolveIndexSaveKey, reached);
}

void EvolveUpgrade::ResetValues() { UpgradeProgress::ResetValues(kKeys, currencyList); }

int EvolveUpgrade::GetValue() const { return GetValueByIndex(0); }

int EvolveUpgrade::GetValueByIndex(int index) const {
  // Widened to long long so that the product cannot overflow before it is clamped.
  const long long gained = UpgradeProgress::LevelsGained(GetLevel(), index);
  return SaturateToInt(firstUpgradeValue +
                       static_cast<long long>(increaseUpgradePerClick) * gained);
}

float EvolveUpgrade::GetEvolveLevel() const {
  if (evolveCount <= 0) return static_cast<float>(GetEvolveCount(0));
  const int level = GetLevel();
  // With evolveCount 5, ladder 1, 5, 10 and level 7, the rung is 1, a is 5, b is 10 and t is 0.2 *
  // 2 = 0.4, so the result is 5 + 0.4 * 5 = 7.
  const int rung = level / evolveCount;
  const int a = GetEvolveCount(rung);
  // An evolveCount of 1 lets rung reach INT_MAX, where adding 1 would overflow.
  const int b = GetEvolveCount(rung == INT_MAX ? rung : rung + 1);
  const float t =
      (1.0f / static_cast<float>(evolveCount)) * static_cast<float>(level - evolveCount * rung);
  return GameFunc::Remap(0, 1, static_cast<float>(a), static_cast<float>(b), t);
}

int EvolveUpgrade::CheckEvolveIndex(int level) {
  evolveIndex = 0;
  int result = 0;
  // The scan never stops early, so the last matching entry wins. On a ladder of 1, 5, 10, level 5
  // gives index 0 and level 6 gives index 1.
  for (std::size_t i = 0; i < evolveUpCounts.size(); ++i) {
    if (evolveUpCounts[i] < level) {
      result = static_cast<int>(i);
      evolveIndex = result;
    }
  }
  return result;
}

int EvolveUpgrade::GetEvolveIndex() const {
  return Engine::World::Current().Prefs().GetInt(EvolveIndexSaveKey, 0);
}

int EvolveUpgrade::GetEvolveCount(int index) const {
  const int* entry = HeldEntry(evolveUpCounts, index);
  return entry ? *entry : 0;
}

int EvolveUpgrade::GetEvolveUpCount(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= evolveUpCounts.size()) return 0;
  return evolveUpCounts[static_cast<std::size_t>(index)];
}

const std::string& EvolveUpgrade::GetEvolveIcon(int index) const {
  // Static, because the function returns a reference that must outlive the call.
  static const std::string kNoIcon;
  const std::string* entry = HeldEntry(evolveIcons, index);
  return entry ? *entry : kNoIcon;
}

float EvolveUpgrade::GetDamageByIndex(int index) const {
  const float* entry = HeldEntry(damageList, index);
  return entry ? *entry : 0.0f;
}

}  // namespace GameAssets::Scripts
