#pragma once
// FieldReadContext: what a field codec knows while it reads one content file — the file, the
// JSON path of the value in hand, where problems go, and how references are found.
//
// References are resolved as follows:
//   {"asset": "Name"}    at once, by name in the World's AssetDatabase (the content loader
//                        creates every asset before it reads any field, so order never matters)
//   {"object": "Path"}   after the whole object tree of the file exists (ResolveObjectReferences)
//   {"prefab": "Name"}   through the PrefabLibrary: a slot that is filled when that prefab is built
// An object path is the name of a root object of the file followed by child names, separated by
// "/", optionally ending in "#Type" to pick the component of that registered type:
// "Player/Root", "Player/Root#Gun". Without "#Type" the first component that fits the field is
// taken, then the object itself.

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/data/content_diagnostic.h"
#include "engine/data/content_diagnostics.h"

namespace Engine {

class Object;
class SceneObject;
class AssetDatabase;
class PrefabLibrary;
struct PrefabSlot;
class FieldReadContext;

// The JSON kinds a reader can ask for.
enum class JsonKind { Object, Array, String, Number, Bool };

// What a reference needs from the thing it names.
struct ReferenceRequest {
  // Completes "object 'Player' has no <wanted>": "Rigidbody", "method 'Jump'".
  std::string wanted;
  // Whether a candidate (a component, the object itself, an asset) fits the reference.
  std::function<bool(Object& candidate)> fits;
  // Receives the first candidate that fits. The context is positioned at the reference, so
  // problems found now are reported where the reference was written.
  std::function<void(Object& found, FieldReadContext& ctx)> bind;
  // Reported when the target exists but nothing on it fits.
  ContentProblem mismatch = ContentProblem::TypeMismatch;
};

class FieldReadContext {
 public:
  // Where a loader's context sends problems and finds references. A null member refuses that
  // kind of reference (a constant callback argument may not name an asset, an asset file may
  // not name scene objects).
  struct Links {
    ContentDiagnostics* diagnostics = nullptr;  // null: kept in the context only, never logged
    const AssetDatabase* assets = nullptr;
    PrefabLibrary* prefabs = nullptr;
    bool objectReferences = false;
  };

  // A detached context: problems stay inside it and no reference resolves.
  FieldReadContext();
  FieldReadContext(std::string file, Links links);
  ~FieldReadContext();
  FieldReadContext(const FieldReadContext&) = delete;
  FieldReadContext& operator=(const FieldReadContext&) = delete;

  const std::string& File() const { return file_; }
  // JSON pointer of the value being read ("" for the file's root value).
  std::string Path() const;
  void Push(std::string_view key);
  void Push(std::size_t index);
  void Pop();

  // Pushes on construction and pops on destruction.
  class Scope {
   public:
    Scope(FieldReadContext& ctx, std::string_view key) : ctx_(ctx) { ctx_.Push(key); }
    Scope(FieldReadContext& ctx, std::size_t index) : ctx_(ctx) { ctx_.Push(index); }
    ~Scope() { ctx_.Pop(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    FieldReadContext& ctx_;
  };

  // Records a problem at the current path, with the problem's usual severity.
  void Report(ContentProblem problem, std::string message, std::string fallback);
  void Report(DiagnosticSeverity severity, ContentProblem problem, std::string message,
              std::string fallback);
  // Errors reported through this context so far.
  int ErrorCount() const { return errors_; }

  // True when `value` is of `kind`; otherwise reports a wrong JSON type that keeps the default.
  bool Expect(const nlohmann::json& value, JsonKind kind);

  // Finds the asset at once; reports a missing asset or a type mismatch.
  void RequestAsset(std::string_view name, ReferenceRequest request);
  // Remembers the reference until ResolveObjectReferences.
  void RequestObject(std::string path, ReferenceRequest request);
  // The slot of a prefab; null (and reported) when there is no such prefab.
  std::shared_ptr<const PrefabSlot> RequestPrefab(std::string_view name);
  // The assets of the World being loaded, or null for a detached context.
  const AssetDatabase* Assets() const { return links_.assets; }

  // Resolves every object reference asked for so far against the file's root objects, then
  // forgets them. The fields those requests point at must still be where they were when read.
  void ResolveObjectReferences(std::span<SceneObject* const> roots);
  std::size_t PendingObjectReferences() const { return pending_.size(); }

 private:
  struct PendingObject {
    std::string path;
    std::vector<std::string> at;  // JSON path where the reference was written
    ReferenceRequest request;
  };
  void Resolve(PendingObject& pending, std::span<SceneObject* const> roots);

  std::string file_;
  Links links_;
  ContentDiagnostics own_;
  std::vector<std::string> path_;
  std::vector<PendingObject> pending_;
  int errors_ = 0;
};

// The JSON kind of a value in words ("a string", "an array"), for messages.
const char* DescribeJsonKind(const nlohmann::json& value);

}  // namespace Engine
