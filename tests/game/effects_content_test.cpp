// The shipped effects: every pooled effect the game names plays particles each time it is used
// and has played out before its copy frees itself; the gun shows its break; bad emitter values
// are reported at load.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/fx/fx_registry.h"
#include "engine/fx/particle_emitter.h"
#include "framework/utilities/deactivate_after.h"
#include "framework/utilities/pooling_system.h"
#include "game/gun.h"
#include "game/player.h"
#include "game/support/load_reports.h"
#include "game/support/road_session.h"
#include "support/case_name.h"

namespace GameAssets::Scripts {
namespace {

using Testing::LoadReport;
using Testing::RoadSession;

// The emitter registry is shared by all worlds, so the sum takes in just the emitters whose world
// is the one passed in, compared by address. Without that check, particles from another live world
// would leak into a test's count.
std::size_t LiveParticles(const Engine::World& world) {
  std::size_t alive = 0;
  for (const Engine::ParticleEmitter* emitter : Engine::FxRegistry::Emitters())
    if (&emitter->GetWorld() == &world) alive += emitter->AliveCount();
  return alive;
}

class PooledEffect : public testing::TestWithParam<const char*> {};

// Each pass needs the world empty of live particles, which the check before the loop and the one
// near the end of each use ensure; a count of at least 10 can then come only from the copy just
// taken. No frame runs between taking the copy and counting, so the effect has to emit as part of
// being taken from the pool.
TEST_P(PooledEffect, PlaysOnEveryUseAndEndsBeforeItsCopyIsFree) {
  RoadSession session;
  auto* pool = PoolingSystem::Instance();
  ASSERT_NE(pool, nullptr);
  ASSERT_EQ(LiveParticles(session.world), 0u);
  for (int use = 0; use < 3; ++use) {
    Engine::SceneObject* copy = pool->InstantiateItem(GetParam(), Engine::Vector3(0, 0, 5));
    ASSERT_NE(copy, nullptr);
    const auto* off = copy->GetComponent<Framework::Utilities::DeactivateAfter>();
    ASSERT_NE(off, nullptr);
    EXPECT_GE(LiveParticles(session.world), 10u) << "use " << use;
    // Two frames before the copy switches itself off, its last particle is gone.
    session.Run(off->seconds - 2 * session.Dt());
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_EQ(LiveParticles(session.world), 0u) << "use " << use;
    // The clock stands two frames short of the switch-off here, and this stretch carries it past
    // that moment. The copy is therefore inactive before the next use asks the pool for the same
    // effect again.
    session.Run(0.1f);
    EXPECT_FALSE(copy->ActiveSelf()) << "use " << use;
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, PooledEffect,
                         testing::Values("ClaimFX", "EvolveUpFX", "BulletUpFX", "FireRateUpFX",
                                         "IncomeUpFX"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           // GoogleTest accepts only letters, digits and underscores in a
                           // parameter name, which these effect names already satisfy, so they are
                           // used unchanged.
                           return std::string(info.param);
                         });

TEST(GunBreak, EveryShippedGunBurstsIntoShardsAndSparks) {
  RoadSession session;
  const GameConfigs& configs = session.Configs();
  // With an empty gun list the loop below would check nothing and the test would still pass.
  ASSERT_FALSE(configs.guns.empty());
  for (std::size_t i = 0; i < configs.guns.size(); ++i) {
    const Engine::SceneObject* prefab = configs.guns[i].Get();
    ASSERT_NE(prefab, nullptr) << i;
    Engine::SceneObject* copy = &session.world.Instantiate(*prefab);
    copy->SetActive(true);
    Gun* gun = copy->GetComponent<Gun>();
    ASSERT_NE(gun, nullptr);
    ASSERT_EQ(gun->breakParticles.size(), 2u) << i;
    // The loop never advances time, so shards from the guns broken earlier may still be alive in
    // this world. The total is therefore compared with the count just before this break, not with
    // zero.
    const std::size_t before = LiveParticles(session.world);
    gun->Death(1);
    // Both emitters are checked one by one, because a rise in the total alone would also pass if
    // just one of them had fired.
    for (const auto& burst : gun->breakParticles) {
      ASSERT_TRUE(burst) << i;
      EXPECT_GT(burst->AliveCount(), 0u) << i;
    }
    EXPECT_GT(LiveParticles(session.world), before);
  }
}

struct BadEmitterCase {
  const char* name;
  const char* fields;
  const char* field;    // reported at
  const char* message;  // part of the report
};

class BadEmitter : public testing::TestWithParam<BadEmitterCase> {};

// Splices the case's JSON object into a road holding one object with one component, which is why
// both indices in the expected path are 0. The case "no lifetime", for instance, must be reported
// at /objects/0/components/0/fields/lifetime. The road itself must still build, since a bad
// emitter is reported and does not fail the load.
TEST_P(BadEmitter, IsReportedAtTheFieldConcerned) {
  const BadEmitterCase& c = GetParam();
  RoadSession session;
  ASSERT_TRUE(session.BuildRoad(std::string(R"j([{"name": "Effect", "components": [
      {"type": "ParticleEmitter", "fields": )j") +
                                c.fields + "}]}]"));
  const std::vector<LoadReport> reports =
      Testing::LoadReports(session.loader->Diagnostics(), "scenes/TestRoad.json");
  // Must stop the test on a mismatch, because the failure message below calls front(), which is
  // undefined on an empty list.
  ASSERT_EQ(reports.size(), 1u) << c.name;
  EXPECT_EQ(Testing::ReportsAt(reports, std::string("/objects/0/components/0/fields/") + c.field,
                               c.message),
            1)
      << reports.front().path << ": " << reports.front().message;
}

// A new case must break one rule only, as the test demands a single report. The spread limit
// depends on the shape: 120 is already refused for a Ring, with its own message. In "too many at
// once" the stream alone could keep 1000 × 60 = 60000 particles alive, far over 4096, and the
// report lands on rate, not on burstCount.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadEmitter,
    testing::Values(
        BadEmitterCase{"no burst and no stream", R"({"burstCount": 0})", "burstCount", "no burst"},
        BadEmitterCase{"stream without duration", R"({"burstCount": 0, "rate": 20})", "burstCount",
                       "no burst"},
        BadEmitterCase{"no lifetime", R"({"lifetime": 0})", "lifetime", "lifetime of 0"},
        BadEmitterCase{"no size", R"({"startSize": 0, "endSize": 0})", "startSize",
                       "neither startSize"},
        BadEmitterCase{"spread past all round", R"({"spread": 270})", "spread", "spread of 270"},
        BadEmitterCase{"ring tilted past upright", R"({"shape": "Ring", "spread": 120})", "spread",
                       "tilted by 120"},
        BadEmitterCase{"negative radius", R"({"shape": "Sphere", "radius": -1})", "radius",
                       "radius of -1"},
        BadEmitterCase{"too many at once",
                       R"({"burstCount": 1000, "rate": 1000, "duration": 60, "lifetime": 60})",
                       "rate", "more than 4096"},
        BadEmitterCase{"tint without a renderer", R"({"tintFromRenderer": true})",
                       "tintFromRenderer", "no MeshRenderer"}),
    Tests::ByCaseName{});

}  // namespace
}  // namespace GameAssets::Scripts
