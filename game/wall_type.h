#pragma once
// WallType: what a stat wall grants when the character walks through it. Damage, FireRate and
// FireRange are value walls (they show a number that bullets raise); DoubleShoot and
// TripleShoot are shot walls (they show an icon and add extra bullets per shot).

#include <cstdint>

#include "engine/data/field_codec.h"

namespace GameAssets::Scripts {

enum class WallType : int32_t {
  Damage = 0,
  FireRate = 1,
  FireRange = 2,
  DoubleShoot = 3,
  TripleShoot = 4
};

}  // namespace GameAssets::Scripts

// Content names the kinds rather than numbering them.
template <>
struct Engine::EnumNames<GameAssets::Scripts::WallType> {
  using Kind = GameAssets::Scripts::WallType;
  static constexpr Engine::EnumName<Kind> kNames[] = {{Kind::Damage, "Damage"},
                                                      {Kind::FireRate, "FireRate"},
                                                      {Kind::FireRange, "FireRange"},
                                                      {Kind::DoubleShoot, "DoubleShoot"},
                                                      {Kind::TripleShoot, "TripleShoot"}};
};
