#pragma once
// TypeOf<T>(): the TypeInfo of T, built on first use from T's static Reflect (if it has one).
// See type_info.h for how a type declares its fields and methods.

#include <array>
#include <cstddef>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/ref.h"
#include "engine/data/field_codec.h"
#include "engine/data/type_info.h"

namespace Engine {

class Component;
class Collider;
struct Collision;

namespace detail {
template <class M>
struct RefTraits {
  static constexpr bool kHasRefs = false;
  static void Remap(M&, const RefRemap&) {}
};
template <class U>
struct RefTraits<Ref<U>> {
  static constexpr bool kHasRefs = true;
  static void Remap(Ref<U>& r, const RefRemap& m) { r.SetId(m.Map(r.Id())); }
};
template <class U, class A>
struct RefTraits<std::vector<U, A>> {
  static constexpr bool kHasRefs = RefTraits<U>::kHasRefs;
  static void Remap(std::vector<U, A>& v, const RefRemap& m) {
    for (auto& e : v) RefTraits<U>::Remap(e, m);
  }
};
template <class U, std::size_t N>
struct RefTraits<std::array<U, N>> {
  static constexpr bool kHasRefs = RefTraits<U>::kHasRefs;
  static void Remap(std::array<U, N>& a, const RefRemap& m) {
    for (auto& e : a) RefTraits<U>::Remap(e, m);
  }
};
// Records (plain structs nested in components) may declare their own refs.
template <class M>
requires requires(M& m, const RefRemap& r) { m.RemapRefs(r); }
struct RefTraits<M> {
  static constexpr bool kHasRefs = true;
  static void Remap(M& m, const RefRemap& r) { m.RemapRefs(r); }
};
// A record without its own RemapRefs has its declared fields walked (field_codec.h).
template <class M>
requires(Record<M> && !requires(M & m, const RefRemap& r) { m.RemapRefs(r); }) struct RefTraits<M> {
  static constexpr bool kHasRefs = true;
  static void Remap(M& m, const RefRemap& r) { RecordInfo<M>::Get().Remap(m, r); }
};

template <class T>
concept HasTypeName = requires {
  T::kTypeName;
};
template <class T>
concept HasContentCheck = requires(const T& t, ContentCheck& check) {
  t.CheckContent(check);
};
template <class T, class B>
concept HasReflect = requires(B& b) {
  T::Reflect(b);
};

// Whether T leaves a contact callback as Component has it. One that T (or a base between) declares,
// even privately, counts as its own.
template <class T>
concept KeepsTriggerEnter = requires {
  requires std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)>;
};
template <class T>
concept KeepsTriggerStay = requires {
  requires std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)>;
};
template <class T>
concept KeepsTriggerExit = requires {
  requires std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)>;
};
template <class T>
concept KeepsCollisionEnter = requires {
  requires std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(const Collision&)>;
};
template <class T>
concept KeepsCollisionStay = requires {
  requires std::is_same_v<decltype(&T::OnCollisionStay), void (Component::*)(const Collision&)>;
};
template <class T>
concept KeepsCollisionExit = requires {
  requires std::is_same_v<decltype(&T::OnCollisionExit), void (Component::*)(const Collision&)>;
};
template <class T>
constexpr uint8_t ContactCallbacksOf() {
  namespace CC = ContactCallbacks;
  uint8_t bits = 0;
  if constexpr (!KeepsTriggerEnter<T>) bits |= CC::kTriggerEnter;
  if constexpr (!KeepsTriggerStay<T>) bits |= CC::kTriggerStay;
  if constexpr (!KeepsTriggerExit<T>) bits |= CC::kTriggerExit;
  if constexpr (!KeepsCollisionEnter<T>) bits |= CC::kCollisionEnter;
  if constexpr (!KeepsCollisionStay<T>) bits |= CC::kCollisionStay;
  if constexpr (!KeepsCollisionExit<T>) bits |= CC::kCollisionExit;
  return bits;
}
}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // Declares a serialised field. C may be a base class of T.
  template <class C, class M>
  TypeBuilder& Field(const char* name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    FieldInfo f;
    f.name = name;
    f.copy = [member](Object& dst, const Object& src) {
      static_cast<T&>(dst).*member = static_cast<const T&>(src).*member;
    };
    if constexpr (detail::RefTraits<M>::kHasRefs) {
      f.remap = [member](Object& obj, const RefRemap& remap) {
        detail::RefTraits<M>::Remap(static_cast<T&>(obj).*member, remap);
      };
    }
    if constexpr (requires { FieldCodec<M>::kKind; }) {
      f.kind = FieldCodec<M>::kKind;
      f.read = [member](Object& obj, const nlohmann::json& value, FieldReadContext& ctx) {
        FieldCodec<M>::Read(static_cast<T&>(obj).*member, value, ctx);
      };
      f.write = [member](const Object& obj, nlohmann::json& out, FieldWriteContext& ctx) {
        FieldCodec<M>::Write(static_cast<const T&>(obj).*member, out, ctx);
      };
    }
    // A redeclared name (a derived type shadowing its base) replaces the earlier entry.
    for (auto& existing : info_.fields)
      if (existing.name == f.name) {
        existing = std::move(f);
        return *this;
      }
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A number field content may only set within `range`.
  template <class C, class M>
  requires(std::is_arithmetic_v<M> &&
           !std::is_same_v<M, bool>) TypeBuilder& Field(const char* name, M C::*member,
                                                        FieldRange range) {
    Field(name, member);
    for (auto& f : info_.fields)
      if (f.name == name)
        f.read = [member, range](Object& obj, const nlohmann::json& value, FieldReadContext& ctx) {
          detail::ReadInRange(static_cast<T&>(obj).*member, value, ctx, range);
        };
    return *this;
  }

  // Declares a method that content can bind a callback to.
  template <class C>
  TypeBuilder& Method(const char* name, void (C::*method)()) {
    static_assert(std::is_base_of_v<C, T>);
    MethodInfo m;
    m.name = name;
    m.argumentCount = 0;
    m.bindConstant = [method](Object& target, const nlohmann::json*) -> std::function<void()> {
      Ref<Object> ref(&target);
      return [ref, method]() {
        if (Object* o = ref.Get()) (static_cast<T*>(o)->*method)();
      };
    };
    m.bindDynamic = [method](Object& target) -> std::function<void(const void*)> {
      Ref<Object> ref(&target);
      return [ref, method](const void*) {
        if (Object* o = ref.Get()) (static_cast<T*>(o)->*method)();
      };
    };
    AddMethod(std::move(m));
    return *this;
  }

  // One-argument method; A must have a FieldCodec so a constant argument can come from JSON.
  template <class C, class A>
  TypeBuilder& Method(const char* name, void (C::*method)(A)) {
    static_assert(std::is_base_of_v<C, T>);
    using Arg = std::remove_cvref_t<A>;
    MethodInfo m;
    m.name = name;
    m.argumentCount = 1;
    m.argumentType = typeid(Arg);
    if constexpr (requires { FieldCodec<Arg>::kKind; }) {
      m.bindConstant = [method](Object& target,
                                const nlohmann::json* argument) -> std::function<void()> {
        Arg value{};
        if (argument && !FieldCodec<Arg>::TryDecode(value, *argument)) return {};
        Ref<Object> ref(&target);
        return [ref, method, value]() {
          if (Object* o = ref.Get()) (static_cast<T*>(o)->*method)(value);
        };
      };
    }
    m.bindDynamic = [method](Object& target) -> std::function<void(const void*)> {
      Ref<Object> ref(&target);
      return [ref, method](const void* arg) {
        Object* o = ref.Get();
        if (o && arg) (static_cast<T*>(o)->*method)(*static_cast<const Arg*>(arg));
      };
    };
    AddMethod(std::move(m));
    return *this;
  }

 private:
  void AddMethod(MethodInfo m) {
    for (auto& existing : info_.methods)
      if (existing.name == m.name) {
        existing = std::move(m);
        return;
      }
    info_.methods.push_back(std::move(m));
  }
  TypeInfo& info_;
};

template <class T>
const TypeInfo& TypeOf() {
  static const TypeInfo info = [] {
    TypeInfo t;
    if constexpr (detail::HasTypeName<T>) {
      t.name = T::kTypeName;
    } else {
      t.name = typeid(T).name();
    }
    t.type = typeid(T);
    t.isComponent = std::is_base_of_v<Component, T>;
    if constexpr (std::is_base_of_v<Component, T>) {
      // A type that does not override Update sees the base's member here.
      t.hasUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
      t.contactCallbacks = detail::ContactCallbacksOf<T>();
    }
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      t.create = []() -> std::unique_ptr<Object> { return std::make_unique<T>(); };
    }
    if constexpr (detail::HasContentCheck<T>) {
      t.checkContent = [](const Object& obj, ContentCheck& check) {
        static_cast<const T&>(obj).CheckContent(check);
      };
    }
    TypeBuilder<T> builder(t);
    if constexpr (detail::HasReflect<T, TypeBuilder<T>>) T::Reflect(builder);
    return t;
  }();
  return info;
}

// Makes TypeOf<T> once for the whole program, in the file that registers T; the files that only
// use T (AddComponent<T>, Assets().Create<T>) see the declaration in type_info.h. Write it at
// namespace scope outside any namespace: TRACER_TYPE_INFO(Game::Player);
#define TRACER_TYPE_INFO(...) template const ::Engine::TypeInfo& ::Engine::TypeOf<__VA_ARGS__>()

// Registers T (and so its name) with the registry the content loader uses.
template <class T>
void RegisterType() {
  TypeRegistry::Get().Add(TypeOf<T>());
}

}  // namespace Engine
