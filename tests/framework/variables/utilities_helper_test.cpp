/*
 * Checks that the helper asset lists its services in a fixed order with the free-form utilities
 * behind them, and that the static Load finds it by asset name. Each test fills the asset registry
 * of a world of its own.
 */
#include "framework/variables/utilities_helper.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/world.h"
#include "engine/data/type_builder.h"
#include "framework/utilities/currency.h"
#include "framework/utilities/game_manager.h"
#include "framework/utilities/level_system.h"
#include "framework/variables/float_variable.h"

namespace {
using Framework::Utilities::UtilitiesHelper;

// Stands in for any service asset; the registry only lists them.
class Service : public Engine::SharedAsset {
 public:
  static constexpr const char* kTypeName = "Service";
};

TEST(UtilitiesHelper, SharedAssetsListTheServicesInOrderThenTheUtilities) {
  Engine::World world;
  auto& helper = world.Assets().Create<UtilitiesHelper>("UtilitiesHelper");
  auto& levels = world.Assets().Create<Framework::Utilities::LevelSystem>("LevelSystem");
  auto& loader = world.Assets().Create<Service>("LevelLoader");
  auto& wallet = world.Assets().Create<Framework::Utilities::Currency>("Currency");
  auto& configs = world.Assets().Create<Service>("GameConfigs");
  auto& extra = world.Assets().Create<Service>("Extra");
  helper.levelSystem = &levels;
  helper.levelLoader = &loader;
  helper.currency = &wallet;  // gameManager and screenshot left empty
  helper.utilities = {&configs, &extra};

  // Empty slots stay in the list as nulls, here the third and fifth, so positions never shift:
  // five service slots and two utilities make seven entries, and a caller must expect null.
  EXPECT_EQ(helper.GetSharedAssets(),
            (std::vector<Engine::SharedAsset*>{&levels, &loader, nullptr, &wallet, nullptr,
                                               &configs, &extra}));
  EXPECT_EQ(helper.GetUtilities().front(), &configs);
  EXPECT_EQ(helper.LevelSystem(), &levels);
  EXPECT_EQ(helper.LevelLoader(), &loader);
}

TEST(UtilitiesHelper, LoadFindsTheAssetByNameOnlyIfItIsARegistry) {
  {
    // Load takes no world argument, so this block ends the first world, and its helper with it,
    // before the second one is made.
    Engine::World world;
    EXPECT_EQ(UtilitiesHelper::Load(), nullptr);
    auto& helper = world.Assets().Create<UtilitiesHelper>("UtilitiesHelper");
    EXPECT_EQ(UtilitiesHelper::Load(), &helper);
  }
  Engine::World world;
  // Same name but another type: Load must check what it found and return null, not a pointer of
  // the wrong type.
  world.Assets().Create<Framework::ScriptableVariables::FloatVariable>("UtilitiesHelper");
  EXPECT_EQ(UtilitiesHelper::Load(), nullptr);
}

}  // namespace
