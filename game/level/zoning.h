#pragma once
// Zoning: the sky and the ground change look in zones. Each ChangeZone() writes the current
// zone's look into the shared sky and ground materials (so everything drawn with them changes
// at once) and counts one step; every third step moves on to the next zone, and after the last
// zone the first comes again. The level loader calls it once per loaded level (wired in
// content), so a zone lasts three levels.
//
// The zone and the steps counted in it are saved; the materials are not, so the first call
// after a start puts the saved zone's look back.

#include <vector>

#include "engine/core/shared_asset.h"
#include "game/level/zone_value.h"

namespace Engine {
class ContentCheck;
class Material;
}  // namespace Engine

namespace GameAssets::Scripts {

class Zoning : public Engine::SharedAsset {
 public:
  static constexpr const char* kTypeName = "Zoning";
  template <class B>
  static void Reflect(B& b) {
    b.Field("values", &Zoning::values);
    b.Field("skyMaterial", &Zoning::skyMaterial);
    b.Field("groundMaterial", &Zoning::groundMaterial);
    b.Method("ChangeZone", &Zoning::ChangeZone);
  }

  // Authored in content: the zones in order, and the two shared materials.
  std::vector<ZoneValue> values;
  Engine::Material* skyMaterial = nullptr;
  Engine::Material* groundMaterial = nullptr;

  // Applies the saved zone's look, then counts a step. A saved zone beyond the list (zones
  // removed from the content) shows the nearest zone until the count wraps it back to the
  // first; without zones nothing is applied.
  void ChangeZone();

  // The saved zone index and the steps counted in it (0 to 2), 0 when absent.
  static int GetIndex();
  static int GetExp();

  void CheckContent(Engine::ContentCheck& check) const;

 private:
  static constexpr const char* ZoneSaveKey = "currentZoneIndex";
  static constexpr const char* ZoneExpSaveKey = "currentZoneExp";
  static constexpr int kStepsPerZone = 3;

  void IncreaseExp();
  void IncreaseLevel();
  static void SetIndex(int value);
  static void SetExp(int value);
};

}  // namespace GameAssets::Scripts
