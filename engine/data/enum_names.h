#pragma once
// EnumNames<E>: the names of an enum's values in content. An enum's own header gives them, so
// that the field codecs (field_codec.h) read and write the enum by name wherever it is a field.
//
// Specialise at namespace scope (outside any other namespace, or inside Engine):
//   template <> struct Engine::EnumNames<HapticKind> {
//     static constexpr Engine::EnumName<HapticKind> kNames[] = {
//         {HapticKind::Light, "Light"}, {HapticKind::Heavy, "Heavy"}};
//   };

#include <type_traits>

namespace Engine {

template <class E>
struct EnumName {
  E value;
  const char* name;
};
template <class E>
struct EnumNames;
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
  EnumNames<E>::kNames;
};

}  // namespace Engine
