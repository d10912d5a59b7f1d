#pragma once
// UtilitiesHelper: the registry of the framework's service assets (level progression, level
// loading, game flow, wallet, screenshot settings) plus a list of further assets whose first
// element is the gameplay tuning record. The run has one, the asset named "UtilitiesHelper".
//
// The level loader is the one service held as a plain asset: it reaches the level root of the
// game layer, so it lives there, and the framework cannot name its type.

#include <vector>

#include "engine/core/shared_asset.h"
#include "framework/variables/screenshot.h"

namespace Framework::Utilities {

class Currency;
class GameManager;
class LevelSystem;

class UtilitiesHelper : public Engine::SharedAsset {
 public:
  static constexpr const char* kTypeName = "UtilitiesHelper";
  static constexpr const char* kAssetName = "UtilitiesHelper";
  template <class B>
  static void Reflect(B& b) {
    b.Field("levelSystem", &UtilitiesHelper::levelSystem);
    b.Field("levelLoader", &UtilitiesHelper::levelLoader);
    b.Field("gameManager", &UtilitiesHelper::gameManager);
    b.Field("currency", &UtilitiesHelper::currency);
    b.Field("screenshot", &UtilitiesHelper::screenshot);
    b.Field("utilities", &UtilitiesHelper::utilities);
  }

  // The registry of the current world: the asset named "UtilitiesHelper" if it is one, else
  // nullptr (also when no world runs).
  static UtilitiesHelper* Load();

  // The level progression asset (may be empty).
  Framework::Utilities::LevelSystem* LevelSystem() const { return levelSystem; }
  // The level loading asset (may be empty).
  Engine::SharedAsset* LevelLoader() const { return levelLoader; }
  // A new list: levelSystem, levelLoader, gameManager, currency, screenshot (empty ones
  // included, as nullptr), then every element of utilities in order.
  std::vector<Engine::SharedAsset*> GetSharedAssets() const;
  // The further assets themselves; the first is the gameplay tuning record.
  const std::vector<Engine::SharedAsset*>& GetUtilities() const { return utilities; }

  // Set by content. Assets are owned by the world's asset database and outlive every scene.
  Framework::Utilities::LevelSystem* levelSystem = nullptr;
  Engine::SharedAsset* levelLoader = nullptr;  // a LevelLoader
  GameManager* gameManager = nullptr;
  Currency* currency = nullptr;
  Tools::ScreenShot::Screenshot* screenshot = nullptr;
  std::vector<Engine::SharedAsset*> utilities;
};

}  // namespace Framework::Utilities
