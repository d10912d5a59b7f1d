/*
 * Turns parsed JSON into scene objects. Read enters ReadObject, which builds a plain object itself
 * or hands a value with a "prefab" key to ReadInstance; both go through ReadCommon and come back
 * to ReadObject by way of ReadChildren. A FieldReadContext::Scope is opened for each key or index
 * on the way down, so reports and queued checks carry the right JSON path. The list of fields
 * already set and the queue of checks last as long as the reader, across calls to Read. Checks are
 * only queued while reading; the caller collects them with TakeChecks and runs them through
 * RunCheck afterwards.
 */
#include "engine/data/object_tree_reader.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/content_check.h"
#include "engine/data/field_codec.h"

namespace Engine {
namespace {

// These lists decide what ReportUnknownKeys accepts and also feed its spelling suggestions. A key
// that is read below but not listed here would be applied and still reported as ignored.
const std::vector<std::string> kObjectKeys = {"name",      "tag",        "layer",   "active",
                                              "transform", "components", "children"};
// An instance has "overrides" where a plain object has "components", so "components" next to
// "prefab" is reported as unknown and not read.
const std::vector<std::string> kInstanceKeys = {"prefab", "name",      "tag",       "layer",
                                                "active", "transform", "overrides", "children"};
const std::vector<std::string> kComponentKeys = {"type", "enabled", "fields"};
const std::vector<std::string> kOverrideKeys = {"type", "child", "fields"};
const std::vector<std::string> kTransformKeys = {"position", "rotation", "scale"};

constexpr int kLayerCount = 32;

// The pointer refers into the document, so it is good only while that document lives. A key
// present with the value null gives a non-null pointer, and the caller's type check then deals
// with it.
const nlohmann::json* Member(const nlohmann::json& object, const char* key) {
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// Gathers what a type's check complains of.
class CheckCollector final : public ContentCheck {
 public:
  std::vector<ObjectTreeReader::Complaint> complaints;

 private:
  // The field arrives as a view, so it is copied into a string the complaint owns.
  void Complain(DiagnosticSeverity severity, std::string_view field, std::string message,
                std::string fallback) override {
    complaints.push_back(ObjectTreeReader::Complaint{severity, std::string(field),
                                                     std::move(message), std::move(fallback)});
  }
};

// The first live component of that type on the object.
Component* FirstOfType(const SceneObject& object, std::string_view typeName) {
  // The name must match exactly, so a component of a derived type is not found under its base's
  // name. When an object has two components of one type, only the first can be reached this way.
  for (const auto& c : object.Components())
    if (!c->IsDestroyed() && c->Type().name == typeName) return c.get();
  return nullptr;
}

std::vector<std::string> TypeNames(bool components) {
  std::vector<std::string> names;
  for (const TypeInfo* t : TypeRegistry::Get().All())
    if (t->isComponent == components) names.push_back(t->name);
  return names;
}

}  // namespace

ObjectTreeReader::ObjectTreeReader(World& world, FieldReadContext& ctx, TemplateSource templates)
    : world_(world), ctx_(ctx), templates_(std::move(templates)) {}

SceneObject* ObjectTreeReader::Read(const nlohmann::json& value, Transform* parent, Scene* scene,
                                    std::string_view defaultName) {
  return ReadObject(value, parent, scene, defaultName, 0);
}

void ObjectTreeReader::ReportUnknownKeys(const nlohmann::json& value,
                                         const std::vector<std::string>& known, const char* what) {
  // Opening a scope on the key makes the report point at the key itself rather than at the object
  // around it.
  for (const auto& item : value.items()) {
    if (std::find(known.begin(), known.end(), item.key()) != known.end()) continue;
    FieldReadContext::Scope at(ctx_, item.key());
    ctx_.Report(
        ContentProblem::UnknownKey,
        "unknown key '" + item.key() + "' in " + what + detail::Suggestion(item.key(), known),
        "ignored");
  }
}

SceneObject* ObjectTreeReader::ReadObject(const nlohmann::json& value, Transform* parent,
                                          Scene* scene, std::string_view defaultName, int depth) {
  // The root is at depth 0, so an object at depth 64 is still built and one at 65 is refused
  // before anything is created for it. This also bounds the recursion through ReadChildren.
  if (depth > kMaxDepth) {
    ctx_.Report(ContentProblem::TooDeep,
                "objects are nested more than " + std::to_string(kMaxDepth) + " deep",
                "the deeper objects are left out");
    return nullptr;
  }
  if (!ctx_.Expect(value, JsonKind::Object)) return nullptr;
  // The default name is not passed on: an instance without a "name" keeps the one its copy was
  // given.
  if (value.contains("prefab")) return ReadInstance(value, parent, depth);

  std::string name(defaultName);
  if (const nlohmann::json* n = Member(value, "name")) {
    FieldReadContext::Scope at(ctx_, "name");
    if (ctx_.Expect(*n, JsonKind::String)) name = n->get<std::string>();
  }
  // The object is created before its components and children are read, because they attach to it.
  // The scene counts only for a root; a child is placed by its parent alone.
  SceneObject& object = world_.CreateObject(std::move(name), parent, parent ? nullptr : scene);
  ReadCommon(object, value);
  if (const nlohmann::json* c = Member(value, "components")) {
    FieldReadContext::Scope at(ctx_, "components");
    ReadComponents(object, *c);
  }
  if (const nlohmann::json* c = Member(value, "children")) {
    FieldReadContext::Scope at(ctx_, "children");
    ReadChildren(object, *c, depth);
  }
  ReportUnknownKeys(value, kObjectKeys, "an object");
  return &object;
}

// Copies the template and then edits the copy. The template itself is only read afterwards, to
// pair overridden components with their originals.
SceneObject* ObjectTreeReader::ReadInstance(const nlohmann::json& value, Transform* parent,
                                            int depth) {
  SceneObject* prefab = nullptr;
  {
    FieldReadContext::Scope at(ctx_, "prefab");
    // The dereference relies on ReadObject calling this only when the "prefab" key is there.
    const nlohmann::json& name = *Member(value, "prefab");
    if (!ctx_.Expect(name, JsonKind::String)) return nullptr;
    prefab = templates_ ? templates_(name.get_ref<const std::string&>(), ctx_) : nullptr;
  }
  // Nothing is reported here, since the template source has to say why it returned null.
  if (!prefab) return nullptr;
  SceneObject& copy = world_.Instantiate(*prefab, parent);
  if (const nlohmann::json* n = Member(value, "name")) {
    FieldReadContext::Scope at(ctx_, "name");
    if (ctx_.Expect(*n, JsonKind::String)) copy.SetName(n->get<std::string>());
  }
  // The copy already holds the prefab's values, so a key missing from the instance leaves the
  // prefab's tag, layer, active state or transform in place.
  ReadCommon(copy, value);
  // Overrides are applied before the instance's own children are added, so a "child" path is
  // looked up among the prefab's objects and cannot reach an object listed under "children".
  if (const nlohmann::json* o = Member(value, "overrides")) {
    FieldReadContext::Scope at(ctx_, "overrides");
    ReadOverrides(copy, *prefab, *o);
  }
  if (const nlohmann::json* c = Member(value, "children")) {
    FieldReadContext::Scope at(ctx_, "children");
    ReadChildren(copy, *c, depth);
  }
  ReportUnknownKeys(value, kInstanceKeys, "a prefab instance");
  return &copy;
}

void ObjectTreeReader::ReadCommon(SceneObject& object, const nlohmann::json& value) {
  if (const nlohmann::json* tag = Member(value, "tag")) {
    FieldReadContext::Scope at(ctx_, "tag");
    if (ctx_.Expect(*tag, JsonKind::String)) object.SetTag(tag->get<std::string>());
  }
  if (const nlohmann::json* layer = Member(value, "layer")) {
    FieldReadContext::Scope at(ctx_, "layer");
    int read = object.Layer();
    // The codec returns nothing, so a changed error count is how a failed read shows. The range
    // check is then skipped, which avoids a second report. For example, 40 reads without error but
    // is not below 32, so it is reported as not in 0..31 and the object keeps its layer.
    const int before = ctx_.ErrorCount();
    FieldCodec<int>::Read(read, *layer, ctx_);
    if (ctx_.ErrorCount() == before) {
      if (read >= 0 && read < kLayerCount) {
        object.SetLayer(read);
      } else {
        ctx_.Report(
            ContentProblem::BadValue,
            "layer " + std::to_string(read) + " is not in 0.." + std::to_string(kLayerCount - 1),
            "kept the default");
      }
    }
  }
  if (const nlohmann::json* active = Member(value, "active")) {
    FieldReadContext::Scope at(ctx_, "active");
    // The tree is dormant while it is read, so this wakes nothing yet.
    if (ctx_.Expect(*active, JsonKind::Bool)) object.SetActive(active->get<bool>());
  }
  if (const nlohmann::json* t = Member(value, "transform")) {
    FieldReadContext::Scope at(ctx_, "transform");
    ReadTransform(object.GetTransform(), *t);
  }
}

// Each part starts from the transform's current value, so whatever the codec leaves unset keeps
// what the object or its prefab copy had. Parts that are not given are not written at all.
void ObjectTreeReader::ReadTransform(Transform& transform, const nlohmann::json& value) {
  if (!ctx_.Expect(value, JsonKind::Object)) return;
  if (const nlohmann::json* p = Member(value, "position")) {
    FieldReadContext::Scope at(ctx_, "position");
    Vector3 position = transform.LocalPosition();
    FieldCodec<Vector3>::Read(position, *p, ctx_);
    transform.SetLocalPosition(position);
  }
  if (const nlohmann::json* r = Member(value, "rotation")) {
    FieldReadContext::Scope at(ctx_, "rotation");
    Quaternion rotation = transform.LocalRotation();
    FieldCodec<Quaternion>::Read(rotation, *r, ctx_);
    transform.SetLocalRotation(rotation);
  }
  if (const nlohmann::json* s = Member(value, "scale")) {
    FieldReadContext::Scope at(ctx_, "scale");
    Vector3 scale = transform.LocalScale();
    FieldCodec<Vector3>::Read(scale, *s, ctx_);
    transform.SetLocalScale(scale);
  }
  ReportUnknownKeys(value, kTransformKeys, "a transform");
}

void ObjectTreeReader::ReadComponents(SceneObject& object, const nlohmann::json& value) {
  if (!ctx_.Expect(value, JsonKind::Array)) return;
  for (std::size_t i = 0; i < value.size(); ++i) {
    FieldReadContext::Scope at(ctx_, i);
    ReadComponent(object, value[i]);
  }
}

// The entry's type is settled before AddComponent is called, so a refused entry leaves nothing
// behind on the object.
void ObjectTreeReader::ReadComponent(SceneObject& object, const nlohmann::json& value) {
  if (!ctx_.Expect(value, JsonKind::Object)) return;
  const nlohmann::json* typeName = Member(value, "type");
  if (!typeName) {
    ctx_.Report(ContentProblem::BadValue, "a component needs a \"type\"", "component left out");
    return;
  }
  const TypeInfo* type = nullptr;
  {
    FieldReadContext::Scope at(ctx_, "type");
    if (!ctx_.Expect(*typeName, JsonKind::String)) return;
    const std::string& name = typeName->get_ref<const std::string&>();
    type = TypeRegistry::Get().Find(name);
    if (!type) {
      ctx_.Report(
          ContentProblem::UnknownType,
          "unknown component type '" + name + "'" + detail::Suggestion(name, TypeNames(true)),
          "component left out");
      return;
    }
    if (!type->isComponent) {
      ctx_.Report(ContentProblem::TypeMismatch, "'" + name + "' is an asset type, not a component",
                  "component left out");
      return;
    }
    // A Transform is registered as a component type too, so it would pass the checks above and has
    // to be turned away by itself.
    if (type->type == typeid(Transform)) {
      ctx_.Report(ContentProblem::NotLoadable,
                  "every object has its Transform already; set it with \"transform\"",
                  "component left out");
      return;
    }
  }
  Component* component = object.AddComponent(*type);
  if (!component) {
    // The earlier "type" scope has closed by now, so it is opened again to make the report point
    // at the type name.
    FieldReadContext::Scope at(ctx_, "type");
    ctx_.Report(ContentProblem::NotLoadable,
                "component type '" + type->name + "' cannot be created (abstract?)",
                "component left out");
    return;
  }
  if (const nlohmann::json* enabled = Member(value, "enabled")) {
    FieldReadContext::Scope at(ctx_, "enabled");
    if (ctx_.Expect(*enabled, JsonKind::Bool)) component->SetEnabled(enabled->get<bool>());
  }
  if (const nlohmann::json* fields = Member(value, "fields")) {
    FieldReadContext::Scope at(ctx_, "fields");
    ReadFields(*component, *type, *fields, ctx_, &seen_);
  }
  ReportUnknownKeys(value, kComponentKeys, "a component");
  // This runs after the "fields" scope has closed, so the recorded path is that of the component's
  // entry, such as "/children/0/components/1". There is no prefab original to compare with.
  AddCheck(*component, nullptr);
}

// Queues the check instead of running it, since object references in the fields may still be
// waiting for their targets. Types without a check are never queued.
void ObjectTreeReader::AddCheck(Component& component, Component* original) {
  if (!component.Type().checkContent) return;
  // Two overrides of one component check it once, where it was first set.
  for (const PendingCheck& pending : checks_)
    if (pending.component.Get() == &component) return;
  // The path is stored now because the context's path moves on with the reading.
  checks_.push_back(
      PendingCheck{Ref<Component>(&component), ctx_.Path(), Ref<Component>(original)});
}

std::vector<ObjectTreeReader::PendingCheck> ObjectTreeReader::TakeChecks() {
  // The swap empties the queue, so a second call returns only the checks queued since the first.
  std::vector<PendingCheck> taken;
  taken.swap(checks_);
  return taken;
}

// The result includes complaints that were held back as known, so the list from checking a
// prefab's component can be passed as `known` when an instance's copy is checked.
std::vector<ObjectTreeReader::Complaint> ObjectTreeReader::RunCheck(
    const Object& target, const TypeInfo& type, const std::vector<Complaint>& known,
    const std::string& file, const std::string& path, ContentDiagnostics& diagnostics) {
  if (!type.checkContent) return {};
  CheckCollector found;
  type.checkContent(target, found);
  for (const Complaint& c : found.complaints) {
    // Equality covers severity, field and message but not the fallback. If an override changes a
    // value that the message quotes, the complaint differs and is reported again.
    if (std::find(known.begin(), known.end(), c) != known.end()) continue;
    ContentDiagnostic d;
    d.severity = c.severity;
    d.problem = ContentProblem::TypeCheck;
    d.file = file;
    // A path of "/components/1" and a field "speed" give "/components/1/fields/speed"; a complaint
    // without a field points at the component or asset itself.
    d.jsonPath = c.field.empty() ? path : path + "/fields/" + c.field;
    d.message = type.name + ": " + c.message;
    d.fallback = c.fallback;
    diagnostics.Add(std::move(d));
  }
  // The list is a member of a local, which a plain return would copy, so the move is spelled out.
  return std::move(found.complaints);
}

void ObjectTreeReader::ReadOverrides(SceneObject& root, const SceneObject& prefab,
                                     const nlohmann::json& value) {
  if (!ctx_.Expect(value, JsonKind::Array)) return;
  for (std::size_t i = 0; i < value.size(); ++i) {
    FieldReadContext::Scope at(ctx_, i);
    const nlohmann::json& entry = value[i];
    if (!ctx_.Expect(entry, JsonKind::Object)) continue;
    // Done before the target is looked up, so stray keys are reported even when the override is
    // then left out.
    ReportUnknownKeys(entry, kOverrideKeys, "a prefab override");
    // Without a "child", the override applies to the instance's root, and its original is the
    // prefab's root.
    SceneObject* target = &root;
    const SceneObject* original = &prefab;
    if (const nlohmann::json* child = Member(entry, "child")) {
      FieldReadContext::Scope atChild(ctx_, "child");
      if (!ctx_.Expect(*child, JsonKind::String)) continue;
      const std::string& childPath = child->get_ref<const std::string&>();
      Transform* found = root.GetTransform().Find(childPath);
      if (!found) {
        ctx_.Report(ContentProblem::MissingObject,
                    "the instance has no child '" + child->get<std::string>() + "'",
                    "override left out");
        continue;
      }
      target = &found->GetSceneObject();
      // The same path is followed in the template to find the counterpart. If it is not there, the
      // original stays null and no complaint can be matched against the prefab's.
      const Transform* inPrefab = prefab.GetTransform().Find(childPath);
      original = inPrefab ? &inPrefab->GetSceneObject() : nullptr;
    }
    const nlohmann::json* typeName = Member(entry, "type");
    if (!typeName) {
      ctx_.Report(ContentProblem::BadValue,
                  "an override needs the \"type\" of the component it sets", "override left out");
      continue;
    }
    Component* component = nullptr;
    {
      FieldReadContext::Scope atType(ctx_, "type");
      if (!ctx_.Expect(*typeName, JsonKind::String)) continue;
      const std::string& name = typeName->get_ref<const std::string&>();
      component = FirstOfType(*target, name);
      if (!component) {
        ctx_.Report(
            ContentProblem::MissingObject,
            "object '" + target->Name() + "' of the instance has no component '" + name + "'",
            "override left out");
        continue;
      }
    }
    if (const nlohmann::json* fields = Member(entry, "fields")) {
      FieldReadContext::Scope atFields(ctx_, "fields");
      // Because the seen list is shared, two overrides of one component may set different fields
      // but not the same one. If the first sets "speed" and the second "speed" and "damage", only
      // "damage" is taken from the second.
      ReadFields(*component, component->Type(), *fields, ctx_, &seen_);
    }
    // Both sides use the first live component of the type, so the copy's first is paired with the
    // prefab's first.
    AddCheck(*component, original ? FirstOfType(*original, component->Type().name) : nullptr);
  }
}

void ObjectTreeReader::ReadChildren(SceneObject& object, const nlohmann::json& value, int depth) {
  if (!ctx_.Expect(value, JsonKind::Array)) return;
  for (std::size_t i = 0; i < value.size(); ++i) {
    FieldReadContext::Scope at(ctx_, i);
    // The result is not needed: a child that cannot be built has been reported, and its siblings
    // are still read.
    ReadObject(value[i], &object.GetTransform(), nullptr, "Object", depth + 1);
  }
}

// Every problem concerns one field only and the loop goes on to the next. With a null `seen`, a
// field may be set again by a later call.
void ObjectTreeReader::ReadFields(Object& target, const TypeInfo& type,
                                  const nlohmann::json& fields, FieldReadContext& ctx,
                                  std::vector<std::pair<const Object*, std::string>>* seen) {
  if (!ctx.Expect(fields, JsonKind::Object)) return;
  for (const auto& item : fields.items()) {
    const std::string& key = item.key();
    FieldReadContext::Scope at(ctx, key);
    const FieldInfo* field = type.FindField(key);
    if (!field) {
      std::vector<std::string> names;
      for (const FieldInfo& f : type.fields) names.push_back(f.name);
      ctx.Report(ContentProblem::UnknownField,
                 "unknown field '" + key + "' on " + type.name + detail::Suggestion(key, names),
                 "ignored");
      continue;
    }
    // A field can be registered without a reader; calling it would fail, so it is refused here.
    if (!field->read) {
      ctx.Report(ContentProblem::NotLoadable,
                 "field '" + key + "' of " + type.name + " cannot be set from content", "ignored");
      continue;
    }
    if (seen) {
      const std::pair<const Object*, std::string> id{&target, key};
      if (std::find(seen->begin(), seen->end(), id) != seen->end()) {
        ctx.Report(ContentProblem::SetTwice,
                   "field '" + key + "' of " + type.name + " is set twice in this file",
                   "the later value is ignored");
        continue;
      }
      // Recorded before the value is read, so even a value that fails to decode claims the field,
      // and a later one is still refused.
      seen->push_back(id);
    }
    field->read(target, item.value(), ctx);
  }
}

}  // namespace Engine
