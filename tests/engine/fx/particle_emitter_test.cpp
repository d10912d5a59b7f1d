#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/mesh_renderer.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/fx/fx_batch.h"
#include "engine/fx/fx_registry.h"
#include "engine/fx/particle_emitter.h"
#include "support/allocation_counter.h"
#include "support/case_name.h"

namespace Engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// An emitter on an object of its own, switched on after the test has set its fields.
struct EmitterRig {
  World world;
  SceneObject& object = world.CreateObject("Effect");
  ParticleEmitter* emitter = nullptr;

  EmitterRig() {
    object.SetActive(false);
    emitter = object.AddComponent<ParticleEmitter>();
  }
  void Run(int frames) { world.RunFrames(frames, kFrame); }
};

struct LifeCase {
  const char* name;
  int burstCount;
  float rate;
  float duration;
  float lifetime;
  float randomness;
  // Particles alive after each span of frames, in order.
  std::vector<std::pair<int, std::size_t>> aliveAfter;
};

class EmitterLife : public testing::TestWithParam<LifeCase> {};

TEST_P(EmitterLife, EmitsTheBurstAndStreamAndNoParticleOutlivesItsLifetime) {
  const LifeCase& c = GetParam();
  EmitterRig rig;
  rig.emitter->burstCount = c.burstCount;
  rig.emitter->rate = c.rate;
  rig.emitter->duration = c.duration;
  rig.emitter->lifetime = c.lifetime;
  rig.emitter->randomness = c.randomness;
  rig.object.SetActive(true);
  const int burst = c.lifetime > 0 ? c.burstCount : 0;
  EXPECT_EQ(rig.emitter->AliveCount(), static_cast<std::size_t>(burst)) << "on enable";
  for (const auto& [frames, alive] : c.aliveAfter) {
    rig.Run(frames);
    EXPECT_EQ(rig.emitter->AliveCount(), alive) << "after " << frames << " more frames";
    for (const Particle& p : rig.emitter->Particles()) EXPECT_LT(p.age, c.lifetime);
    EXPECT_LE(rig.emitter->AliveCount(), rig.emitter->Capacity());
  }
}

std::string LifeName(const testing::TestParamInfo<LifeCase>& info) {
  return Tests::CaseIdentifier(info.param.name);
}

// Lifetimes and durations end between frames, so no count rests on how a sum of frame times
// rounds: a lifetime of 0.51 s is 30.6 frames, so a particle is gone at its 31st frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, EmitterLife,
    testing::Values(LifeCase{"burst lives its lifetime", 12, 0, 0, 0.51f, 0, {{30, 12}, {1, 0}}},
                    LifeCase{"random lifetimes are never longer", 40, 0, 0, 0.51f, 1, {{31, 0}}},
                    // 60 a second for 0.508 s is one particle a frame for 30 frames; each
                    // lives 31 frames.
                    LifeCase{"stream for its duration",
                             0,
                             60,
                             0.508f,
                             0.51f,
                             0,
                             {{1, 1}, {29, 30}, {2, 29}, {28, 1}, {1, 0}}},
                    // 10 a second is one every 6 frames; the burst lives 16 frames.
                    LifeCase{
                        "burst then stream", 5, 10, 0.95f, 0.26f, 0, {{15, 7}, {35, 3}, {30, 0}}},
                    LifeCase{"nothing without lifetime", 8, 30, 1, 0, 0, {{10, 0}}}),
    LifeName);

TEST(ParticleEmitter, EachEnableReplaysInTheSamePoolWithoutGrowing) {
  EmitterRig rig;
  rig.emitter->burstCount = 20;
  rig.emitter->rate = 30;
  rig.emitter->duration = 0.4f;
  rig.emitter->lifetime = 0.3f;
  rig.object.SetActive(true);
  const std::size_t capacity = rig.emitter->Capacity();
  const Particle* storage = rig.emitter->Particles().data();
  EXPECT_EQ(capacity, rig.emitter->WantedCapacity());
  for (int use = 0; use < 50; ++use) {
    rig.Run(use % 7 * 5);  // given back at every stage of its play
    rig.object.SetActive(false);
    EXPECT_EQ(rig.emitter->AliveCount(), 0u) << "a copy back in its pool shows nothing";
    rig.object.SetActive(true);
    EXPECT_EQ(rig.emitter->AliveCount(), 20u) << "use " << use;
    EXPECT_EQ(rig.emitter->Capacity(), capacity);
    EXPECT_EQ(rig.emitter->Particles().data(), storage);
  }
}

// A level's bursts wait switched off, beyond any number listed so far, and come on together in
// the middle of play (a row of bricks breaking); a prepared world has room for all of them.
TEST(ParticleEmitter, SwitchingOnEffectsOfAPreparedWorldAllocatesNothing) {
  World world;
  std::vector<SceneObject*> bursts;
  const std::size_t many = FxRegistry::Emitters().size() + 300;
  for (std::size_t i = 0; i < many; ++i) {
    SceneObject& object = world.CreateObject("Burst");
    object.SetActive(false);
    ParticleEmitter* emitter = object.AddComponent<ParticleEmitter>();
    emitter->burstCount = 20 + static_cast<int>(i % 5);
    emitter->rate = 10;
    emitter->duration = 0.5f;
    bursts.push_back(&object);
  }
  // As many other objects come to life at the level's start, so the world's own queue of
  // components to start has grown before, as it has in a level under way.
  for (std::size_t i = 0; i < many; ++i) world.CreateObject("Prop").AddComponent<MeshRenderer>();
  world.RunFrames(1, kFrame);
  FxRegistry::Prepare(world);
  const uint64_t allocations = ::Testing::AllocationsDuring([&] {
    for (SceneObject* object : bursts) object->SetActive(true);
    world.RunFrames(3, kFrame);
  });
  EXPECT_EQ(allocations, 0u);
  EXPECT_GE(FxRegistry::Emitters().size(), many);
  EXPECT_GE(bursts.back()->GetComponent<ParticleEmitter>()->AliveCount(), 20u);
}

TEST(ParticleEmitter, AFullPoolDropsTheExtraParticlesInsteadOfGrowing) {
  EmitterRig rig;
  rig.emitter->burstCount = 10;
  rig.object.SetActive(true);
  ASSERT_EQ(rig.emitter->Capacity(), 10u);
  // Content changed on a live copy asks for more than its pool holds: it shows what fits.
  rig.emitter->rate = 600;
  rig.emitter->duration = 1;
  rig.emitter->lifetime = 1;
  rig.Run(20);
  EXPECT_EQ(rig.emitter->AliveCount(), 10u);
  EXPECT_EQ(rig.emitter->Capacity(), 10u);
}

TEST(ParticleEmitter, WaitsForPlayWhenNotPlayingOnEnable) {
  EmitterRig rig;
  rig.emitter->playOnEnable = false;
  rig.object.SetActive(true);
  rig.Run(3);
  EXPECT_EQ(rig.emitter->AliveCount(), 0u);
  rig.emitter->Play();
  EXPECT_EQ(rig.emitter->AliveCount(), 12u);
}

TEST(ParticleEmitter, WorldParticlesStayBehindAndLocalOnesTravelWithTheEmitter) {
  for (const SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
    EmitterRig rig;
    rig.emitter->simulationSpace = space;
    rig.emitter->speed = 0;
    rig.object.SetActive(true);
    rig.object.GetTransform().SetPosition(Vector3(0, 0, 50));
    FxBatch batch;
    batch.Build(rig.world, Matrix4(1.0f));
    ASSERT_EQ(batch.ParticleCount(), 12u);
    const float z = batch.Vertices().front().position.z;
    EXPECT_NEAR(z, space == SimulationSpace::World ? 0.0f : 50.0f, 0.5f);
  }
}

TEST(ParticleEmitter, TakesItsTintFromThePaintedRendererWhenPlayed) {
  EmitterRig rig;
  auto* painted = rig.object.AddComponent<MeshRenderer>();
  rig.emitter->tintFromRenderer = true;
  rig.emitter->startColor = Color{1, 0.5f, 1, 1};
  rig.emitter->endColor = Color{1, 0.5f, 1, 1};
  painted->color = Color{0.2f, 0.8f, 0.4f, 1};
  rig.object.SetActive(true);
  painted->color = Color{1, 1, 1, 1};  // painted after the burst: the burst keeps its colour
  const Color shown = rig.emitter->ColorOf(rig.emitter->Particles().front());
  EXPECT_FLOAT_EQ(shown.r, 0.2f);
  EXPECT_FLOAT_EQ(shown.g, 0.4f);
  EXPECT_FLOAT_EQ(shown.b, 0.4f);
}

TEST(ParticleEmitter, ListedForDrawingOnlyWhileEnabledAndActive) {
  const auto listed = [](const ParticleEmitter* e) {
    const auto all = FxRegistry::Emitters();
    return std::count(all.begin(), all.end(), e);
  };
  EmitterRig rig;
  EXPECT_EQ(listed(rig.emitter), 0);
  rig.object.SetActive(true);
  EXPECT_EQ(listed(rig.emitter), 1);
  rig.emitter->SetEnabled(false);
  EXPECT_EQ(listed(rig.emitter), 0);
  rig.emitter->SetEnabled(true);
  const ParticleEmitter* gone = rig.emitter;
  rig.world.Destroy(&rig.object);
  rig.Run(1);
  EXPECT_EQ(listed(gone), 0);
}

}  // namespace
}  // namespace Engine
