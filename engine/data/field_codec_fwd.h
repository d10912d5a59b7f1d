#pragma once
// What a value type's header needs to declare its own FieldCodec (see field_codec.h) without
// bringing the JSON library and the codecs into every file that uses the type: the codec's
// functions are declared there and defined in the type's .cpp.

#include <nlohmann/json_fwd.hpp>

#include "engine/data/type_info.h"

namespace Engine {

template <class M, class Enable = void>
struct FieldCodec;

}  // namespace Engine
