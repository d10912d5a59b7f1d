#pragma once
// FieldCodec<M>: how a field of type M is read from and written to content JSON.
//
// A specialisation provides
//   static constexpr FieldKind kKind;
//   static void Read(M& field, const nlohmann::json& value, FieldReadContext& ctx);
//   static void Write(const M& field, nlohmann::json& out, FieldWriteContext& ctx);
//   static bool TryDecode(M& field, const nlohmann::json& value);  // constant callback arguments
// Read reports every problem through the context and then leaves the field as it was (its
// default), so one bad value never stops a load. Types without a specialisation can still be
// declared as fields: they are copied by Instantiate but not loadable from content.
//
// Provided here: bool, every integer type, float, double, std::string, Vector2/3/4 ([x, y, z]),
// Quaternion (Euler degrees [x, y, z] or {"x","y","z","w"}), Color ([r, g, b(, a)] in 0..1 or
// "#RRGGBB(AA)"), enums (by name when EnumNames<E> is specialised, else by number),
// std::vector<M> and std::array<M, N> (JSON arrays), Ref<T> ({"object": "Path"}), asset pointers
// T* where T derives from SharedAsset ({"asset": "Name"}), and records: plain structs with their
// own static Reflect, read from a JSON object. Gradient, Curve, PrefabRef and BoundCallback bring
// their codecs in their own headers.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/data/enum_names.h"
#include "engine/data/field_codec_fwd.h"
#include "engine/data/field_range.h"
#include "engine/data/field_read_context.h"
#include "engine/data/field_write_context.h"
#include "engine/data/type_info.h"
#include "engine/math/math.h"

namespace Engine {

class SceneObject;
class Transform;

// Whether a field of type M can be read from content.
template <class M>
concept Loadable = requires {
  FieldCodec<M>::kKind;
};

template <class M>
class RecordBuilder;
// A record: a plain struct (not an Object) that declares its fields with a static Reflect, like a
// component does, and is nested in a component or asset.
template <class M>
concept Record =
    std::is_class_v<M> && !std::is_base_of_v<Object, M> && requires(RecordBuilder<M> & b) {
  M::Reflect(b);
};

namespace detail {
template <class M>
struct RefTraits;  // defined in type_builder.h

template <class T>
std::string TypeNameOf() {
  if constexpr (std::is_same_v<std::remove_cv_t<T>, Object>) {
    return "Object";
  } else if constexpr (std::is_same_v<std::remove_cv_t<T>, SceneObject>) {
    return "SceneObject";
  } else if constexpr (std::is_same_v<std::remove_cv_t<T>, Transform>) {
    return "Transform";
  } else if constexpr (requires { T::kTypeName; }) {
    return T::kTypeName;
  } else if constexpr (std::is_class_v<T>) {
    return "record";
  } else {
    return "value";
  }
}

bool IsSceneObject(const Object& o);
bool IsTransform(const Object& o);

// Whether a found object can be held by a Ref<T> or T* field. SceneObject and Transform are
// tested without their definitions, which a component's header need not include.
template <class T>
bool Fits(Object& o) {
  using U = std::remove_cv_t<T>;
  if constexpr (std::is_same_v<U, Object>) {
    return true;
  } else if constexpr (std::is_same_v<U, SceneObject>) {
    return IsSceneObject(o);
  } else if constexpr (std::is_same_v<U, Transform>) {
    return IsTransform(o);
  } else {
    return dynamic_cast<U*>(&o) != nullptr;
  }
}

// The double that prints as the shortest text reading back as `f`, so 0.1f is written as 0.1.
double ShortestDouble(float f);

// Reads {"object": "Path"} or {"asset": "Name"} (as allowed) and hands the request on.
void ReadReference(const nlohmann::json& value, FieldReadContext& ctx, bool allowObject,
                   bool allowAsset, ReferenceRequest request);

// The longest unknown name a suggestion is looked for.
inline constexpr std::size_t kMaxSuggestedNameLength = 64;

// The edit distance of `a` and `b` (letter case ignored) when it is at most `bound`, otherwise
// bound + 1; gives up as soon as the bound is passed, so a long input costs little.
std::size_t BoundedEditDistance(std::string_view a, std::string_view b, std::size_t bound);

// " (did you mean 'speed'?)" for the closest of `names`, or "".
std::string Suggestion(std::string_view wrong, const std::vector<std::string>& names);

// "at most 1000", "from 0 to 1000", for messages.
std::string DescribeRange(const FieldRange& range);

// An integer JSON value (or a whole float) that fits I; false when it does not.
template <class I>
bool ToInteger(const nlohmann::json& v, I& out) {
  using L = std::numeric_limits<I>;
  if (v.is_number_unsigned()) {
    const uint64_t u = v.get<uint64_t>();
    if constexpr (sizeof(I) < sizeof(uint64_t) || L::is_signed) {
      if (u > static_cast<uint64_t>(L::max())) return false;
    }
    out = static_cast<I>(u);
    return true;
  }
  if (v.is_number_integer()) {
    const int64_t s = v.get<int64_t>();
    if constexpr (L::is_signed) {
      if constexpr (sizeof(I) < sizeof(int64_t)) {
        if (s < static_cast<int64_t>(L::min()) || s > static_cast<int64_t>(L::max())) return false;
      }
    } else {
      if (s < 0) return false;
      if constexpr (sizeof(I) < sizeof(int64_t)) {
        if (static_cast<uint64_t>(s) > static_cast<uint64_t>(L::max())) return false;
      }
    }
    out = static_cast<I>(s);
    return true;
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    if (!std::isfinite(d) || d != std::floor(d)) return false;
    // Powers of two are exact in a double, so these bounds hold for 64-bit types too.
    const double limit = std::ldexp(1.0, L::digits);
    const double low = L::is_signed ? -limit : 0.0;
    if (d < low || d >= limit) return false;
    out = static_cast<I>(d);
    return true;
  }
  return false;
}
}  // namespace detail

namespace detail {
// Reads a number field as its codec does, then refuses a value outside `range`.
template <class M>
void ReadInRange(M& field, const nlohmann::json& value, FieldReadContext& ctx,
                 const FieldRange& range) {
  M read = field;
  const int errorsBefore = ctx.ErrorCount();
  FieldCodec<M>::Read(read, value, ctx);
  if (ctx.ErrorCount() != errorsBefore) return;  // reported already
  const double number = static_cast<double>(read);
  if (number < range.min || number > range.max) {
    ctx.Report(ContentProblem::BadValue,
               "value " + value.dump() + " is out of range (" + DescribeRange(range) + ")",
               "kept the default");
    return;
  }
  field = read;
}
}  // namespace detail

// Decodes a value without a loader (constant callback arguments): true when it read cleanly.
template <class M>
bool DecodeConstant(M& value, const nlohmann::json& json) {
  FieldReadContext scratch;
  M decoded = value;
  FieldCodec<M>::Read(decoded, json, scratch);
  if (scratch.ErrorCount() > 0) return false;
  value = std::move(decoded);
  return true;
}

// Gives a codec its TryDecode in terms of its Read.
template <class M>
struct ValueCodec {
  static bool TryDecode(M& value, const nlohmann::json& json) {
    return DecodeConstant(value, json);
  }
};

template <>
struct FieldCodec<bool> : ValueCodec<bool> {
  static constexpr FieldKind kKind = FieldKind::Bool;
  static void Read(bool& field, const nlohmann::json& value, FieldReadContext& ctx) {
    if (ctx.Expect(value, JsonKind::Bool)) field = value.get<bool>();
  }
  static void Write(const bool& field, nlohmann::json& out, FieldWriteContext&) { out = field; }
};

template <class I>
requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) struct FieldCodec<I> : ValueCodec<I> {
  static constexpr FieldKind kKind = FieldKind::Int;
  static void Read(I& field, const nlohmann::json& value, FieldReadContext& ctx) {
    if (!ctx.Expect(value, JsonKind::Number)) return;
    I read{};
    if (detail::ToInteger(value, read)) {
      field = read;
      return;
    }
    ctx.Report(ContentProblem::BadValue,
               "value " + value.dump() + " is not a whole number from " +
                   std::to_string(std::numeric_limits<I>::min()) + " to " +
                   std::to_string(std::numeric_limits<I>::max()),
               "kept the default");
  }
  static void Write(const I& field, nlohmann::json& out, FieldWriteContext&) { out = field; }
};

template <>
struct FieldCodec<float> : ValueCodec<float> {
  static constexpr FieldKind kKind = FieldKind::Float;
  static void Read(float& field, const nlohmann::json& value, FieldReadContext& ctx);
  static void Write(const float& field, nlohmann::json& out, FieldWriteContext&) {
    out = detail::ShortestDouble(field);
  }
};

template <>
struct FieldCodec<double> : ValueCodec<double> {
  static constexpr FieldKind kKind = FieldKind::Float;
  static void Read(double& field, const nlohmann::json& value, FieldReadContext& ctx);
  static void Write(const double& field, nlohmann::json& out, FieldWriteContext&) { out = field; }
};

template <>
struct FieldCodec<std::string> : ValueCodec<std::string> {
  static constexpr FieldKind kKind = FieldKind::String;
  static void Read(std::string& field, const nlohmann::json& value, FieldReadContext& ctx) {
    if (ctx.Expect(value, JsonKind::String)) field = value.get_ref<const std::string&>();
  }
  static void Write(const std::string& field, nlohmann::json& out, FieldWriteContext&) {
    out = field;
  }
};

template <>
struct FieldCodec<Vector2> : ValueCodec<Vector2> {
  static constexpr FieldKind kKind = FieldKind::Vector2;
  static void Read(Vector2& field, const nlohmann::json& value, FieldReadContext& ctx);
  static void Write(const Vector2& field, nlohmann::json& out, FieldWriteContext& ctx);
};

template <>
struct FieldCodec<Vector3> : ValueCodec<Vector3> {
  static constexpr FieldKind kKind = FieldKind::Vector3;
  static void Read(Vector3& field, const nlohmann::json& value, FieldReadContext& ctx);
  static void Write(const Vector3& field, nlohmann::json& out, FieldWriteContext& ctx);
};

template <>
struct FieldCodec<Vector4> : ValueCodec<Vector4> {
  static constexpr FieldKind kKind = FieldKind::Vector4;
  static void Read(Vector4& field, const nlohmann::json& value, FieldReadContext& ctx);
  static void Write(const Vector4& field, nlohmann::json& out, FieldWriteContext& ctx);
};

// Written as Euler degrees [x, y, z] (Z turned first, then X, then Y, as everywhere in the game).
template <>
struct FieldCodec<Quaternion> : ValueCodec<Quaternion> {
  static constexpr FieldKind kKind = FieldKind::Quaternion;
  static void Read(Quaternion& field, const nlohmann::json& value, FieldReadContext& ctx);
  static void Write(const Quaternion& field, nlohmann::json& out, FieldWriteContext& ctx);
};

// Written as [r, g, b, a].
template <>
struct FieldCodec<Color> : ValueCodec<Color> {
  static constexpr FieldKind kKind = FieldKind::Color;
  static void Read(Color& field, const nlohmann::json& value, FieldReadContext& ctx);
  static void Write(const Color& field, nlohmann::json& out, FieldWriteContext& ctx);
};

template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> : ValueCodec<E> {
  static constexpr FieldKind kKind = FieldKind::Enum;
  using Underlying = std::underlying_type_t<E>;

  static void Read(E& field, const nlohmann::json& value, FieldReadContext& ctx) {
    if constexpr (NamedEnum<E>) {
      if (value.is_string()) {
        const std::string& name = value.get_ref<const std::string&>();
        for (const auto& entry : EnumNames<E>::kNames)
          if (name == entry.name) {
            field = entry.value;
            return;
          }
        ctx.Report(ContentProblem::BadValue,
                   "unknown name '" + name + "' (one of: " + KnownNames() + ")",
                   "kept the default");
        return;
      }
    }
    if (!value.is_number()) {
      ctx.Expect(value, NamedEnum<E> ? JsonKind::String : JsonKind::Number);
      return;
    }
    Underlying number{};
    if (!detail::ToInteger(value, number)) {
      ctx.Report(ContentProblem::BadValue, "value " + value.dump() + " is not a value of this enum",
                 "kept the default");
      return;
    }
    if constexpr (NamedEnum<E>) {
      bool declared = false;
      for (const auto& entry : EnumNames<E>::kNames)
        declared = declared || static_cast<Underlying>(entry.value) == number;
      if (!declared) {
        ctx.Report(ContentProblem::BadValue,
                   "value " + value.dump() + " is not one of: " + KnownNames(), "kept the default");
        return;
      }
    }
    field = static_cast<E>(number);
  }

  static void Write(const E& field, nlohmann::json& out, FieldWriteContext&) {
    if constexpr (NamedEnum<E>) {
      for (const auto& entry : EnumNames<E>::kNames)
        if (entry.value == field) {
          out = entry.name;
          return;
        }
    }
    out = static_cast<Underlying>(field);
  }

 private:
  static std::string KnownNames() {
    std::string names;
    if constexpr (NamedEnum<E>) {
      for (const auto& entry : EnumNames<E>::kNames) {
        if (!names.empty()) names += ", ";
        names += entry.name;
      }
    }
    return names;
  }
};

// Each element starts from a default-constructed value; a bad element keeps it and the rest are
// still read, so parallel lists keep their positions.
template <class M, class A>
requires Loadable<M>
struct FieldCodec<std::vector<M, A>> : ValueCodec<std::vector<M, A>> {
  static constexpr FieldKind kKind = FieldKind::List;
  static void Read(std::vector<M, A>& field, const nlohmann::json& value, FieldReadContext& ctx) {
    if (!ctx.Expect(value, JsonKind::Array)) return;
    // Sized once before any element is read: deferred references point into the elements.
    field.clear();
    field.resize(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
      FieldReadContext::Scope at(ctx, i);
      if constexpr (std::is_same_v<M, bool>) {
        bool element = false;
        FieldCodec<bool>::Read(element, value[i], ctx);
        field[i] = element;
      } else {
        FieldCodec<M>::Read(field[i], value[i], ctx);
      }
    }
  }
  static void Write(const std::vector<M, A>& field, nlohmann::json& out, FieldWriteContext& ctx) {
    out = nlohmann::json::array();
    for (const auto& element : field) {
      nlohmann::json item;
      if constexpr (std::is_same_v<M, bool>) {
        FieldCodec<bool>::Write(static_cast<bool>(element), item, ctx);
      } else {
        FieldCodec<M>::Write(element, item, ctx);
      }
      out.push_back(std::move(item));
    }
  }
};

// A list of the wrong length is reported; the elements that fit are read.
template <class M, std::size_t N>
requires Loadable<M>
struct FieldCodec<std::array<M, N>> : ValueCodec<std::array<M, N>> {
  static constexpr FieldKind kKind = FieldKind::List;
  static void Read(std::array<M, N>& field, const nlohmann::json& value, FieldReadContext& ctx) {
    if (!ctx.Expect(value, JsonKind::Array)) return;
    if (value.size() != N)
      ctx.Report(
          ContentProblem::BadValue,
          "expected " + std::to_string(N) + " elements, found " + std::to_string(value.size()),
          "read the first ones, the rest keep their defaults");
    for (std::size_t i = 0; i < N && i < value.size(); ++i) {
      FieldReadContext::Scope at(ctx, i);
      FieldCodec<M>::Read(field[i], value[i], ctx);
    }
  }
  static void Write(const std::array<M, N>& field, nlohmann::json& out, FieldWriteContext& ctx) {
    out = nlohmann::json::array();
    for (const auto& element : field) {
      nlohmann::json item;
      FieldCodec<M>::Write(element, item, ctx);
      out.push_back(std::move(item));
    }
  }
};

// {"object": "Root/Child#Type"} (or {"asset": "Name"} when T is an asset type); null is empty.
template <class T>
struct FieldCodec<Ref<T>> : ValueCodec<Ref<T>> {
  static constexpr FieldKind kKind = FieldKind::ObjectRef;
  static void Read(Ref<T>& field, const nlohmann::json& value, FieldReadContext& ctx) {
    if (value.is_null()) {
      field = Ref<T>();
      return;
    }
    detail::ReadReference(
        value, ctx, true, true,
        ReferenceRequest{detail::TypeNameOf<T>(), &detail::Fits<T>,
                         [&field](Object& found, FieldReadContext&) { field.SetId(found.Id()); }});
  }
  static void Write(const Ref<T>& field, nlohmann::json& out, FieldWriteContext& ctx) {
    out = ctx.Reference(field.Resolve());
  }
};

// An asset field: {"asset": "Name"}; null is empty. T must derive from SharedAsset.
template <class T>
requires std::is_class_v<T>
struct FieldCodec<T*> : ValueCodec<T*> {
  static constexpr FieldKind kKind = FieldKind::AssetRef;
  static void Read(T*& field, const nlohmann::json& value, FieldReadContext& ctx) {
    if (value.is_null()) {
      field = nullptr;
      return;
    }
    detail::ReadReference(value, ctx, false, true,
                          ReferenceRequest{detail::TypeNameOf<T>(), &detail::Fits<T>,
                                           [&field](Object& found, FieldReadContext&) {
                                             field = dynamic_cast<T*>(&found);
                                           }});
  }
  static void Write(T* const& field, nlohmann::json& out, FieldWriteContext& ctx) {
    out = ctx.Reference(field);
  }
};

// The fields of a record type, built once from its Reflect.
template <class M>
class RecordInfo {
 public:
  struct Field {
    std::string name;
    std::function<void(M&, const nlohmann::json&, FieldReadContext&)> read;
    std::function<void(const M&, nlohmann::json&, FieldWriteContext&)> write;
    std::function<void(M&, const RefRemap&)> remap;
  };

  static const RecordInfo& Get() {
    static const RecordInfo info = [] {
      RecordInfo built;
      RecordBuilder<M> builder(built);
      M::Reflect(builder);
      return built;
    }();
    return info;
  }

  const std::vector<Field>& Fields() const { return fields_; }

  // Keys of the JSON object set the fields of the same name; unknown keys are reported.
  void Read(M& record, const nlohmann::json& value, FieldReadContext& ctx) const {
    if (!ctx.Expect(value, JsonKind::Object)) return;
    for (const auto& item : value.items()) {
      FieldReadContext::Scope at(ctx, item.key());
      const Field* field = Find(item.key());
      if (!field) {
        std::vector<std::string> names;
        for (const Field& f : fields_) names.push_back(f.name);
        ctx.Report(ContentProblem::UnknownField,
                   "unknown field '" + item.key() + "' in " + detail::TypeNameOf<M>() +
                       detail::Suggestion(item.key(), names),
                   "ignored");
        continue;
      }
      if (!field->read) {
        ctx.Report(ContentProblem::NotLoadable,
                   "field '" + item.key() + "' of " + detail::TypeNameOf<M>() +
                       " cannot be set from content",
                   "ignored");
        continue;
      }
      field->read(record, item.value(), ctx);
    }
  }
  void Write(const M& record, nlohmann::json& out, FieldWriteContext& ctx) const {
    out = nlohmann::json::object();
    for (const Field& f : fields_)
      if (f.write) f.write(record, out[f.name], ctx);
  }
  void Remap(M& record, const RefRemap& remap) const {
    for (const Field& f : fields_)
      if (f.remap) f.remap(record, remap);
  }

 private:
  friend class RecordBuilder<M>;
  const Field* Find(std::string_view name) const {
    for (const Field& f : fields_)
      if (f.name == name) return &f;
    return nullptr;
  }
  std::vector<Field> fields_;
};

// What a record's Reflect is called with; mirrors TypeBuilder's Field.
template <class M>
class RecordBuilder {
 public:
  explicit RecordBuilder(RecordInfo<M>& info) : info_(info) {}

  template <class C, class F>
  RecordBuilder& Field(const char* name, F C::*member) {
    static_assert(std::is_base_of_v<C, M> || std::is_same_v<C, M>);
    typename RecordInfo<M>::Field f;
    f.name = name;
    if constexpr (Loadable<F>) {
      f.read = [member](M& record, const nlohmann::json& value, FieldReadContext& ctx) {
        FieldCodec<F>::Read(record.*member, value, ctx);
      };
      f.write = [member](const M& record, nlohmann::json& out, FieldWriteContext& ctx) {
        FieldCodec<F>::Write(record.*member, out, ctx);
      };
    }
    if constexpr (detail::RefTraits<F>::kHasRefs) {
      f.remap = [member](M& record, const RefRemap& remap) {
        detail::RefTraits<F>::Remap(record.*member, remap);
      };
    }
    for (auto& existing : info_.fields_)
      if (existing.name == f.name) {
        existing = std::move(f);
        return *this;
      }
    info_.fields_.push_back(std::move(f));
    return *this;
  }

  // A number field content may only set within `range`.
  template <class C, class F>
  requires(std::is_arithmetic_v<F> &&
           !std::is_same_v<F, bool>) RecordBuilder& Field(const char* name, F C::*member,
                                                          FieldRange range) {
    Field(name, member);
    for (auto& f : info_.fields_)
      if (f.name == name)
        f.read = [member, range](M& record, const nlohmann::json& value, FieldReadContext& ctx) {
          detail::ReadInRange(record.*member, value, ctx, range);
        };
    return *this;
  }

  // Records are values, not callback targets; a shared Reflect may still declare methods.
  template <class... Args>
  RecordBuilder& Method(Args&&...) {
    return *this;
  }

 private:
  RecordInfo<M>& info_;
};

template <class M>
requires Record<M>
struct FieldCodec<M> : ValueCodec<M> {
  static constexpr FieldKind kKind = FieldKind::Record;
  static void Read(M& field, const nlohmann::json& value, FieldReadContext& ctx) {
    RecordInfo<M>::Get().Read(field, value, ctx);
  }
  static void Write(const M& field, nlohmann::json& out, FieldWriteContext& ctx) {
    RecordInfo<M>::Get().Write(field, out, ctx);
  }
};

}  // namespace Engine

// RefTraits, which records use for their refs, lives with TypeBuilder; a file that reads records
// must see it, so every user of the codecs gets it.
#include "engine/data/type_builder.h"
