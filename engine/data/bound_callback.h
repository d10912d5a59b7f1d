#pragma once
// BoundCallback: reactions wired in content — a list of entries {"target", "method",
// "argument"} invoked in order — plus listeners added by code, invoked after the entries in the
// order they were added. BoundCallback1<T> is the same for a callback that hands a value on:
// entries without a constant argument receive the value, entries with one get the constant.
//
// Content (a field of a component or asset):
//   "onWon": [{"target": {"object": "UI/ResultPanel"}, "method": "SetActive", "argument": true},
//             {"target": {"asset": "LevelLoader"}, "method": "LoadNextLevel"}]
// A target may also be a bare name: an asset of that name if there is one, else an object path.
// An object target's method is looked up on its components in order (the first that has it), then
// on the object itself (SetActive); "Path#Type" picks a component. An entry whose target or method
// is unknown, or whose argument does not fit, is reported and dropped.
//
// Copies (Instantiate) carry the authored entries, with their object targets moved onto the
// copy's own objects, but not the code listeners: those belong to the code that added them.

#include <functional>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/data/callback_binding.h"
#include "engine/data/callback_listeners.h"
#include "engine/data/field_codec_fwd.h"

namespace Engine {

class BoundCallback {
 public:
  BoundCallback() = default;
  BoundCallback(const BoundCallback& other) : bindings_(other.bindings_) {}
  BoundCallback& operator=(const BoundCallback& other) {
    if (this != &other) bindings_ = other.bindings_;
    return *this;
  }
  BoundCallback(BoundCallback&&) noexcept = default;
  BoundCallback& operator=(BoundCallback&&) noexcept = default;

  // Calls every bound entry, then every listener. Entries whose target was destroyed are skipped.
  void Invoke();

  CallbackListenerId AddListener(std::function<void()> listener) {
    return listeners_.Add(std::move(listener));
  }
  void RemoveListener(CallbackListenerId id) { listeners_.Remove(id); }
  void RemoveAllListeners() { listeners_.Clear(); }

  // Adds an entry from code, as content would; false (and nothing added) when `target` has no
  // such method or the argument does not fit.
  bool AddBinding(Object& target, std::string_view method);
  bool AddBinding(Object& target, std::string_view method, const nlohmann::json& argument);
  // Entries that are bound (the authored reactions; "has any target").
  int BindingCount() const;
  int ListenerCount() const { return listeners_.Count(); }
  const std::vector<CallbackBinding>& Bindings() const { return bindings_; }

  void RemapRefs(const RefRemap& remap) {
    for (CallbackBinding& b : bindings_) b.RemapRefs(remap);
  }

 private:
  friend struct FieldCodec<BoundCallback>;
  bool Add(Object& target, std::string_view method, const nlohmann::json* argument);
  std::vector<CallbackBinding> bindings_;
  CallbackListeners<std::function<void()>> listeners_;
};

template <class T>
class BoundCallback1 {
 public:
  BoundCallback1() = default;
  BoundCallback1(const BoundCallback1& other) : bindings_(other.bindings_) {}
  BoundCallback1& operator=(const BoundCallback1& other) {
    if (this != &other) bindings_ = other.bindings_;
    return *this;
  }
  BoundCallback1(BoundCallback1&&) noexcept = default;
  BoundCallback1& operator=(BoundCallback1&&) noexcept = default;

  // Calls every bound entry (with `value` unless it has a constant), then every listener.
  void Invoke(const T& value) {
    for (std::size_t i = 0; i < bindings_.size(); ++i) bindings_[i].Invoke(&value);
    listeners_.Call(value);
  }

  CallbackListenerId AddListener(std::function<void(const T&)> listener) {
    return listeners_.Add(std::move(listener));
  }
  void RemoveListener(CallbackListenerId id) { listeners_.Remove(id); }
  void RemoveAllListeners() { listeners_.Clear(); }

  bool AddBinding(Object& target, std::string_view method) { return Add(target, method, nullptr); }
  bool AddBinding(Object& target, std::string_view method, const nlohmann::json& argument) {
    return Add(target, method, &argument);
  }
  int BindingCount() const {
    int n = 0;
    for (const CallbackBinding& b : bindings_) n += b.IsBound() ? 1 : 0;
    return n;
  }
  int ListenerCount() const { return listeners_.Count(); }
  const std::vector<CallbackBinding>& Bindings() const { return bindings_; }

  void RemapRefs(const RefRemap& remap) {
    for (CallbackBinding& b : bindings_) b.RemapRefs(remap);
  }

 private:
  friend struct FieldCodec<BoundCallback1<T>>;
  bool Add(Object& target, std::string_view method, const nlohmann::json* argument) {
    CallbackBinding b = CallbackBinding::To(target, method, argument, typeid(T));
    if (!b.IsBound()) return false;
    bindings_.push_back(std::move(b));
    return true;
  }
  std::vector<CallbackBinding> bindings_;
  CallbackListeners<std::function<void(const T&)>> listeners_;
};

template <>
struct FieldCodec<BoundCallback> {
  static constexpr FieldKind kKind = FieldKind::Callback;
  static void Read(BoundCallback& field, const nlohmann::json& value, FieldReadContext& ctx) {
    CallbackBinding::ReadList(field.bindings_, value, ctx, typeid(void));
  }
  static void Write(const BoundCallback& field, nlohmann::json& out, FieldWriteContext& ctx) {
    CallbackBinding::WriteList(field.bindings_, out, ctx);
  }
  // A callback is never a constant argument.
  static bool TryDecode(BoundCallback&, const nlohmann::json&) { return false; }
};

template <class T>
struct FieldCodec<BoundCallback1<T>> {
  static constexpr FieldKind kKind = FieldKind::Callback;
  static void Read(BoundCallback1<T>& field, const nlohmann::json& value, FieldReadContext& ctx) {
    CallbackBinding::ReadList(field.bindings_, value, ctx, typeid(T));
  }
  static void Write(const BoundCallback1<T>& field, nlohmann::json& out, FieldWriteContext& ctx) {
    CallbackBinding::WriteList(field.bindings_, out, ctx);
  }
  static bool TryDecode(BoundCallback1<T>&, const nlohmann::json&) { return false; }
};

}  // namespace Engine
