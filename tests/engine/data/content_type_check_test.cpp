// A type's own content check: run by the loader once the file is read and linked, reported with
// the file and the JSON path of the field it is about, and counted by the content check.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "content_test_types.h"
#include "engine/data/content_check.h"
#include "engine/data/content_loader.h"
#include "engine/prefs/scoped_temp_directory.h"

namespace ContentTest {
namespace {

// Needs room for something and somewhere to let it out.
class Tank : public Component {
 public:
  static constexpr const char* kTypeName = "TestTank";
  template <class B>
  static void Reflect(B& b) {
    b.Field("capacity", &Tank::capacity);
    b.Field("outlet", &Tank::outlet);
  }
  void CheckContent(ContentCheck& check) const {
    if (capacity <= 0)
      check.Warning("capacity", "a capacity of " + std::to_string(capacity), "it holds nothing");
    if (!outlet) check.Error("outlet", "no outlet", "it never drains");
  }
  int capacity = 1;
  Ref<SceneObject> outlet;
};

class Limits : public SharedAsset {
 public:
  static constexpr const char* kTypeName = "TestLimits";
  template <class B>
  static void Reflect(B& b) {
    b.Field("limit", &Limits::limit);
  }
  void CheckContent(ContentCheck& check) const {
    if (limit <= 0) check.Warning("limit", "a limit of " + std::to_string(limit), "no limit");
  }
  int limit = 1;
};

void RegisterWithChecks() {
  RegisterTypes();
  RegisterType<Tank>();
  RegisterType<Limits>();
}

// Tank is bad in its prefab (its capacity), GoodTank is fine; the scene has a bad object whose
// outlet is a later object, a good prefab made bad by an override, a bad prefab given another
// override (its own fault is the prefab's, not repeated) and a plain good instance.
void WriteContent(const std::filesystem::path& dir) {
  for (const char* sub : {"scenes", "assets", "prefabs"})
    std::filesystem::create_directories(dir / sub);
  TestSupport::WriteBytes(dir / "build.json", R"({"scenes": ["Game"]})");
  TestSupport::WriteBytes(dir / "assets/Limits.json",
                          R"({"type": "TestLimits", "fields": {"limit": 0}})");
  TestSupport::WriteBytes(dir / "prefabs/Tank.json", R"({"components": [{"type": "TestCounter"},
      {"type": "TestTank", "fields": {"capacity": 0, "outlet": {"object": "Tank/Outlet"}}}],
      "children": [{"name": "Outlet"}]})");
  TestSupport::WriteBytes(dir / "prefabs/GoodTank.json", R"({"components": [
      {"type": "TestTank", "fields": {"outlet": {"object": "GoodTank/Outlet"}}}],
      "children": [{"name": "Outlet"}]})");
  TestSupport::WriteBytes(dir / "scenes/Game.json", R"({"objects": [
      {"name": "Pump", "components": [
        {"type": "TestTank", "fields": {"capacity": -2, "outlet": {"object": "Spare"}}}]},
      {"name": "Spare"},
      {"prefab": "GoodTank", "overrides": [{"type": "TestTank", "fields": {"capacity": 0}}]},
      {"prefab": "Tank", "overrides": [{"type": "TestTank", "fields": {"outlet": null}}]},
      {"prefab": "GoodTank"}]})");
}

std::string DescribeOne(const ContentDiagnostic& d) {
  return d.file + ":" + d.jsonPath + (d.severity == DiagnosticSeverity::Error ? " error " : " ") +
         d.message;
}

TEST(ContentTypeCheckTest, ReportsEachComplaintOnceAtTheFieldItConcerns) {
  RegisterWithChecks();
  TestSupport::ScopedTempDirectory dir;
  WriteContent(dir.Path());
  World world;
  ContentLoader loader(world, dir.Path());
  loader.Diagnostics().SetLogging(false);
  ASSERT_TRUE(loader.LoadAll());
  Scene& scene = world.Scenes().CreateScene("Game");
  ASSERT_TRUE(loader.BuildScene("Game", scene));
  std::vector<std::string> found;
  for (const ContentDiagnostic& d : loader.Diagnostics().All()) {
    EXPECT_EQ(d.problem, ContentProblem::TypeCheck) << d.ToString();
    found.push_back(DescribeOne(d));
  }
  const std::vector<std::string> expected = {
      "assets/Limits.json:/fields/limit TestLimits: a limit of 0",
      "prefabs/Tank.json:/components/1/fields/capacity TestTank: a capacity of 0",
      "scenes/Game.json:/objects/0/components/0/fields/capacity TestTank: a capacity of -2",
      "scenes/Game.json:/objects/2/overrides/0/fields/capacity TestTank: a capacity of 0",
      "scenes/Game.json:/objects/3/overrides/0/fields/outlet error TestTank: no outlet",
  };
  EXPECT_EQ(found, expected);
}

TEST(ContentTypeCheckTest, TheContentCheckCountsTheComplaints) {
  TestSupport::ScopedTempDirectory dir;
  WriteContent(dir.Path());
  std::ostringstream out;
  EXPECT_EQ(RunContentCheck(dir.Path(), out, RegisterWithChecks), 1) << out.str();
  EXPECT_NE(out.str().find("scenes/Game.json:/objects/2/overrides/0/fields/capacity: warning: "
                           "TestTank: a capacity of 0\n"),
            std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("content check: 1 error, 4 warnings"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace ContentTest
