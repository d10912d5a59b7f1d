/*
 * Tracks where a codec stands in a content file and turns the references it meets into bound
 * targets. Push and Pop keep a stack of JSON path tokens, which Report turns into the location of
 * each problem. Asset references are looked up and bound on the spot, while object references are
 * queued with a copy of their path. ResolveObjectReferences must therefore be called once the
 * file's objects exist, or those fields stay empty. Failures are reported and reading goes on;
 * none of them throws here.
 */
#include "engine/data/field_read_context.h"

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/shared_asset.h"
#include "engine/data/field_codec.h"
#include "engine/data/json_text.h"
#include "engine/data/prefab_library.h"

namespace Engine {
namespace {

const char* KindWord(JsonKind kind) {
  switch (kind) {
    case JsonKind::Object:
      return "an object";
    case JsonKind::Array:
      return "an array";
    case JsonKind::String:
      return "a string";
    case JsonKind::Number:
      return "a number";
    case JsonKind::Bool:
      return "true or false";
  }
  return "a value";
}

// Number takes integers and floats alike: 1 and 1.5 both pass, so a codec that needs a whole
// number has to check that itself.
bool IsKind(const nlohmann::json& value, JsonKind kind) {
  switch (kind) {
    case JsonKind::Object:
      return value.is_object();
    case JsonKind::Array:
      return value.is_array();
    case JsonKind::String:
      return value.is_string();
    case JsonKind::Number:
      return value.is_number();
    case JsonKind::Bool:
      return value.is_boolean();
  }
  return false;
}

}  // namespace

// The last return is reached by values that are none of the six ordinary kinds, such as binary or
// discarded ones.
const char* DescribeJsonKind(const nlohmann::json& value) {
  if (value.is_null()) return "null";
  if (value.is_boolean()) return "a boolean";
  if (value.is_number()) return "a number";
  if (value.is_string()) return "a string";
  if (value.is_array()) return "an array";
  if (value.is_object()) return "an object";
  return "an unreadable value";
}

FieldReadContext::FieldReadContext() : FieldReadContext(std::string(), Links{}) {}

// Without a sink, links_.diagnostics points at this object's own_, so Report never has to test for
// null. A copied context would keep pointing into the original.
FieldReadContext::FieldReadContext(std::string file, Links links)
    : file_(std::move(file)), links_(links) {
  own_.SetLogging(false);
  if (!links_.diagnostics) links_.diagnostics = &own_;
}

FieldReadContext::~FieldReadContext() = default;

// Tokens are stored as written and escaped only here: the stack "items", "2", "a/b" gives
// "/items/2/a~1b". An empty stack gives "".
std::string FieldReadContext::Path() const {
  std::string out;
  for (const std::string& token : path_) {
    out += '/';
    AppendJsonPointerToken(out, token);
  }
  return out;
}

void FieldReadContext::Push(std::string_view key) { path_.emplace_back(key); }
void FieldReadContext::Push(std::size_t index) { path_.push_back(std::to_string(index)); }
void FieldReadContext::Pop() {
  if (!path_.empty()) path_.pop_back();
}

void FieldReadContext::Report(ContentProblem problem, std::string message, std::string fallback) {
  Report(DefaultSeverity(problem), problem, std::move(message), std::move(fallback));
}

void FieldReadContext::Report(DiagnosticSeverity severity, ContentProblem problem,
                              std::string message, std::string fallback) {
  // Only errors are counted. A codec can compare ErrorCount() before and after a nested read to
  // learn whether it failed, and a warning does not change the answer.
  if (severity == DiagnosticSeverity::Error) ++errors_;
  ContentDiagnostic d;
  d.severity = severity;
  d.problem = problem;
  d.file = file_;
  d.jsonPath = Path();
  d.message = std::move(message);
  d.fallback = std::move(fallback);
  links_.diagnostics->Add(std::move(d));
}

bool FieldReadContext::Expect(const nlohmann::json& value, JsonKind kind) {
  if (IsKind(value, kind)) return true;
  Report(ContentProblem::WrongJsonType,
         std::string("expected ") + KindWord(kind) + ", found " + DescribeJsonKind(value),
         "kept the default");
  return false;
}

void FieldReadContext::RequestAsset(std::string_view name, ReferenceRequest request) {
  if (!links_.assets) {
    Report(ContentProblem::NotLoadable,
           "asset '" + std::string(name) + "' cannot be referred to here",
           "the reference stays empty");
    return;
  }
  SharedAsset* asset = links_.assets->Find(name);
  if (!asset) {
    std::vector<std::string> names;
    for (const auto& a : links_.assets->All()) names.push_back(a->Name());
    Report(ContentProblem::MissingAsset,
           "missing asset '" + std::string(name) + "'" + detail::Suggestion(name, names),
           "the reference stays empty");
    return;
  }
  // The asset exists but may be unsuitable. The wording follows request.mismatch: a TypeMismatch
  // reads "is not a ...", other problems read "has no ...", which suits a missing method.
  if (!request.fits(*asset)) {
    const std::string thing = "asset '" + std::string(name) + "' (" + asset->Type().name + ")";
    Report(request.mismatch,
           request.mismatch == ContentProblem::TypeMismatch ? thing + " is not a " + request.wanted
                                                            : thing + " has no " + request.wanted,
           "the reference stays empty");
    return;
  }
  request.bind(*asset, *this);
}

void FieldReadContext::RequestObject(std::string path, ReferenceRequest request) {
  if (!links_.objectReferences) {
    Report(
        ContentProblem::NotLoadable,
        "object '" + path + "' cannot be referred to here, only objects of a scene or prefab can",
        "the reference stays empty");
    return;
  }
  // path_ is copied because reading moves on before the reference is resolved, and later problems
  // must still name this place.
  pending_.push_back(PendingObject{std::move(path), path_, std::move(request)});
}

std::shared_ptr<const PrefabSlot> FieldReadContext::RequestPrefab(std::string_view name) {
  if (!links_.prefabs) {
    Report(ContentProblem::NotLoadable,
           "prefab '" + std::string(name) + "' cannot be referred to here",
           "the reference stays empty");
    return nullptr;
  }
  return links_.prefabs->Request(name, *this);
}

void FieldReadContext::ResolveObjectReferences(std::span<SceneObject* const> roots) {
  // The queue is emptied before the walk, so a request made by a bind callback lands in pending_
  // for the next call instead of growing the vector being iterated.
  std::vector<PendingObject> pending;
  pending.swap(pending_);
  // Each reference borrows path_ while it is resolved; the caller's position is put back
  // afterwards so that its later Pop calls still match.
  std::vector<std::string> saved = path_;
  for (PendingObject& p : pending) {
    path_ = p.at;
    Resolve(p, roots);
  }
  path_ = std::move(saved);
}

void FieldReadContext::Resolve(PendingObject& p, std::span<SceneObject* const> roots) {
  // The views below point into p.path, which must stay unchanged until the end. "Player/Root#Gun"
  // splits into objectPath "Player/Root", typeName "Gun", rootName "Player" and below "Root". With
  // no '#' or '/', substr up to npos takes the whole text.
  const std::string_view full = p.path;
  const std::size_t hash = full.rfind('#');
  const std::string_view objectPath = full.substr(0, hash);
  const std::string_view typeName =
      hash == std::string_view::npos ? std::string_view() : full.substr(hash + 1);
  if (objectPath.empty()) {
    Report(ContentProblem::BadValue, "an object path must start with a root object's name",
           "the reference stays empty");
    return;
  }
  const std::size_t slash = objectPath.find('/');
  const std::string_view rootName = objectPath.substr(0, slash);
  const std::string_view below =
      slash == std::string_view::npos ? std::string_view() : objectPath.substr(slash + 1);

  SceneObject* found = nullptr;
  for (SceneObject* root : roots) {
    if (!root || root->IsDestroyed() || root->Name() != rootName) continue;
    if (below.empty()) {
      found = root;
      break;
    }
    // Sibling roots may share a name; the first one that has the rest of the path wins.
    if (Transform* t = root->GetTransform().Find(below)) {
      found = &t->GetSceneObject();
      break;
    }
  }
  if (!found) {
    std::vector<std::string> names;
    for (SceneObject* root : roots)
      if (root) names.push_back(root->Name());
    // A similar name is suggested only for a bare root name. With a longer path the root may well
    // exist and a lower part be missing.
    Report(ContentProblem::MissingObject,
           "missing object '" + p.path + "'" +
               (below.empty() ? detail::Suggestion(rootName, names) : ""),
           "the reference stays empty");
    return;
  }
  // Components are tried in order and the first live one that fits wins. With a "#Type", others
  // are skipped by registered name before fits is asked.
  for (const auto& component : found->Components()) {
    if (component->IsDestroyed()) continue;
    if (!typeName.empty() && component->Type().name != typeName) continue;
    if (p.request.fits(*component)) {
      p.request.bind(*component, *this);
      return;
    }
  }
  // The object itself is a candidate only without "#Type", and only after its components, so a
  // component that fits takes precedence.
  if (typeName.empty() && p.request.fits(*found)) {
    p.request.bind(*found, *this);
    return;
  }
  Report(p.request.mismatch, "object '" + p.path + "' has no " + p.request.wanted,
         "the reference stays empty");
}

}  // namespace Engine
