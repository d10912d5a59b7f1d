/*
 * Compares what ListTypes prints with known types, then with the types of the game. The first test
 * uses three small classes in a registry of its own and checks the exact text; the second fills
 * the shared registry and checks that the listing is sorted and complete.
 */
#include "app/type_listing.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/shared_asset.h"
#include "engine/data/type_builder.h"
#include "engine/data/type_info.h"
#include "game/game_bootstrap.h"

namespace TracerRun {
namespace {

class Tuning : public Engine::SharedAsset {
 public:
  static constexpr const char* kTypeName = "Tuning";
  template <class B>
  static void Reflect(B& b) {
    b.Field("speed", &Tuning::speed);
    b.Field("label", &Tuning::label);
  }
  // The initial values here and in Runner are what the listing must show as defaults, so changing
  // one means changing the expected text.
  float speed = 2.5f;
  std::string label = "run";
};

class Runner : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "Runner";
  template <class B>
  static void Reflect(B& b) {
    // Declared out of alphabetical order: a listing keeps the author's order.
    b.Field("tuning", &Runner::tuning);
    b.Field("lives", &Runner::lives);
    b.Field("offset", &Runner::offset);
  }
  Tuning* tuning = nullptr;
  int lives = 3;
  Engine::Vector3 offset{0, 1, 0};
};

// It has no Reflect, which makes it the case for the "(no fields)" line.
class Marker : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "Marker";
};

TEST(TypeListingTest, TypesSortedByNameWithEachFieldsKindAndDefault) {
  Engine::TypeRegistry registry;
  // Added in an order that is not alphabetical, so the sorted output cannot come from the order of
  // adding.
  registry.Add(Engine::TypeOf<Tuning>());
  registry.Add(Engine::TypeOf<Runner>());
  registry.Add(Engine::TypeOf<Marker>());
  std::ostringstream out;
  ListTypes(registry, out);
  EXPECT_EQ(out.str(),
            "Marker (component)\n"
            "  (no fields)\n"
            "Runner (component)\n"
            "  tuning: asset reference = null\n"
            "  lives: int = 3\n"
            "  offset: Vector3 = [0.0,1.0,0.0]\n"
            "Tuning (asset)\n"
            "  speed: float = 2.5\n"
            "  label: string = \"run\"\n");
}

TEST(TypeListingTest, ListsEveryTypeOfTheGameOnce) {
  GameAssets::Scripts::RegisterAllTypes();
  const Engine::TypeRegistry& registry = Engine::TypeRegistry::Get();
  std::ostringstream out;
  ListTypes(registry, out);
  std::vector<std::string> listed;
  std::istringstream lines(out.str());
  // Field lines start with a space and are skipped; a type line such as "Runner (component)" is
  // cut at its first space to give "Runner".
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line[0] != ' ') listed.push_back(line.substr(0, line.find(' ')));
  // Equal counts, together with finding each registered name below, rule out a type that is
  // missing or listed twice.
  ASSERT_EQ(listed.size(), registry.All().size());
  // The binary search below depends on this order.
  EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
  for (const Engine::TypeInfo* type : registry.All())
    EXPECT_TRUE(std::binary_search(listed.begin(), listed.end(), type->name)) << type->name;
}

}  // namespace
}  // namespace TracerRun
