/*
 * Feeds damaged copies of a good scene through the loader and checks that the engine survives
 * them. Mutate damages a text either directly or by parsing it and changing one node, with
 * CollectNodes and SomeValue supplying the place and the new value. The test applies one to three
 * such edits, loads the result through a scene builder, fires the probes' callbacks and writes the
 * scene out. All randomness comes from one generator with a fixed seed, so a failing case number
 * can be reached again by rerunning the test.
 */
#include <gtest/gtest.h>

#include <random>

#include "content_test_types.h"
#include "engine/core/log.h"
#include "engine/data/content_loader.h"
#include "engine/data/json_text.h"
#include "engine/data/scene_writer.h"

namespace ContentTest {
namespace {

// Lists parents before children, so the first entry is the document itself and the list is never
// empty. The pointers lead into the tree and may dangle once it is restructured, so collect again
// after a change.
void CollectNodes(nlohmann::json& node, std::vector<nlohmann::json*>& out) {
  out.push_back(&node);
  if (node.is_object() || node.is_array())
    for (auto& child : node) CollectNodes(child, out);
}

const nlohmann::json& SomeValue(std::mt19937& rng) {
  static const std::vector<nlohmann::json> values = {
      nullptr,
      true,
      0,
      -1,
      3.5,
      1e300,
      -9223372036854775807LL,
      18446744073709551615ULL,
      "",
      "Player",
      "#FF0000",
      nlohmann::json::array(),
      nlohmann::json::array({1, 2, 3}),
      nlohmann::json::object(),
      {{"object", "Player/Root"}},
      {{"object", "Player/Root#TestCounter"}},
      {{"asset", "Settings"}},
      {{"prefab", "Bullet"}},
      {{"prefab", "Armory"}},
      nlohmann::json::array({{{"target", "Enemy"}, {"method", "SetActive"}, {"argument", true}}}),
      {{"name", "X"}, {"children", nlohmann::json::array({{{"prefab", "Bullet"}}})}}};
  return values[rng() % values.size()];
}

// One random change to the text or to the document, as a careless edit or a broken tool would.
std::string Mutate(std::string text, std::mt19937& rng) {
  static const std::string kSignificant = "{}[]\":,0123456789-+eE.tfnul \\/#\n";
  // An empty text or list gives 0 here instead of a division by zero.
  const auto at = [&](std::size_t size) { return size == 0 ? 0 : rng() % size; };
  // Four of the seven outcomes edit the raw text and may leave invalid JSON; the other three fall
  // out to the structural edits below, which need a text that still parses.
  switch (rng() % 7) {
    case 0:
      if (!text.empty()) text[at(text.size())] = static_cast<char>(rng() % 256);
      return text;
    case 1:
      text.insert(text.begin() + static_cast<long>(at(text.size() + 1)),
                  kSignificant[at(kSignificant.size())]);
      return text;
    case 2:
      if (!text.empty()) text.erase(at(text.size()), 1 + rng() % 8);
      return text;
    case 3:
      return text.substr(0, at(text.size()));
    default:
      break;
  }
  nlohmann::json document;
  JsonTextError error;
  // An earlier edit may already have made the text unparseable, and then it goes back as it came.
  if (!ParseJsonText(text, document, error)) return text;
  std::vector<nlohmann::json*> nodes;
  CollectNodes(document, nodes);
  nlohmann::json& node = *nodes[at(nodes.size())];
  switch (rng() % 3) {
    case 0:
      node = SomeValue(rng);
      break;
    case 1:
      if (node.is_object() && !node.empty()) {
        auto it = node.begin();
        std::advance(it, static_cast<long>(at(node.size())));
        node.erase(it);
      }
      break;
    default:
      if (node.is_array() && !node.empty()) node.push_back(node[at(node.size())]);
      break;
  }
  return document.dump();
}

// Thousands of damaged versions of a real scene: each one loads (or is refused) without a crash
// and without hanging, and the objects it makes can be called and written back.
TEST(ContentFuzzTest, DamagedScenesNeverCrashOrHang) {
  RegisterTypes();
  ScopedLogCapture quiet;
  World world;
  ContentLoader loader(world, FixturePath("valid"));
  loader.Diagnostics().SetLogging(false);
  loader.LoadAll();
  std::string base;
  ASSERT_EQ(ReadTextFile(FixturePath("valid/scenes/Game.json"), base), ReadFileStatus::Ok);

  std::string current;
  // The builder holds current by reference, so each LoadScene reads the text of the case at hand
  // without a new registration.
  world.Scenes().RegisterSceneBuilder("Fuzz", [&](World&, Scene& scene) {
    return loader.BuildSceneText("fuzz.json", current, scene);
  });
  std::mt19937 rng(1234567);
  int built = 0;
  constexpr int kCases = 3000;
  for (int i = 0; i < kCases; ++i) {
    current = base;
    const int edits = 1 + static_cast<int>(rng() % 3);
    for (int e = 0; e < edits; ++e) current = Mutate(current, rng);
    auto op = world.Scenes().LoadScene("Fuzz");
    world.Step(0.016f);
    ASSERT_TRUE(op->Done()) << "case " << i;
    if (op->Failed()) continue;
    ++built;
    for (Probe* p : world.FindObjectsOfType<Probe>(true)) {
      p->onHit.Invoke();
      p->onScore.Invoke(i);
    }
    // The written text is dropped: what counts here is that writing a partly loaded scene
    // finishes.
    if (Scene* scene = world.Scenes().FindScene("Fuzz")) SceneWriter::WriteScene(world, *scene);
  }
  // Most damage still leaves a file that loads in part.
  EXPECT_GT(built, kCases / 3);
  EXPECT_GT(loader.Diagnostics().ErrorCount(), 0);
}

}  // namespace
}  // namespace ContentTest
