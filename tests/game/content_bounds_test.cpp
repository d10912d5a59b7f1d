// Counts that size work at start-up (pools, chains, finish walls, levels, evolve rungs) must be
// refused with a diagnostic when content gives an absurd number: a slip of the keyboard would
// otherwise stall the game for minutes or run it out of memory before the first frame.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/object.h"
#include "engine/data/content_diagnostics.h"
#include "engine/data/field_read_context.h"
#include "engine/data/type_info.h"
#include "game/game_bootstrap.h"
#include "support/case_name.h"

namespace GameAssets::Scripts {
namespace {

struct BoundCase {
  const char* type;
  const char* field;
  const char* json;        // the field's value in content
  const char* withinJson;  // a sensible value that must still load
};

class ContentBoundsTest : public ::testing::TestWithParam<BoundCase> {};

int ProblemsReading(const BoundCase& c, const char* json) {
  const Engine::TypeInfo* info = Engine::TypeRegistry::Get().Find(c.type);
  EXPECT_NE(info, nullptr) << c.type;
  if (!info) return -1;
  const Engine::FieldInfo* field = info->FindField(c.field);
  EXPECT_NE(field, nullptr) << c.type << "." << c.field;
  if (!field) return -1;
  std::unique_ptr<Engine::Object> object = info->create();
  Engine::ContentDiagnostics diagnostics;
  diagnostics.SetLogging(false);
  {
    Engine::FieldReadContext ctx(
        "bounds.json", Engine::FieldReadContext::Links{&diagnostics, nullptr, nullptr, false});
    Engine::FieldReadContext::Scope at(ctx, c.field);
    field->read(*object, nlohmann::json::parse(json), ctx);
  }
  return static_cast<int>(diagnostics.All().size());
}

TEST_P(ContentBoundsTest, AnAbsurdCountIsRefusedWhereItStands) {
  RegisterAllTypes();
  EXPECT_EQ(ProblemsReading(GetParam(), GetParam().json), 1);
  EXPECT_EQ(ProblemsReading(GetParam(), GetParam().withinJson), 0);
}

INSTANTIATE_TEST_SUITE_P(
    StartUpCounts, ContentBoundsTest,
    ::testing::Values(BoundCase{"GameConfigs", "bulletCount", "2147483647", "6"},
                      BoundCase{"GameConfigs", "finishWallCount", "1000000", "100"},
                      BoundCase{"BulletPooling", "count", "1000000", "100"},
                      BoundCase{"LevelSystem", "sceneCount", "2147483647", "25"},
                      BoundCase{"UpgradeConfigs", "evolve", "{\"evolveCount\": 2000000000}",
                                "{\"evolveCount\": 5}"},
                      BoundCase{"PoolingSystem", "defaultPoolAmount", "1000000", "10"}),
    [](const ::testing::TestParamInfo<BoundCase>& info) {
      return Tests::CaseIdentifier(std::string(info.param.type) + " " + info.param.field);
    });

}  // namespace
}  // namespace GameAssets::Scripts
