/*
 * Checks the wallet asset, whose balance is stored in the world's preferences, rounded to one
 * decimal, and announced on three optional channels. The fixture subscribes to all three and notes
 * each value together with the balance readable at that moment, which makes the order of storing
 * and announcing visible. Currency::Value() is static and needs no wallet at hand. The last test
 * opens the same preferences directory twice to show that the balance is kept.
 */
#include "framework/utilities/currency.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/prefs/file_preferences_backend.h"
#include "engine/prefs/scoped_temp_directory.h"

namespace Framework::Utilities {
namespace {

// A world whose preferences live in `dir`, like the game's across restarts.
Engine::WorldOptions SavedIn(const TestSupport::ScopedTempDirectory& dir) {
  Engine::WorldOptions options;
  // Each world owns a backend of its own; what two worlds share is the directory, which has to
  // outlive both.
  options.preferences = std::make_unique<Engine::FilePreferencesBackend>(dir.Path());
  return options;
}

class CurrencyTest : public ::testing::Test {
 protected:
  CurrencyTest() {
    wallet.onCurrencyChanged = &changed;
    wallet.onCurrencyChangedBy = &changedBy;
    wallet.onCurrencyReset = &reset;
    changed.Subscribe([this](const float& v) { Note("changed", v); }).AddTo(holder);
    changedBy.Subscribe([this](const float& v) { Note("by", v); }).AddTo(holder);
    reset.Subscribe([this] { Note("reset", 0); }).AddTo(holder);
  }
  // What a receiver saw: the channel, its value and the balance at that moment.
  void Note(const char* channel, float value) {
    // std::to_string writes six decimals, hence texts such as "by 10.000000 balance 5.000000".
    log.push_back(std::string(channel) + " " + std::to_string(value) + " balance " +
                  std::to_string(Currency::Value()));
  }

  Engine::World world;
  Engine::SceneObject& holder = world.CreateObject("Listener");
  EventSystem::FloatGameEvent& changed =
      world.Assets().Create<EventSystem::FloatGameEvent>("changed");
  EventSystem::FloatGameEvent& changedBy = world.Assets().Create<EventSystem::FloatGameEvent>("by");
  EventSystem::VoidGameEvent& reset = world.Assets().Create<EventSystem::VoidGameEvent>("reset");
  Currency& wallet = world.Assets().Create<Currency>("Currency");
  std::vector<std::string> log;
};

TEST_F(CurrencyTest, EmptyWalletReadsZero) {
  EXPECT_EQ(Currency::Value(), 0);
  EXPECT_EQ(wallet.GetFormatCurrency(), "0");
}

// 0.25 and 0.75 are exact in binary and so are real ties: 2.5 tenths go to 2 and 7.5 tenths to 8.
// The sign makes no difference, as -0.25 gives -0.2.
TEST_F(CurrencyTest, StoredBalanceKeepsOneDecimalWithHalvesToEven) {
  struct Case {
    float asked;
    float stored;
  };
  // 0.35f lies just below 0.35, 0.15f just above 0.15.
  const Case cases[] = {{0.25f, 0.2f}, {0.35f, 0.3f},   {2.5f, 2.5f},    {0.15f, 0.2f},
                        {0.75f, 0.8f}, {-0.25f, -0.2f}, {12.34f, 12.3f}, {-7, -7}};
  for (const Case& c : cases) {
    log.clear();
    wallet.SetCurrency(c.asked);
    // No row stores -1, so this fallback would show up if the balance had not been written under
    // this key.
    EXPECT_EQ(world.Prefs().GetFloat("currency", -1), c.stored) << c.asked;
    EXPECT_EQ(Currency::Value(), c.stored) << c.asked;
    // One announcement per change, carrying the rounded value and not the one asked for.
    EXPECT_EQ(log, (std::vector<std::string>{"changed " + std::to_string(c.stored) + " balance " +
                                             std::to_string(c.stored)}))
        << c.asked;
  }
}

TEST_F(CurrencyTest, AdditionIsAnnouncedBeforeItIsStoredAndTheNewBalanceAfter) {
  wallet.SetCurrency(5);
  log.clear();
  // Receivers of "by" get the amount while the old balance, 5, is still stored. Whoever needs the
  // new balance has to listen to "changed".
  wallet.AddCurrency(10);
  EXPECT_EQ(log, (std::vector<std::string>{"by 10.000000 balance 5.000000",
                                           "changed 15.000000 balance 15.000000"}));
  // The balance may go below zero: 15 - 20 gives -5, with no floor at 0.
  wallet.AddCurrency(-20);
  EXPECT_EQ(Currency::Value(), -5);
}

TEST_F(CurrencyTest, ResetAnnouncesTheZeroBalanceThenTheReset) {
  wallet.SetCurrency(42);
  log.clear();
  wallet.ResetCurrency();
  EXPECT_EQ(log, (std::vector<std::string>{"changed 0.000000 balance 0.000000",
                                           "reset 0.000000 balance 0.000000"}));
}

TEST_F(CurrencyTest, MissingChannelsAreSkipped) {
  wallet.onCurrencyChanged = nullptr;
  wallet.onCurrencyChangedBy = nullptr;
  wallet.onCurrencyReset = nullptr;
  // A missing channel skips its announcement but not the storing. 3.25 is an exact tie and goes to
  // the even 3.2.
  wallet.AddCurrency(3.25f);
  EXPECT_EQ(Currency::Value(), 3.2f);
  wallet.ResetCurrency();
  EXPECT_EQ(Currency::Value(), 0);
  EXPECT_TRUE(log.empty());
}

TEST_F(CurrencyTest, FormattedBalanceUsesTheMoneyText) {
  wallet.SetCurrency(1500);
  EXPECT_EQ(wallet.GetFormatCurrency(), "1.5K");
}

TEST(CurrencyPersistenceTest, BalanceSurvivesARestart) {
  TestSupport::ScopedTempDirectory dir;
  {
    Engine::World world(SavedIn(dir));
    // 123.45f lies just below 123.45, so it is stored as 123.4. The block then ends this world
    // before the second one opens the directory.
    world.Assets().Create<Currency>("Currency").AddCurrency(123.45f);
  }
  Engine::World world(SavedIn(dir));
  // No Currency asset exists in this world; the balance comes from the stored preferences alone.
  EXPECT_EQ(Currency::Value(), 123.4f);
}

}  // namespace
}  // namespace Framework::Utilities
