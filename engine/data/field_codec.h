#pragma once
// FieldCodec<M>: how a field of type M is read from and written to content JSON.
//
// A specialisation provides
//   static constexpr FieldKind kKind;
//   static void Read(M& field, const nlohmann::json& value, FieldReadContext& ctx);
//   static void Write(const M& field, nlohmann::json& out, FieldWriteContext& ctx);
//   static bool TryDecode(M& field, const nlohmann::json& value);  // constant callback arguments
// Types without a specialisation can still be declared as fields: they are copied by
// Instantiate but not loadable from content.

#include "engine/data/type_info.h"

namespace Engine {

template <class M, class Enable = void>
struct FieldCodec;

}  // namespace Engine
