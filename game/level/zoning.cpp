/*
 * Applies the saved zone's look and then counts a step, in that order, so the step that completes
 * a zone still shows it; both counters live in the current world's preferences, not in the object.
 */
#include "game/level/zoning.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/data/content_check.h"

namespace GameAssets::Scripts {
namespace {

Engine::PreferencesStore& Prefs() { return Engine::World::Current().Prefs(); }

}  // namespace

int Zoning::GetIndex() { return Prefs().GetInt(ZoneSaveKey, 0); }
int Zoning::GetExp() { return Prefs().GetInt(ZoneExpSaveKey, 0); }
void Zoning::SetIndex(int value) { Prefs().SetInt(ZoneSaveKey, value); }
void Zoning::SetExp(int value) { Prefs().SetInt(ZoneExpSaveKey, value); }

void Zoning::CheckContent(Engine::ContentCheck& check) const {
  if (values.empty()) check.Warning("values", "no zones", "the sky and the ground keep their look");
  if (!skyMaterial) check.Warning("skyMaterial", "no skyMaterial", "the sky keeps its look");
  if (!groundMaterial)
    check.Warning("groundMaterial", "no groundMaterial", "the ground keeps its look");
}

void Zoning::ChangeZone() {
  if (!values.empty()) {
    const int last = static_cast<int>(values.size()) - 1;
    // With 3 zones and a saved index of 5, last is 2 and zone 2 is shown.
    const int i = std::clamp(GetIndex(), 0, last);
    values[static_cast<std::size_t>(i)].SetMaterials(skyMaterial, groundMaterial);
  }
  IncreaseExp();
}

void Zoning::IncreaseExp() {
  const int exp = GetExp();
  if (exp < kStepsPerZone - 1) {
    SetExp(exp + 1);
    return;
  }
  SetExp(0);
  IncreaseLevel();
}

void Zoning::IncreaseLevel() {
  const int index = GetIndex();
  // The signed cast matters for an empty list: size - 1 gives -1, so the index goes to 0 instead
  // of growing.
  SetIndex(index < static_cast<int>(values.size()) - 1 ? index + 1 : 0);
}

}  // namespace GameAssets::Scripts
