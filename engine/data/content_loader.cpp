/*
 * Loads a content folder of JSON files into a World: assets, prefabs, the build list and, on
 * demand, scenes. The public class passes its work to a shared State, which the scene source
 * installed in the World also holds. Assets are first created by name without their fields, then
 * prefabs are built, and then asset fields are read, so that content can refer to things from
 * other files. Load notifications and content checks follow once those values are in place. Faults
 * go to the diagnostics, and loading carries on without the file, entry or value concerned.
 */
#include "engine/data/content_loader.h"

#include <algorithm>
#include <map>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/shared_asset.h"
#include "engine/core/world.h"
#include "engine/data/field_codec.h"
#include "engine/data/json_text.h"
#include "engine/data/object_tree_reader.h"
#include "engine/data/prefab_library.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

// Keys that say what a thing is or which thing it names: given twice, the file most likely
// means two different things, so the last one winning is no harmless repeat.
bool IdentityKey(std::string_view key) {
  for (std::string_view k : {"type", "name", "prefab", "asset", "object"})
    if (key == k) return true;
  return false;
}

}  // namespace

// Holds what loading needs from one step to the next. The World is held by reference, so it must
// still exist whenever a method here uses it.
class ContentLoader::State {
 public:
  State(World& world, fs::path dir) : world_(world), dir_(std::move(dir)) {}

  void CreateAssets();
  void ReadAssetFields();
  void NotifyLoaded();
  void LoadPrefabs();
  void CheckPrefabs();
  bool LoadBuildList();
  void ReadIgnoredLayerPairs(const nlohmann::json& document, FieldReadContext& ctx);
  bool BuildSceneFile(std::string_view sceneName, Scene& scene, Transform* parent);
  bool BuildSceneText(std::string_view fileName, std::string_view text, Scene& scene,
                      Transform* parent);

  World& GetWorld() { return world_; }
  ContentDiagnostics& Diagnostics() { return diagnostics_; }
  PrefabLibrary& Prefabs() { return prefabs_; }
  const fs::path& Dir() const { return dir_; }

 private:
  // An asset that exists but still has its default values. Its fields wait here because they may
  // name an asset from a file that is read later.
  struct AssetToRead {
    SharedAsset* asset;
    nlohmann::json fields;
    std::string file;
  };
  // Parsed turns into Building, then into Built or Failed; a file that cannot be read starts as
  // Failed. Being asked for a prefab that is still Building means it contains itself.
  enum class PrefabState { Parsed, Building, Built, Failed };
  // The file name travels with the check, since the reading context that knew it is gone when
  // CheckPrefabs runs.
  struct PrefabCheck {
    ObjectTreeReader::PendingCheck check;
    std::string file;
  };
  struct AssetToCheck {
    SharedAsset* asset;
    std::string file;
  };
  // Stays in the list after building, so that a later instance of a failed prefab can be told
  // apart from an unknown name.
  struct PrefabSource {
    std::string name;
    std::string file;
    nlohmann::json document;
    PrefabState state = PrefabState::Parsed;
  };

  std::string Display(const fs::path& file) const;
  std::vector<fs::path> JsonFilesUnder(const fs::path& dir) const;
  void ReportFile(const std::string& file, ContentProblem problem, std::string message,
                  std::string fallback, int line = 0, int column = 0);
  bool ReadJsonFile(const fs::path& file, nlohmann::json& out);
  bool ParseText(const std::string& file, std::string_view text, nlohmann::json& out);
  FieldReadContext::Links Links(bool objectReferences);
  SceneObject* PrefabTemplate(std::string_view name, FieldReadContext& ctx);
  SceneObject* BuildPrefab(PrefabSource& source);
  Transform& PrefabHolder();
  bool BuildSceneDocument(const std::string& file, const nlohmann::json& document, Scene& scene,
                          Transform* parent);
  void RunChecks(const std::vector<ObjectTreeReader::PendingCheck>& checks,
                 const std::string& file);
  const std::vector<ObjectTreeReader::Complaint>& KnownComplaints(const Component* original) const;

  World& world_;
  fs::path dir_;
  ContentDiagnostics diagnostics_;
  PrefabLibrary prefabs_;
  // May come up empty when the holder is gone; PrefabHolder then makes a new one.
  Ref<SceneObject> prefabHolder_;
  std::vector<PrefabSource> prefabSources_;
  std::vector<std::string> buildingPrefabs_;  // innermost last, for the cycle message
  std::vector<AssetToRead> assetsToRead_;
  std::vector<AssetToCheck> assetsToNotify_;
  // Checked once every asset's fields are read, since a check may look into the assets.
  std::vector<PrefabCheck> prefabChecks_;
  // What the checks found on prefab components, so that an instance does not repeat it.
  std::map<const Object*, std::vector<ObjectTreeReader::Complaint>> prefabComplaints_;
  std::vector<std::pair<std::string, std::string>> assetFiles_;  // name, file that made it
};

// With "content" as the folder, "content/scenes/a.json" becomes "scenes/a.json". The comparison
// works on the path text alone and does not look at the disk. An empty result, or one that starts
// with "..", lies outside the folder and is shown as the whole path.
std::string ContentLoader::State::Display(const fs::path& file) const {
  const fs::path relative = file.lexically_relative(dir_);
  if (relative.empty() || *relative.begin() == "..") return file.generic_string();
  return relative.generic_string();
}

// A folder that does not exist gives an empty list without a report, so a content folder may do
// without assets or prefabs. An error during the walk ends it and keeps the files found so far.
std::vector<fs::path> ContentLoader::State::JsonFilesUnder(const fs::path& dir) const {
  std::vector<fs::path> files;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return files;
  for (auto it = fs::recursive_directory_iterator(dir, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    // Anything by a content name is taken, folders and pipes too: reading it says what is wrong.
    if (it->path().extension() == ".json") files.push_back(it->path());
  }
  // Directory order differs between machines; content must load the same everywhere.
  std::sort(files.begin(), files.end());
  return files;
}

// For problems that concern a file as a whole, so the JSON path stays empty. A line of 0 means
// that no position is known.
void ContentLoader::State::ReportFile(const std::string& file, ContentProblem problem,
                                      std::string message, std::string fallback, int line,
                                      int column) {
  ContentDiagnostic d;
  d.problem = problem;
  d.severity = DefaultSeverity(problem);
  d.file = file;
  d.message = std::move(message);
  d.fallback = std::move(fallback);
  d.line = line;
  d.column = column;
  diagnostics_.Add(std::move(d));
}

// Notes are faults the parser can get past: they are reported, but the document still counts as
// read. False is returned only for malformed JSON. The file name serves the diagnostics and is not
// opened here.
bool ContentLoader::State::ParseText(const std::string& file, std::string_view text,
                                     nlohmann::json& out) {
  JsonTextError error;
  std::vector<JsonTextNote> notes;
  if (ParseJsonText(text, out, error, &notes)) {
    for (const JsonTextNote& note : notes) {
      ContentDiagnostic d;
      d.file = file;
      d.jsonPath = note.jsonPath;
      switch (note.kind) {
        case JsonTextNote::Kind::LongArray:
          d.problem = ContentProblem::BadValue;
          d.severity = DefaultSeverity(d.problem);
          d.message = "a list of " + std::to_string(note.count) + " elements, more than the " +
                      std::to_string(kMaxJsonArrayElements) + " a content list may have";
          d.fallback = "only the first " + std::to_string(kMaxJsonArrayElements) + " are read";
          break;
        case JsonTextNote::Kind::DuplicateKey:
          d.problem = ContentProblem::DuplicateKey;
          // Replaces the default severity. A repeated "name" is an error and fails the content
          // check, while a repeated "speed" stays a warning.
          d.severity =
              IdentityKey(note.key) ? DiagnosticSeverity::Error : DiagnosticSeverity::Warning;
          d.message = "key '" + note.key + "' is given twice in one object";
          d.fallback = "the last one is used";
          break;
      }
      diagnostics_.Add(std::move(d));
    }
    return true;
  }
  ReportFile(file, ContentProblem::MalformedJson, "malformed JSON: " + error.message,
             "file skipped", error.line, error.column);
  return false;
}

// Reports the reason itself before returning false, so callers just stop or move on to the next
// file.
bool ContentLoader::State::ReadJsonFile(const fs::path& file, nlohmann::json& out) {
  std::string text;
  switch (ReadTextFile(file, text)) {
    case ReadFileStatus::Ok:
      return ParseText(Display(file), text, out);
    case ReadFileStatus::Missing:
      ReportFile(Display(file), ContentProblem::MissingFile, "missing file",
                 "nothing loaded from it");
      return false;
    case ReadFileStatus::NotRegularFile:
      ReportFile(Display(file), ContentProblem::UnreadableFile, "not a regular file",
                 "nothing loaded from it");
      return false;
    case ReadFileStatus::TooLarge:
      ReportFile(Display(file), ContentProblem::UnreadableFile,
                 "file is larger than " + std::to_string(kMaxContentFileBytes / (1024 * 1024)) +
                     " MiB, the most a content file may hold",
                 "nothing loaded from it");
      return false;
    // Leaves the switch for the general report below, which also serves a status without a case of
    // its own.
    case ReadFileStatus::Unreadable:
      break;
  }
  ReportFile(Display(file), ContentProblem::UnreadableFile, "file cannot be read",
             "nothing loaded from it");
  return false;
}

// Object references are switched on for prefab and scene files, which contain objects to point at,
// and off for asset files and the build list.
FieldReadContext::Links ContentLoader::State::Links(bool objectReferences) {
  FieldReadContext::Links links;
  links.diagnostics = &diagnostics_;
  links.assets = &world_.Assets();
  links.prefabs = &prefabs_;
  links.objectReferences = objectReferences;
  return links;
}

// ---- assets ---------------------------------------------------------------------------------

void ContentLoader::State::CreateAssets() {
  // Names to suggest for a misspelt type. Component types are left out, since an asset file cannot
  // use them.
  std::vector<std::string> assetTypes;
  for (const TypeInfo* t : TypeRegistry::Get().All())
    if (!t->isComponent) assetTypes.push_back(t->name);

  // This pass only creates the assets. A field in a.json can then name the asset from b.json,
  // because ReadAssetFields runs after the whole folder has been gone through.
  for (const fs::path& path : JsonFilesUnder(dir_ / "assets")) {
    nlohmann::json document;
    if (!ReadJsonFile(path, document)) continue;
    const std::string file = Display(path);
    FieldReadContext ctx(file, Links(false));
    if (!ctx.Expect(document, JsonKind::Object)) continue;
    for (const auto& item : document.items())
      if (item.key() != "type" && item.key() != "name" && item.key() != "fields") {
        FieldReadContext::Scope at(ctx, item.key());
        ctx.Report(
            ContentProblem::UnknownKey,
            "unknown key '" + item.key() + "' in an asset file (\"type\", \"name\", \"fields\")",
            "ignored");
      }
    const auto typeIt = document.find("type");
    if (typeIt == document.end()) {
      ctx.Report(ContentProblem::BadValue, "an asset file needs a \"type\"", "asset skipped");
      continue;
    }
    const TypeInfo* type = nullptr;
    {
      FieldReadContext::Scope at(ctx, "type");
      if (!ctx.Expect(*typeIt, JsonKind::String)) continue;
      const std::string& typeName = typeIt->get_ref<const std::string&>();
      type = TypeRegistry::Get().Find(typeName);
      if (!type) {
        ctx.Report(
            ContentProblem::UnknownType,
            "unknown asset type '" + typeName + "'" + detail::Suggestion(typeName, assetTypes),
            "asset skipped");
        continue;
      }
      // The name is registered here, so this is a mismatch and not an unknown type: either it is a
      // component or there is no way to create it.
      if (type->isComponent || !type->create) {
        ctx.Report(ContentProblem::TypeMismatch, "'" + typeName + "' is not an asset type",
                   "asset skipped");
        continue;
      }
    }
    // The file name stands in unless the file gives a name of its own. A "name" that is not a
    // string is reported, so rock.json with "name": 5 still makes an asset called "rock".
    std::string name = path.stem().string();
    const auto nameIt = document.find("name");
    if (nameIt != document.end()) {
      FieldReadContext::Scope at(ctx, "name");
      if (ctx.Expect(*nameIt, JsonKind::String)) name = nameIt->get<std::string>();
    }
    // The first asset keeps the name. Files come in sorted order, so it is the same one on each
    // machine. A name not found in assetFiles_ belongs to an asset that no file made, hence "by
    // code".
    if (world_.Assets().Find(name)) {
      std::string first = "by code";
      for (const auto& [n, f] : assetFiles_)
        if (n == name) first = "in " + f;
      // Without a "name" key the report points at "type", which is known to be present by now.
      FieldReadContext::Scope at(ctx, nameIt != document.end() ? "name" : "type");
      ctx.Report(ContentProblem::DuplicateName,
                 "an asset named '" + name + "' exists already (made " + first + ")",
                 "this one is skipped");
      continue;
    }
    SharedAsset* asset = world_.Assets().Add(*type, name);
    if (!asset) {
      FieldReadContext::Scope at(ctx, "type");
      ctx.Report(ContentProblem::TypeMismatch, "'" + type->name + "' is not an asset type",
                 "asset skipped");
      continue;
    }
    assetFiles_.emplace_back(name, file);
    // Without a "fields" key this stays null, and ReadAssetFields then leaves the asset at its
    // defaults. Otherwise the value is moved, as the document is not used again.
    nlohmann::json fields;
    if (const auto fieldsIt = document.find("fields"); fieldsIt != document.end())
      fields = std::move(*fieldsIt);
    assetsToRead_.push_back(AssetToRead{asset, std::move(fields), file});
  }
}

void ContentLoader::State::ReadAssetFields() {
  // The list is emptied before the work starts, so a second load call does not read the same
  // assets again.
  std::vector<AssetToRead> toRead;
  toRead.swap(assetsToRead_);
  for (AssetToRead& a : toRead) {
    if (!a.fields.is_null()) {
      FieldReadContext ctx(a.file, Links(false));
      FieldReadContext::Scope at(ctx, "fields");
      ObjectTreeReader::ReadFields(*a.asset, a.asset->Type(), a.fields, ctx, nullptr);
    }
    // Assets without fields are listed too, since they also need OnLoaded and their check.
    assetsToNotify_.push_back(AssetToCheck{a.asset, std::move(a.file)});
  }
}

// Uses two passes so that the whole batch has had OnLoaded before the first check runs. A check
// that looks into another asset of the batch then finds it loaded.
void ContentLoader::State::NotifyLoaded() {
  std::vector<AssetToCheck> notify;
  notify.swap(assetsToNotify_);
  for (const AssetToCheck& a : notify) a.asset->OnLoaded();
  for (const AssetToCheck& a : notify)
    ObjectTreeReader::RunCheck(*a.asset, a.asset->Type(), {}, a.file, "", diagnostics_);
}

// Looks up what CheckPrefabs found on the prefab component that another component was copied from.
// A null original is never a key in the map, so it gives the empty list.
const std::vector<ObjectTreeReader::Complaint>& ContentLoader::State::KnownComplaints(
    const Component* original) const {
  // Static, because the function returns a reference that must outlive the call.
  static const std::vector<ObjectTreeReader::Complaint> kNone;
  const auto it = prefabComplaints_.find(original);
  return it == prefabComplaints_.end() ? kNone : it->second;
}

void ContentLoader::State::RunChecks(const std::vector<ObjectTreeReader::PendingCheck>& checks,
                                     const std::string& file) {
  // A component that its reference no longer finds is passed over.
  for (const ObjectTreeReader::PendingCheck& pending : checks)
    if (const Component* component = pending.component.Get())
      ObjectTreeReader::RunCheck(*component, component->Type(),
                                 KnownComplaints(pending.original.Get()), file, pending.path,
                                 diagnostics_);
}

// Runs the checks put aside by BuildPrefab and stores each result under the template's component.
// RunChecks later finds it there through the `original` of a scene instance. It must run before
// scenes are built, or their instances would repeat the complaints.
void ContentLoader::State::CheckPrefabs() {
  std::vector<PrefabCheck> checks;
  checks.swap(prefabChecks_);
  // A nested prefab is built, and so listed, before the prefab that holds it.
  for (const PrefabCheck& c : checks)
    if (const Component* component = c.check.component.Get())
      prefabComplaints_[component] = ObjectTreeReader::RunCheck(
          *component, component->Type(), KnownComplaints(c.check.original.Get()), c.file,
          c.check.path, diagnostics_);
}

// ---- prefabs --------------------------------------------------------------------------------

Transform& ContentLoader::State::PrefabHolder() {
  // Made on first use and then shared by the prefab templates.
  if (SceneObject* holder = prefabHolder_.Get()) return holder->GetTransform();
  // Inactive, so templates never wake; in the keep-alive scene, so scene loads leave them.
  SceneObject& holder =
      world_.CreateObject("[Prefabs]", nullptr, &world_.Scenes().KeepAliveScene());
  holder.SetActive(false);
  prefabHolder_ = &holder;
  return holder.GetTransform();
}

void ContentLoader::State::LoadPrefabs() {
  // All files are parsed before the first prefab is built, so a prefab may contain one whose file
  // sorts later. Such a nested prefab is built when it is met, and the loop at the end skips it
  // because its state is no longer Parsed.
  for (const fs::path& path : JsonFilesUnder(dir_ / "prefabs")) {
    const std::string file = Display(path);
    const std::string name = path.stem().string();
    // Two places are searched because prefabs from this folder are not in the library until they
    // are built. The library also knows prefabs that came from elsewhere.
    const bool taken = prefabs_.Find(name) ||
                       std::any_of(prefabSources_.begin(), prefabSources_.end(),
                                   [&name](const PrefabSource& s) { return s.name == name; });
    if (taken) {
      ReportFile(file, ContentProblem::DuplicateName,
                 "a prefab named '" + name + "' exists already", "this file is skipped");
      continue;
    }
    PrefabSource source;
    source.name = name;
    source.file = file;
    // A file that failed still gets an entry, so its instances are reported as "could not be
    // loaded" and not as missing. The entry also holds the name against a second file.
    if (!ReadJsonFile(path, source.document)) source.state = PrefabState::Failed;
    prefabSources_.push_back(std::move(source));
  }
  // Sources are not added to while building, so these references stay put.
  for (PrefabSource& source : prefabSources_)
    if (source.state == PrefabState::Parsed) BuildPrefab(source);
  prefabs_.Seal(diagnostics_);
}

// Finds the template for an instance met while reading a prefab or a scene. It may call
// BuildPrefab, whose reader calls back here, so nested prefabs are built from the inside out. With
// nullptr the instance is left out.
SceneObject* ContentLoader::State::PrefabTemplate(std::string_view name, FieldReadContext& ctx) {
  for (PrefabSource& source : prefabSources_) {
    if (source.name != name) continue;
    switch (source.state) {
      case PrefabState::Built:
        return prefabs_.Find(name);
      // Wanted before its turn in LoadPrefabs, so it is built now.
      case PrefabState::Parsed:
        return BuildPrefab(source);
      case PrefabState::Failed:
        ctx.Report(ContentProblem::MissingPrefab,
                   "prefab '" + source.name + "' could not be loaded (see " + source.file + ")",
                   "the instance is left out");
        return nullptr;
      case PrefabState::Building: {
        std::string chain;
        // The chain starts where this prefab was first entered, which leaves out those that merely
        // led to the cycle. If x contains a, a contains b and b contains a, the list is x, a, b
        // and the message reads "a -> b -> a".
        const auto first = std::find(buildingPrefabs_.begin(), buildingPrefabs_.end(), source.name);
        for (auto it = first; it != buildingPrefabs_.end(); ++it) chain += *it + " -> ";
        ctx.Report(ContentProblem::PrefabCycle,
                   "prefab '" + source.name + "' contains itself (" + chain + source.name + ")",
                   "the instance is left out");
        return nullptr;
      }
    }
  }
  // No file has this name, but the library may hold a prefab that was put there another way.
  if (SceneObject* made = prefabs_.Find(name)) return made;
  ctx.Report(
      ContentProblem::MissingPrefab,
      "missing prefab '" + std::string(name) + "'" + detail::Suggestion(name, prefabs_.Names()),
      "the instance is left out");
  return nullptr;
}

SceneObject* ContentLoader::State::BuildPrefab(PrefabSource& source) {
  // Set before reading starts, because the reader can come back through PrefabTemplate and has to
  // find this prefab marked as being built.
  source.state = PrefabState::Building;
  buildingPrefabs_.push_back(source.name);
  FieldReadContext ctx(source.file, Links(true));
  ObjectTreeReader reader(world_, ctx, [this](std::string_view name, FieldReadContext& c) {
    return PrefabTemplate(name, c);
  });
  // Reading can enter BuildPrefab again for a nested prefab, so these pairs nest. Nothing between
  // begin and end may return early, or the construction would stay open.
  world_.BeginConstruction();
  SceneObject* root = reader.Read(source.document, &PrefabHolder(), nullptr, source.name);
  // Before anything copies this template, its own references must point into it.
  if (root) {
    SceneObject* roots[] = {root};
    ctx.ResolveObjectReferences(roots);
    prefabs_.Add(source.name, *root);
    for (ObjectTreeReader::PendingCheck& check : reader.TakeChecks())
      prefabChecks_.push_back(PrefabCheck{std::move(check), source.file});
  }
  world_.EndConstruction();
  // Takes off this prefab's own name: nested builds have already removed theirs.
  buildingPrefabs_.pop_back();
  source.state = root ? PrefabState::Built : PrefabState::Failed;
  // The JSON is freed whether or not the build worked, since no state leads back to Parsed.
  source.document = nlohmann::json();
  return root;
}

// ---- build list and scenes ------------------------------------------------------------------

bool ContentLoader::State::LoadBuildList() {
  // Returns false when there is no scene to load, and the World's build list is then left as it
  // was.
  const fs::path path = dir_ / "build.json";
  nlohmann::json document;
  if (!ReadJsonFile(path, document)) return false;
  FieldReadContext ctx(Display(path), Links(false));
  if (!ctx.Expect(document, JsonKind::Object)) return false;
  for (const auto& item : document.items())
    if (item.key() != "scenes" && item.key() != "ignoredLayerPairs") {
      FieldReadContext::Scope at(ctx, item.key());
      ctx.Report(ContentProblem::UnknownKey, "unknown key '" + item.key() + "' in the build list",
                 "ignored");
    }
  // Read before the scenes are looked at, so the layer pairs take effect even when the scene list
  // turns out to be faulty.
  ReadIgnoredLayerPairs(document, ctx);
  const auto scenes = document.find("scenes");
  if (scenes == document.end()) {
    ctx.Report(ContentProblem::BadValue, "the build list needs \"scenes\"",
               "no scene can be loaded");
    return false;
  }
  FieldReadContext::Scope at(ctx, "scenes");
  if (!ctx.Expect(*scenes, JsonKind::Array)) return false;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < scenes->size(); ++i) {
    FieldReadContext::Scope atIndex(ctx, i);
    const nlohmann::json& entry = (*scenes)[i];
    // A bad entry is skipped and the others still count.
    if (!ctx.Expect(entry, JsonKind::String)) continue;
    const std::string& name = entry.get_ref<const std::string&>();
    // The first mention keeps its place: ["a", "b", "a"] gives a, b.
    if (std::find(names.begin(), names.end(), name) != names.end()) {
      ctx.Report(ContentProblem::DuplicateName, "scene '" + name + "' is listed twice",
                 "the later entry is ignored");
      continue;
    }
    names.push_back(name);
  }
  // Also reached when the array has entries but none of them was a string.
  if (names.empty()) {
    ctx.Report(ContentProblem::BadValue, "the build list is empty", "no scene can be loaded");
    return false;
  }
  world_.Scenes().SetBuildList(std::move(names));
  return true;
}

// Pairs of layers whose colliders report no contact to each other, e.g. [8, 8] for bullets that
// fly through one another: nothing reacts to a bullet touching a bullet, and a burst of them
// from one muzzle would otherwise make a pair of every two.
void ContentLoader::State::ReadIgnoredLayerPairs(const nlohmann::json& document,
                                                 FieldReadContext& ctx) {
  const auto pairs = document.find("ignoredLayerPairs");
  // The key is optional, so its absence is not reported.
  if (pairs == document.end()) return;
  FieldReadContext::Scope at(ctx, "ignoredLayerPairs");
  if (!ctx.Expect(*pairs, JsonKind::Array)) return;
  // The parser stores whole numbers from 0 up as unsigned, so -1, 2.5 and "8" fail the first test,
  // which also keeps get from throwing on a value that is not a number. 31 passes and 32 does not.
  const auto isLayer = [](const nlohmann::json& v) {
    return v.is_number_unsigned() && v.get<uint64_t>() < 32;
  };
  for (std::size_t i = 0; i < pairs->size(); ++i) {
    FieldReadContext::Scope atIndex(ctx, i);
    const nlohmann::json& pair = (*pairs)[i];
    // The size is tested before the two elements are read, so a shorter array is reported and not
    // read past its end.
    if (!pair.is_array() || pair.size() != 2 || !isLayer(pair[0]) || !isLayer(pair[1])) {
      ctx.Report(ContentProblem::BadValue,
                 fmt::format("{} is not a pair of layers from 0 to 31, as [8, 8]", pair.dump()),
                 "ignored: those layers still meet");
      continue;
    }
    world_.KeepLayersApart(pair[0].get<int>(), pair[1].get<int>());
  }
}

// Checks the scene name before opening anything, then reads and builds the file. The forbidden
// characters are given with their length of 3, because the NUL among them would otherwise end the
// string after the slash and backslash.
bool ContentLoader::State::BuildSceneFile(std::string_view sceneName, Scene& scene,
                                          Transform* parent) {
  // A scene name comes from content; it must not lead outside the scenes folder.
  const bool plain =
      !sceneName.empty() &&
      sceneName.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
      sceneName.front() != '.';
  const fs::path path = dir_ / "scenes" / (std::string(sceneName) + ".json");
  // So far the path has only been put together. "level1" passes, while "", "a/b", "../x" and
  // ".hidden" are refused. The report names build.json, where scene names are listed.
  if (!plain) {
    ReportFile(Display(dir_ / "build.json"), ContentProblem::BadValue,
               "scene name '" + std::string(sceneName) + "' is not a plain file name",
               "the scene is not loaded");
    return false;
  }
  nlohmann::json document;
  if (!ReadJsonFile(path, document)) return false;
  return BuildSceneDocument(Display(path), document, scene, parent);
}

// Builds a scene from text already in memory. The file name only labels the diagnostics, so it
// does not go through the name check of BuildSceneFile.
bool ContentLoader::State::BuildSceneText(std::string_view fileName, std::string_view text,
                                          Scene& scene, Transform* parent) {
  nlohmann::json document;
  if (!ParseText(std::string(fileName), text, document)) return false;
  return BuildSceneDocument(std::string(fileName), document, scene, parent);
}

// Returns false only when the document is not a JSON object. Missing "objects" is reported but
// counts as an empty scene, and faults in single objects do not change the result either.
bool ContentLoader::State::BuildSceneDocument(const std::string& file,
                                              const nlohmann::json& document, Scene& scene,
                                              Transform* parent) {
  FieldReadContext ctx(file, Links(true));
  if (!ctx.Expect(document, JsonKind::Object)) return false;
  for (const auto& item : document.items())
    if (item.key() != "objects") {
      FieldReadContext::Scope at(ctx, item.key());
      ctx.Report(ContentProblem::UnknownKey, "unknown key '" + item.key() + "' in a scene file",
                 "ignored");
    }
  const auto objects = document.find("objects");
  if (objects == document.end()) {
    ctx.Report(ContentProblem::BadValue, "a scene file needs \"objects\"", "the scene is empty");
    return true;
  }
  SceneManager& scenes = world_.Scenes();
  // Put back at the end. If no scene was active before, the one built here stays active.
  Scene* previousActive = scenes.ActiveScene();
  // Prefab instances at the root are placed in the active scene.
  scenes.SetActiveScene(scene);
  world_.BeginConstruction();
  ObjectTreeReader reader(world_, ctx, [this](std::string_view name, FieldReadContext& c) {
    return PrefabTemplate(name, c);
  });
  std::vector<SceneObject*> roots;
  {
    FieldReadContext::Scope at(ctx, "objects");
    if (ctx.Expect(*objects, JsonKind::Array)) {
      // An object that cannot be read is left out, and the ones after it are still built.
      for (std::size_t i = 0; i < objects->size(); ++i) {
        FieldReadContext::Scope atIndex(ctx, i);
        if (SceneObject* o = reader.Read((*objects)[i], parent, &scene, "Object"))
          roots.push_back(o);
      }
    }
  }
  // Runs once all roots exist, so an object may refer to one further down in the file. The checks
  // have to follow, or a reference that the file does set would still look empty to them.
  ctx.ResolveObjectReferences(roots);
  RunChecks(reader.TakeChecks(), file);
  world_.EndConstruction();
  if (previousActive) scenes.SetActiveScene(*previousActive);
  return true;
}

// ---- ContentLoader --------------------------------------------------------------------------

ContentLoader::ContentLoader(World& world, fs::path contentDir)
    : state_(std::make_shared<State>(world, std::move(contentDir))) {}

// A scene source installed earlier may still hold the State, which then lives on after the loader.
ContentLoader::~ContentLoader() = default;

// The order matters. Assets must exist by name before prefabs refer to them, and asset fields are
// read with the prefabs already in the library. Prefab checks come after the assets are loaded,
// since they may look into them. The result tells only whether a usable build list was found;
// faults in assets and prefabs show in the diagnostics.
bool ContentLoader::LoadAll() {
  state_->CreateAssets();
  state_->LoadPrefabs();
  state_->ReadAssetFields();
  state_->NotifyLoaded();
  state_->CheckPrefabs();
  const bool ok = state_->LoadBuildList();
  // Installed even when the build list failed, so a scene can still be built on request.
  InstallSceneSource();
  return ok;
}

// Loads the assets alone. Their fields are read against the prefabs known at this moment.
void ContentLoader::LoadAssets() {
  state_->CreateAssets();
  state_->ReadAssetFields();
  state_->NotifyLoaded();
}

// The checks run straight after building, so assets that prefabs use should be loaded first.
void ContentLoader::LoadPrefabs() {
  state_->LoadPrefabs();
  state_->CheckPrefabs();
}

bool ContentLoader::LoadBuildList() { return state_->LoadBuildList(); }

void ContentLoader::InstallSceneSource() {
  // The lambda owns a share of the State, so the World can go on loading scenes after this loader
  // is destroyed.
  std::shared_ptr<State> state = state_;
  state_->GetWorld().Scenes().SetSceneSource([state](World&, Scene& scene) {
    return state->BuildSceneFile(scene.Name(), scene, nullptr);
  });
}

// Builds under a parent of the caller's choice, as the content check does with its inactive
// holder. The scene source passes nullptr instead.
bool ContentLoader::BuildScene(std::string_view sceneName, Scene& scene, Transform* parent) {
  return state_->BuildSceneFile(sceneName, scene, parent);
}

bool ContentLoader::BuildSceneText(std::string_view fileName, std::string_view text, Scene& scene,
                                   Transform* parent) {
  return state_->BuildSceneText(fileName, text, scene, parent);
}

SceneObject* ContentLoader::FindPrefab(std::string_view name) const {
  return state_->Prefabs().Find(name);
}

ContentDiagnostics& ContentLoader::Diagnostics() { return state_->Diagnostics(); }
const ContentDiagnostics& ContentLoader::Diagnostics() const { return state_->Diagnostics(); }
const fs::path& ContentLoader::ContentDir() const { return state_->Dir(); }

}  // namespace Engine
