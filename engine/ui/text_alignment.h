#pragma once
// How a text sits in its box: screen texts in their rect, world labels around their object's
// position (a box of no size).

#include "engine/data/enum_names.h"

namespace Engine {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

// Content names these values as they are spelled here.
template <>
struct EnumNames<HorizontalAlignment> {
  static constexpr EnumName<HorizontalAlignment> kNames[] = {
      {HorizontalAlignment::Left, "Left"},
      {HorizontalAlignment::Center, "Center"},
      {HorizontalAlignment::Right, "Right"}};
};
template <>
struct EnumNames<VerticalAlignment> {
  static constexpr EnumName<VerticalAlignment> kNames[] = {{VerticalAlignment::Top, "Top"},
                                                           {VerticalAlignment::Middle, "Middle"},
                                                           {VerticalAlignment::Bottom, "Bottom"}};
};

}  // namespace Engine
