/*
 * Turns live objects and assets into JSON by walking the fields listed in each type's TypeInfo.
 * WriteScene and WriteTree both rest on WriteObject, which writes one object with its transform
 * and components, then calls itself for the children; WriteAsset goes straight to WriteFields. One
 * FieldWriteContext travels through each call's whole walk and gathers problems, so Collect has to
 * run after the writing.
 */
#include "engine/data/scene_writer.h"

#include "engine/core/scene_object.h"
#include "engine/core/shared_asset.h"
#include "engine/core/world.h"
#include "engine/data/field_codec.h"

namespace Engine {
namespace {

// A field whose type has no codec has no write function and is skipped. Indexing creates the key
// as null before the codec fills it, and values equal to their defaults are written too.
nlohmann::json WriteFields(const Object& object, const TypeInfo& type, FieldWriteContext& ctx) {
  nlohmann::json fields = nlohmann::json::object();
  for (const FieldInfo& f : type.fields)
    if (f.write) f.write(object, fields[f.name], ctx);
  return fields;
}

// Keys at their defaults are left out, as an author would.
nlohmann::json WriteObject(const SceneObject& object, FieldWriteContext& ctx) {
  nlohmann::json out = nlohmann::json::object();
  out["name"] = object.Name();
  if (object.Tag() != kUntagged) out["tag"] = object.Tag();
  if (object.Layer() != 0) out["layer"] = object.Layer();
  if (!object.ActiveSelf()) out["active"] = false;

  const Transform& t = object.GetTransform();
  nlohmann::json transform = nlohmann::json::object();
  if (t.LocalPosition() != Vector3(0, 0, 0))
    FieldCodec<Vector3>::Write(t.LocalPosition(), transform["position"], ctx);
  // The quaternion takes w first, so this is no rotation. The comparison is exact: (-1, 0, 0, 0)
  // turns nothing either, yet it would be written.
  if (t.LocalRotation() != Quaternion(1, 0, 0, 0))
    FieldCodec<Quaternion>::Write(t.LocalRotation(), transform["rotation"], ctx);
  if (t.LocalScale() != Vector3(1, 1, 1))
    FieldCodec<Vector3>::Write(t.LocalScale(), transform["scale"], ctx);
  if (!transform.empty()) out["transform"] = std::move(transform);

  nlohmann::json components = nlohmann::json::array();
  for (const auto& c : object.Components()) {
    // The transform can sit among the components but already has its own key, so it is told apart
    // by address.
    if (c.get() == &t || c->IsDestroyed()) continue;
    nlohmann::json component = nlohmann::json::object();
    component["type"] = c->Type().name;
    if (!c->Enabled()) component["enabled"] = false;
    nlohmann::json fields = WriteFields(*c, c->Type(), ctx);
    if (!fields.empty()) component["fields"] = std::move(fields);
    components.push_back(std::move(component));
  }
  if (!components.empty()) out["components"] = std::move(components);

  nlohmann::json children = nlohmann::json::array();
  for (int i = 0; i < t.ChildCount(); ++i)
    if (const Transform* child = t.GetChild(i); child && !child->GetSceneObject().IsDestroyed())
      children.push_back(WriteObject(child->GetSceneObject(), ctx));
  if (!children.empty()) out["children"] = std::move(children);
  return out;
}

// Appends without clearing, so one list can gather the problems of several writes.
void Collect(const FieldWriteContext& ctx, std::vector<std::string>* problems) {
  if (problems) problems->insert(problems->end(), ctx.Problems().begin(), ctx.Problems().end());
}

}  // namespace

nlohmann::json SceneWriter::WriteScene(const World& world, const Scene& scene,
                                       std::vector<std::string>* problems) {
  const std::vector<SceneObject*> roots = world.RootObjects(scene);
  FieldWriteContext ctx(std::vector<const SceneObject*>(roots.begin(), roots.end()));
  nlohmann::json objects = nlohmann::json::array();
  for (const SceneObject* root : roots) objects.push_back(WriteObject(*root, ctx));
  Collect(ctx, problems);
  return nlohmann::json{{"objects", std::move(objects)}};
}

nlohmann::json SceneWriter::WriteTree(const SceneObject& root, std::vector<std::string>* problems) {
  FieldWriteContext ctx({&root});
  nlohmann::json out = WriteObject(root, ctx);
  Collect(ctx, problems);
  return out;
}

nlohmann::json SceneWriter::WriteAsset(const SharedAsset& asset,
                                       std::vector<std::string>* problems) {
  FieldWriteContext ctx;
  nlohmann::json out = nlohmann::json::object();
  out["type"] = asset.Type().name;
  out["name"] = asset.Name();
  // Present even when empty, unlike the fields of a component.
  out["fields"] = WriteFields(asset, asset.Type(), ctx);
  Collect(ctx, problems);
  return out;
}

std::string SceneWriter::ToText(const nlohmann::json& document) {
  // Non-ASCII text stays as UTF-8 instead of being escaped, and invalid bytes become the
  // replacement character where the default handler would throw.
  return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace Engine
