/*
 * Writes scenes, object trees and assets to JSON through SceneWriter and checks the result, both
 * by loading a saved scene into a second world and by looking at single fields. Loaded supplies a
 * world filled from the valid fixture; the round trip uses two of them, so the reload cannot lean
 * on objects of the saved world. References are written as object, asset or prefab names, and one
 * that leaves the written tree becomes null with a problem noted.
 */
#include "engine/data/scene_writer.h"

#include <gtest/gtest.h>

#include "content_test_types.h"
#include "engine/data/content_loader.h"
#include "json_compare.h"

namespace ContentTest {
namespace {

struct Loaded {
  explicit Loaded(bool runMainScene) : loader(world, FixturePath("valid")) {
    RegisterTypes();
    loader.Diagnostics().SetLogging(false);
    loader.LoadAll();
    if (runMainScene) {
      world.Scenes().LoadScene(0);
      world.Step(0.016f);
    }
  }
  // Must stay declared before loader, which is constructed from it: members are built in
  // declaration order and destroyed in reverse.
  World world;
  ContentLoader loader;
};

TEST(SceneWriterTest, ASavedSceneLoadsBackToTheSameObjectsAndFields) {
  Loaded first(true);
  std::vector<std::string> problems;
  const nlohmann::json saved =
      SceneWriter::WriteScene(first.world, *first.world.Scenes().ActiveScene(), &problems);
  EXPECT_TRUE(problems.empty());

  // This world loads the same content but does not run the main scene, so the saved text can refer
  // to Settings and Bullet while its scene objects come from that text alone.
  Loaded second(false);
  Scene& scene = second.world.Scenes().CreateScene("Reloaded");
  ASSERT_TRUE(second.loader.BuildSceneText("saved.json", SceneWriter::ToText(saved), scene));
  EXPECT_EQ(second.loader.Diagnostics().All().size(), 0u) << Describe(second.loader.Diagnostics());
  const nlohmann::json again = SceneWriter::WriteScene(second.world, scene);
  EXPECT_EQ(JsonDifference(saved, again), "");

  // What was written is the authored content: references as paths, the instance expanded.
  ASSERT_EQ(saved["objects"].size(), 3u);
  const nlohmann::json& player = saved["objects"][0]["components"][0]["fields"];
  EXPECT_EQ(player["buddy"], (nlohmann::json{{"object", "Enemy#TestProbe"}}));
  EXPECT_EQ(player["target"], (nlohmann::json{{"object", "Player/Root"}}));
  EXPECT_EQ(player["settings"], (nlohmann::json{{"asset", "Settings"}}));
  EXPECT_EQ(player["spawnPrefab"], (nlohmann::json{{"prefab", "Bullet"}}));
  EXPECT_EQ(player["onHit"].size(), 3u);
  EXPECT_EQ(player["onScore"][1]["argument"], 100);
  const nlohmann::json& shot = saved["objects"][2];
  EXPECT_EQ(shot["name"], "Shot");
  EXPECT_EQ(shot["components"][0]["fields"]["speed"], 45);
  EXPECT_EQ(shot["children"][0]["components"][0]["fields"]["label"], "hot");
}

TEST(SceneWriterTest, WritesPrefabTreesAndAssets) {
  Loaded loaded(false);
  const nlohmann::json bullet = SceneWriter::WriteTree(*loaded.loader.FindPrefab("Bullet"));
  EXPECT_EQ(bullet["tag"], "Bullet");
  // Inside a prefab the path starts at the template's own root, Bullet.
  EXPECT_EQ(bullet["components"][0]["fields"]["target"],
            (nlohmann::json{{"object", "Bullet/Trail"}}));
  // A template is inactive only through its hidden holder; its own flag is as authored.
  EXPECT_FALSE(bullet.contains("active"));

  const nlohmann::json settings = SceneWriter::WriteAsset(*loaded.world.Assets().Find("Settings"));
  EXPECT_EQ(settings["type"], "TestSettings");
  EXPECT_EQ(settings["fields"]["bullet"], (nlohmann::json{{"prefab", "Bullet"}}));
  EXPECT_EQ(settings["fields"]["fallback"], (nlohmann::json{{"asset", "Backup"}}));
  EXPECT_EQ(settings["fields"]["gravity"], 20);
}

TEST(SceneWriterTest, AReferenceOutsideTheWrittenTreeIsWrittenAsNullAndNoted) {
  RegisterTypes();
  World world;
  SceneObject& holder = world.CreateObject("Holder");
  SceneObject& elsewhere = world.CreateObject("Elsewhere");
  Probe* probe = holder.AddComponent<Probe>();
  // The target is alive in the same world, but only holder's tree is written, so no path within
  // the output could name it.
  probe->target = &elsewhere;
  std::vector<std::string> problems;
  const nlohmann::json tree = SceneWriter::WriteTree(holder, &problems);
  EXPECT_TRUE(tree["components"][0]["fields"]["target"].is_null());
  EXPECT_EQ(problems.size(), 1u);
}

}  // namespace
}  // namespace ContentTest
