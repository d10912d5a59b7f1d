#pragma once
// CallbackBinding: one authored entry of a BoundCallback — a target (a scene object, one of its
// components, or an asset), the name of a method registered on the target's type, and an optional
// constant argument.
//
// The call itself is bound on first use and again whenever the target changed, so a copy made by
// Instantiate (whose targets were remapped onto the copy's own objects) calls into the copy.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/ref.h"
#include "engine/data/type_info.h"

namespace Engine {

class FieldReadContext;
class FieldWriteContext;

class CallbackBinding {
 public:
  CallbackBinding() = default;

  // A binding made in code. `target` is an asset, a component, or a scene object (then the first
  // of its components that has the method, else the object's own SetActive). `passed` is the
  // type of the runtime value the owning callback hands over (void for none). Unbound when no
  // such method exists there or the argument does not fit.
  static CallbackBinding To(Object& target, std::string_view method, const nlohmann::json* argument,
                            std::type_index passed);

  // The method of the thing a binding targets, or nullptr: a component's or asset's registered
  // methods, or SetActive(bool) for a scene object.
  static const MethodInfo* FindMethod(Object& target, std::string_view method);

  // True when the target and method were found and the argument fits (the target may since
  // have been destroyed; then Invoke does nothing).
  bool IsBound() const { return bound_; }
  Object* Target() const { return target_.Resolve(); }
  const std::string& Method() const { return method_; }
  const nlohmann::json* Argument() const { return argument_.get(); }

  // Calls the method: with the constant argument if there is one, else with `passed` (the value
  // of the owning callback, whose type was checked when binding), else with nothing.
  void Invoke(const void* passed);

  // Moves the target onto the copy's object (Instantiate).
  void RemapRefs(const RefRemap& remap);

  // Reads a JSON array of {"target", "method", "argument"} entries into `out`. Entries whose
  // target or method is unknown are reported and stay unbound (Invoke skips them).
  static void ReadList(std::vector<CallbackBinding>& out, const nlohmann::json& value,
                       FieldReadContext& ctx, std::type_index passed);
  // Writes the bound entries back.
  static void WriteList(const std::vector<CallbackBinding>& list, nlohmann::json& out,
                        FieldWriteContext& ctx);

 private:
  void ReadEntry(const nlohmann::json& value, FieldReadContext& ctx, std::type_index passed);
  bool Bind(Object& found, FieldReadContext* ctx, std::type_index passed);

  Ref<Object> target_;
  std::string method_;
  std::shared_ptr<const nlohmann::json> argument_;  // never changed, so copies share it
  bool bound_ = false;
  bool passesValue_ = false;  // the method takes the owning callback's runtime value
  ObjectId calledTarget_;     // the target the cached call was made for
  std::function<void()> call_;
  std::function<void(const void*)> callWith_;
};

}  // namespace Engine
