/*
 * Turns a method name on a scene object, component or asset into something that can be called,
 * either from code through To or from JSON through ReadList. Both routes end in Bind, which checks
 * the argument against the method and records the target; for JSON it runs from the callback of
 * the reference request that ReadEntry makes. Invoke keeps a ready call together with the id of
 * the object it was made for, and makes a new one when that id no longer matches the target.
 * RemapRefs relies on this by blanking the id, and WriteList turns bound entries back into JSON.
 */
#include "engine/data/callback_binding.h"

#include "engine/core/scene_object.h"
#include "engine/core/shared_asset.h"
#include "engine/data/field_codec.h"

namespace Engine {
namespace {

// What content can call on a scene object itself (a panel switched on by a button).
const TypeInfo& SceneObjectMethods() {
  // Built on the first call and kept until the program ends, since FindMethod hands out pointers
  // obtained from it.
  static const TypeInfo info = [] {
    TypeInfo t;
    t.name = "SceneObject";
    TypeBuilder<SceneObject> b(t);
    b.Method("SetActive", &SceneObject::SetActive);
    return t;
  }();
  return info;
}

// Gives compact one-line JSON for messages. The replace handler swaps invalid UTF-8 for a
// substitute character, where the default one would throw while a problem is being reported.
std::string Printed(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

// Components and assets bring their own type information, while a scene object uses the fixed
// table above. Another kind of object has no callable methods and gives nullptr, just as an
// unknown name does.
const MethodInfo* CallbackBinding::FindMethod(Object& target, std::string_view method) {
  if (auto* component = dynamic_cast<Component*>(&target))
    return component->Type().FindMethod(method);
  if (auto* asset = dynamic_cast<SharedAsset*>(&target)) return asset->Type().FindMethod(method);
  if (dynamic_cast<SceneObject*>(&target)) return SceneObjectMethods().FindMethod(method);
  return nullptr;
}

CallbackBinding CallbackBinding::To(Object& target, std::string_view method,
                                    const nlohmann::json* argument, std::type_index passed) {
  CallbackBinding b;
  b.method_ = std::string(method);
  // Copied, so the caller's JSON may go away afterwards. A null pointer means that no argument was
  // given, which is not the same as an argument that is JSON null.
  if (argument) b.argument_ = std::make_shared<const nlohmann::json>(*argument);
  Object* found = nullptr;
  if (auto* object = dynamic_cast<SceneObject*>(&target)) {
    // Components are asked before the object, in list order, so a component with its own SetActive
    // is chosen over the object's.
    for (const auto& component : object->Components())
      if (!component->IsDestroyed() && FindMethod(*component, method)) {
        found = component.get();
        break;
      }
    if (!found && FindMethod(*object, method)) found = object;
  } else if (FindMethod(target, method)) {
    found = &target;
  }
  // Without a context Bind reports nothing, so a failure shows only in IsBound() being false.
  if (found) b.Bind(*found, nullptr, passed);
  return b;
}

// Checks method_ and argument_ against the found object and sets target_ and bound_ last, once
// everything fits. When it returns false the binding stays unbound and Invoke skips it.
bool CallbackBinding::Bind(Object& found, FieldReadContext* ctx, std::type_index passed) {
  auto report = [&](ContentProblem problem, std::string message) {
    if (ctx)
      ctx->Report(
          problem, std::move(message),
          problem == ContentProblem::IgnoredValue ? "the argument is ignored" : "entry dropped");
  };
  const MethodInfo* m = FindMethod(found, method_);
  if (!m) return false;
  if (m->argumentCount == 0) {
    // A needless argument does not cost the entry: it is dropped and the method still binds. The
    // call itself is left for the first Invoke to make.
    if (argument_) {
      report(ContentProblem::IgnoredValue, "method '" + method_ + "' takes no argument");
      argument_.reset();
    }
  } else if (argument_) {
    std::function<void()> call;
    // An empty function means that the value could not be converted or that the method has no
    // constant binder; the message below tells the two apart.
    if (m->bindConstant) call = m->bindConstant(found, &*argument_);
    if (!call) {
      report(ContentProblem::BadArgument,
             m->bindConstant
                 ? "argument " + Printed(*argument_) + " does not fit method '" + method_ + "'"
                 : "the argument of method '" + method_ + "' cannot be given in content");
      return false;
    }
    call_ = std::move(call);
    // Marks the call just made as current, so the first Invoke uses it instead of binding again.
    calledTarget_ = found.Id();
  } else if (m->argumentType == passed) {
    passesValue_ = true;
  } else {
    report(
        ContentProblem::BadArgument,
        passed == typeid(void)
            ? "method '" + method_ + "' needs an argument and the entry gives none"
            : "method '" + method_ + "' takes another type of argument than this callback passes");
    return false;
  }
  target_ = &found;
  bound_ = true;
  return true;
}

void CallbackBinding::Invoke(const void* passed) {
  if (!bound_) return;
  Object* target = target_.Resolve();
  if (!target) return;
  // True on the first use of a binding whose call was not made by Bind, and after RemapRefs. The
  // old calls are cleared before the lookup so that none of them can reach the former target, and
  // the id is stored before it so that a method missing there is not searched for again on the
  // next Invoke.
  if (!(calledTarget_ == target_.Id())) {
    call_ = nullptr;
    callWith_ = nullptr;
    calledTarget_ = target_.Id();
    const MethodInfo* m = FindMethod(*target, method_);
    if (!m) return;
    if (passesValue_) {
      if (m->bindDynamic) callWith_ = m->bindDynamic(*target);
    } else if (m->bindConstant) {
      call_ = m->bindConstant(*target, argument_ ? &*argument_ : nullptr);
    }
  }
  if (passesValue_) {
    if (callWith_ && passed) callWith_(passed);
  } else if (call_) {
    call_();
  }
}

void CallbackBinding::RemapRefs(const RefRemap& remap) {
  target_.SetId(remap.Map(target_.Id()));
  // The cached calls were bound to the original object. With the id blank, the next Invoke binds
  // to the new target, using the kept method name and argument.
  calledTarget_ = ObjectId{};
  call_ = nullptr;
  callWith_ = nullptr;
}

void CallbackBinding::ReadList(std::vector<CallbackBinding>& out, const nlohmann::json& value,
                               FieldReadContext& ctx, std::type_index passed) {
  if (!ctx.Expect(value, JsonKind::Array)) return;
  // Sized once: the entries wait for their targets at these addresses.
  out.clear();
  // A bad entry keeps its slot as an unbound binding, so three entries with one bad still make a
  // list of three.
  out.resize(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    FieldReadContext::Scope at(ctx, i);
    out[i].ReadEntry(value[i], ctx, passed);
  }
}

void CallbackBinding::ReadEntry(const nlohmann::json& value, FieldReadContext& ctx,
                                std::type_index passed) {
  if (!ctx.Expect(value, JsonKind::Object)) return;
  const nlohmann::json* target = nullptr;
  const nlohmann::json* method = nullptr;
  const nlohmann::json* argument = nullptr;
  for (const auto& item : value.items()) {
    if (item.key() == "target") {
      target = &item.value();
    } else if (item.key() == "method") {
      method = &item.value();
    } else if (item.key() == "argument") {
      argument = &item.value();
    } else {
      FieldReadContext::Scope at(ctx, item.key());
      ctx.Report(ContentProblem::UnknownKey,
                 "unknown key '" + item.key() +
                     "' in a callback entry (\"target\", \"method\", \"argument\")",
                 "ignored");
    }
  }
  // When both are missing, the message names the method.
  if (!method || !target) {
    ctx.Report(ContentProblem::BadValue,
               std::string("a callback entry needs a \"") + (method ? "target" : "method") + "\"",
               "entry dropped");
    return;
  }
  {
    FieldReadContext::Scope at(ctx, "method");
    if (!ctx.Expect(*method, JsonKind::String)) return;
  }
  method_ = method->get<std::string>();
  if (argument) argument_ = std::make_shared<const nlohmann::json>(*argument);

  std::string objectPath;
  std::string assetName;
  if (target->is_string()) {
    // A bare name is an asset when one has it, otherwise an object path.
    const std::string& name = target->get_ref<const std::string&>();
    if (ctx.Assets() && ctx.Assets()->Find(name)) {
      assetName = name;
    } else {
      objectPath = name;
    }
  } else {
    FieldReadContext::Scope at(ctx, "target");
    if (!ctx.Expect(*target, JsonKind::Object)) return;
    for (const auto& item : target->items()) {
      FieldReadContext::Scope atKey(ctx, item.key());
      if (item.key() != "object" && item.key() != "asset") {
        ctx.Report(ContentProblem::UnknownKey,
                   "unknown key '" + item.key() + "' in a callback target (\"object\", \"asset\")",
                   "ignored");
        continue;
      }
      if (!ctx.Expect(item.value(), JsonKind::String)) return;
      (item.key() == "object" ? objectPath : assetName) = item.value().get<std::string>();
    }
    // Equal means that both are set or neither is. {"object": "A", "asset": "B"} compares false
    // with false and {} compares true with true, so both are dropped.
    if (objectPath.empty() == assetName.empty()) {
      ctx.Report(ContentProblem::BadValue,
                 "a callback target is {\"object\": path} or {\"asset\": name}", "entry dropped");
      return;
    }
  }

  // The test for candidates holds its own copy of the name and needs nothing from this binding,
  // while the callback that binds holds `this`.
  const std::string name = method_;
  ReferenceRequest request{
      "method '" + name + "'",
      [name](Object& candidate) { return FindMethod(candidate, name) != nullptr; },
      [this, passed](Object& found, FieldReadContext& c) { Bind(found, &c, passed); },
      ContentProblem::UnknownMethod};
  if (!assetName.empty())
    ctx.RequestAsset(assetName, std::move(request));
  else
    ctx.RequestObject(objectPath, std::move(request));
}

void CallbackBinding::WriteList(const std::vector<CallbackBinding>& list, nlohmann::json& out,
                                FieldWriteContext& ctx) {
  out = nlohmann::json::array();
  for (const CallbackBinding& b : list) {
    // Unbound entries, and those whose target gives no reference, are left out, so the written
    // list can be shorter than the one in memory.
    if (!b.bound_) continue;
    nlohmann::json target = ctx.Reference(b.Target());
    if (target.is_null()) continue;
    nlohmann::json entry = nlohmann::json::object();
    entry["target"] = std::move(target);
    entry["method"] = b.method_;
    // Bind has already dropped an argument the method does not take, so an ignored one is not
    // written back.
    if (b.argument_) entry["argument"] = *b.argument_;
    out.push_back(std::move(entry));
  }
}

}  // namespace Engine
