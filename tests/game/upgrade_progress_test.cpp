/*
 * Runs one set of level and price checks over four upgrade items through typed tests. An item
 * keeps its progress in the preferences, under its own prefix followed by "Level", "PriceIndex"
 * and "Price", so the tests can both drive it with IncreaseLevel and plant or read the saved
 * values directly. A purchase moves the index on and takes the next price from the list, or adds
 * the step to the saved price once the list has run out.
 */
#include "game/upgrade_progress.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/prefs/file_preferences_backend.h"
#include "engine/prefs/scoped_temp_directory.h"
#include "framework/utilities/currency.h"
#include "game/bullet_upgrade.h"
#include "game/evolve_upgrade.h"
#include "game/fire_rate_upgrade.h"
#include "game/income_upgrade.h"

namespace GameAssets::Scripts {
namespace {

// A world whose preferences live in `dir`, like the game's across restarts.
Engine::WorldOptions SavedIn(const TestSupport::ScopedTempDirectory& dir) {
  Engine::WorldOptions options;
  options.preferences = std::make_unique<Engine::FilePreferencesBackend>(dir.Path());
  return options;
}

// The preference keys each item must use, spelled out so that a typo in one shows.
template <class Item>
struct SavedKeys;
// The primary template has no body, so an item type listed in Items without its own specialization
// here does not compile.
template <>
struct SavedKeys<FireRateUpgrade> {
  static constexpr const char* prefix = "fireRateUpgrade";
};
template <>
struct SavedKeys<IncomeUpgrade> {
  static constexpr const char* prefix = "incomeUpgrade";
};
template <>
struct SavedKeys<EvolveUpgrade> {
  static constexpr const char* prefix = "evolveUpgrade";
};
template <>
struct SavedKeys<BulletUpgrade> {
  static constexpr const char* prefix = "bulletUpgrade";
};

template <class Item>
class UpgradeItemTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so changes to these prices do not leak into the
  // next one.
  UpgradeItemTest() {
    item.currencyList = {100, 200, 400};
    item.increaseCurrencyPerClick = 500;
  }
  static std::string Key(const char* suffix) {
    return std::string(SavedKeys<Item>::prefix) + suffix;
  }
  Engine::PreferencesStore& prefs() { return world.Prefs(); }

  Engine::World world;
  Item item;
};

using Items = ::testing::Types<FireRateUpgrade, IncomeUpgrade, EvolveUpgrade, BulletUpgrade>;
TYPED_TEST_SUITE(UpgradeItemTest, Items);

TYPED_TEST(UpgradeItemTest, FreshInstallIsLevelOneAtTheFirstPrice) {
  EXPECT_EQ(this->item.GetLevel(), 1);
  EXPECT_EQ(this->item.CurrencyRequired(), 100);
  // Asking for the price must not save it: the first list entry is only a fallback until a
  // purchase or a reset writes the key.
  EXPECT_FALSE(this->prefs().HasKey(this->Key("Price")));
}

TYPED_TEST(UpgradeItemTest, PricesWalkTheListThenClimbByTheStep) {
  // The list ends at index 2, so index 3 costs 400 + 500 = 900. The sixth purchase saves 1900 +
  // 500 = 2400 at index 6.
  const float expected[] = {100, 200, 400, 900, 1400, 1900};
  for (int purchase = 0; purchase < 6; ++purchase) {
    EXPECT_EQ(this->item.GetLevel(), purchase + 1);
    EXPECT_EQ(this->item.CurrencyRequired(), expected[purchase]) << purchase;
    this->item.IncreaseLevel();
  }
  EXPECT_EQ(this->prefs().GetInt(this->Key("Level")), 7);
  EXPECT_EQ(this->prefs().GetInt(this->Key("PriceIndex")), 6);
  EXPECT_EQ(this->prefs().GetFloat(this->Key("Price")), 2400);
}

TYPED_TEST(UpgradeItemTest, LostPriceIsReplacedByTheFirstPriceBeforeTheNextOne) {
  struct Case {
    float savedPrice;
    int savedIndex;
    float nextPrice;
  };
  // Inside the list the entry wins anyway; past its end the step is added to the first price.
  const Case cases[] = {{0, 2, 600}, {-50, 5, 600}, {0, 0, 200}, {350.7f, 4, 850}};
  // A saved price of 0 or less counts as lost: at index 2 the next price is 100 + 500 = 600. 350.7
  // is kept, and 850.7 is cut to 850.
  for (const Case& c : cases) {
    this->prefs().SetFloat(this->Key("Price"), c.savedPrice);
    this->prefs().SetInt(this->Key("PriceIndex"), c.savedIndex);
    this->item.IncreaseLevel();
    EXPECT_EQ(this->item.CurrencyRequired(), c.nextPrice) << c.savedPrice;
  }
}

TYPED_TEST(UpgradeItemTest, ResetGoesBackToLevelOneAtTheFirstPrice) {
  for (int i = 0; i < 4; ++i) this->item.IncreaseLevel();
  this->item.ResetValues();
  EXPECT_EQ(this->item.GetLevel(), 1);
  // The fallback -1 tells a saved 0 from a missing key, so the reset has to write the index and
  // not just delete it.
  EXPECT_EQ(this->prefs().GetInt(this->Key("PriceIndex"), -1), 0);
  EXPECT_EQ(this->prefs().GetFloat(this->Key("Price"), -1), 100);
  this->item.IncreaseLevel();
  EXPECT_EQ(this->item.CurrencyRequired(), 200);
}

TYPED_TEST(UpgradeItemTest, AffordableFromABalanceEqualToThePrice) {
  struct Case {
    float balance;
    bool affordable;
  };
  // The balance is compared unrounded: 99.9 does not buy at 100.
  const Case cases[] = {{99.9f, false}, {100, true}, {100.1f, true}, {0, false}};
  for (const Case& c : cases) {
    this->prefs().SetFloat("currency", c.balance);
    EXPECT_EQ(this->item.IsAvailableToUpgrade(), c.affordable) << c.balance;
  }
}

TYPED_TEST(UpgradeItemTest, EmptyPriceListStartsFreeThenClimbs) {
  this->item.currencyList.clear();
  EXPECT_EQ(this->item.CurrencyRequired(), 0);
  this->item.IncreaseLevel();
  // With no first price to start from, the step is added to 0.
  EXPECT_EQ(this->item.CurrencyRequired(), 500);
  this->item.ResetValues();
  EXPECT_EQ(this->item.CurrencyRequired(), 0);
}

TYPED_TEST(UpgradeItemTest, StepPriceIsCutToAWholeNumber) {
  this->item.currencyList = {100.5f};
  this->item.increaseCurrencyPerClick = 20.75f;
  this->item.IncreaseLevel();
  EXPECT_EQ(this->item.CurrencyRequired(), 121);
  // The fraction is dropped at each purchase and not carried on: 100.5 + 20.75 gives 121, then 121
  // + 20.75 gives 141, where carrying it would reach 142.
  this->item.IncreaseLevel();
  EXPECT_EQ(this->item.CurrencyRequired(), 141);
}

TYPED_TEST(UpgradeItemTest, LevelAndPriceSurviveARestart) {
  TestSupport::ScopedTempDirectory dir;
  {
    // The inner scope destroys this world before the next one opens the same directory, so the
    // level can only come back through the files.
    Engine::World saving(SavedIn(dir));
    for (int i = 0; i < 4; ++i) this->item.IncreaseLevel();
  }
  Engine::World restarted(SavedIn(dir));
  EXPECT_EQ(this->item.GetLevel(), 5);
  EXPECT_EQ(this->item.CurrencyRequired(), 1400);
}

}  // namespace
}  // namespace GameAssets::Scripts
