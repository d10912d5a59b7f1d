/*
 * Runs a full load of a content folder in a World of its own and prints what the loader collected.
 * Types are registered first, then assets, prefabs and the build list are loaded, and then the
 * listed scenes are built one after another into a single scratch scene. The loader's diagnostics
 * gather the problems of all these steps, and scene files missing from the build list are added to
 * them before printing.
 */
#include "engine/data/content_check.h"

#include <algorithm>
#include <system_error>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/data/content_loader.h"

namespace Engine {
namespace {

// Only 1 takes the singular: 0 gives "0 errors" and 2 gives "2 errors".
std::string Plural(int n, const char* word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

// Scene files nobody can load are most likely a name missing from the build list.
void ReportUnlistedScenes(const std::filesystem::path& contentDir,
                          const std::vector<std::string>& buildList,
                          ContentDiagnostics& diagnostics) {
  // The error_code overloads keep file system errors from throwing. A missing scenes folder ends
  // the search quietly.
  std::error_code ec;
  const std::filesystem::path scenes = contentDir / "scenes";
  if (!std::filesystem::is_directory(scenes, ec)) return;
  std::vector<std::filesystem::path> files;
  for (auto it = std::filesystem::directory_iterator(scenes, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
    if (it->path().extension() == ".json") files.push_back(it->path());
  // Directory order is unspecified, so sorting keeps the printed list the same from run to run.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    const std::string name = file.stem().string();
    if (std::find(buildList.begin(), buildList.end(), name) != buildList.end()) continue;
    ContentDiagnostic d;
    d.problem = ContentProblem::IgnoredValue;
    d.severity = DiagnosticSeverity::Warning;
    d.file = "scenes/" + file.filename().string();
    d.message = "scene '" + name + "' is not in the build list";
    d.fallback = "it cannot be loaded";
    diagnostics.Add(std::move(d));
  }
}

}  // namespace

int RunContentCheck(const std::filesystem::path& contentDir, std::ostream& out,
                    const std::function<void()>& registerTypes) {
  if (registerTypes) registerTypes();
  World world;
  ContentLoader loader(world, contentDir);
  ContentDiagnostics& diagnostics = loader.Diagnostics();
  diagnostics.SetLogging(false);  // printed below instead

  std::error_code ec;
  // Checked before loading, so a mistyped folder gives one clear error instead of complaints about
  // the files expected inside it.
  if (!std::filesystem::is_directory(contentDir, ec)) {
    out << contentDir.generic_string() << ": content folder not found\n";
    out << "content check: 1 error, 0 warnings\n";
    return 1;
  }
  const bool listed = loader.LoadAll();
  // Scenes are built under an inactive holder: the check reads content, it runs no game code.
  Scene& scratch = world.Scenes().CreateScene("[ContentCheck]");
  SceneObject& holder = world.CreateObject("[ContentCheck]", nullptr, &scratch);
  holder.SetActive(false);
  const std::vector<std::string> buildList = world.Scenes().BuildList();
  for (const std::string& name : buildList)
    loader.BuildScene(name, scratch, &holder.GetTransform());
  // Without a build list every scene would be "unlisted"; its own error says enough.
  if (listed) ReportUnlistedScenes(contentDir, buildList, diagnostics);

  for (const ContentDiagnostic& d : diagnostics.All()) {
    if (d.severity == DiagnosticSeverity::Warning) {
      // The stored diagnostic is const, so the prefix goes onto a copy. Errors are printed without
      // a prefix.
      ContentDiagnostic shown = d;
      shown.message = "warning: " + d.message;
      out << shown.ToString() << "\n";
    } else {
      out << d.ToString() << "\n";
    }
  }
  if (diagnostics.Unkept() > 0) out << "... and " << diagnostics.Unkept() << " more\n";
  out << "content check: " << Plural(diagnostics.ErrorCount(), "error") << ", "
      << Plural(diagnostics.WarningCount(), "warning") << " in " << contentDir.generic_string()
      << "\n";
  // The count includes problems past the kept limit, so an error that was not printed still makes
  // the result 1.
  return diagnostics.ErrorCount() > 0 ? 1 : 0;
}

}  // namespace Engine
