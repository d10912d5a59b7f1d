#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/fx/fx_batch.h"
#include "engine/fx/trail_renderer.h"

namespace Engine {
namespace {

constexpr float kTrailFrame = 1.0f / 60.0f;

// A trail on an object that moves `step` along +Z every frame.
struct TrailRig {
  World world;
  SceneObject& object = world.CreateObject("Tracer");
  TrailRenderer* trail = object.AddComponent<TrailRenderer>();

  void Fly(int frames, float step) {
    for (int i = 0; i < frames; ++i) {
      Transform& t = object.GetTransform();
      t.SetPosition(t.Position() + Vector3(0, 0, step));
      world.Step(kTrailFrame);
    }
  }
};

TEST(TrailRenderer, KeepsAPointPerStretchTravelledAndDropsThemAfterItsTime) {
  struct Case {
    float step;         // travelled per frame
    float minDistance;  // between two points
    float time;
    std::size_t points;  // held after 60 frames of flight
  };
  // A time of 0.105 s (6.3 frames, so no rounding edge) keeps the points of this frame and the
  // 6 before it; a long time keeps what the ring holds; standing still, the one point there is.
  for (const Case c : {Case{0.5f, 0.3f, 0.105f, 7}, Case{0.5f, 0.9f, 0.105f, 3},
                       Case{0.5f, 0.3f, 10, 16}, Case{0, 0.3f, 0.105f, 1}}) {
    TrailRig rig;
    rig.trail->minVertexDistance = c.minDistance;
    rig.trail->time = c.time;
    rig.trail->maxPoints = 16;
    rig.Fly(60, c.step);
    EXPECT_EQ(rig.trail->PointCount(), c.points) << c.step << " " << c.minDistance << " " << c.time;
    EXPECT_EQ(rig.trail->Capacity(), 16u);
    for (std::size_t i = 1; i < rig.trail->PointCount(); ++i)
      EXPECT_LT(rig.trail->Point(i - 1).position.z, rig.trail->Point(i).position.z);
  }
}

TEST(TrailRenderer, SwitchedOnAgainOrClearedItStartsAfresh) {
  for (const bool viaClear : {false, true}) {
    TrailRig rig;
    rig.Fly(20, 0.5f);
    ASSERT_GT(rig.trail->PointCount(), 0u);
    if (viaClear) {
      rig.trail->Clear();
    } else {
      rig.object.SetActive(false);
      rig.object.SetActive(true);
    }
    rig.object.GetTransform().SetPosition(Vector3(30, 0, 0));
    rig.Fly(1, 0.5f);
    ASSERT_EQ(rig.trail->PointCount(), 1u) << viaClear;
    EXPECT_EQ(rig.trail->Point(0).position, Vector3(30, 0, 0.5f));
    // Nothing of the old flight is drawn: every ribbon vertex is near the new start.
    rig.Fly(2, 0.5f);
    FxBatch batch;
    batch.Build(rig.world, Matrix4(1.0f));
    EXPECT_GT(batch.RibbonSegmentCount(), 0u);
    for (const FxVertex& v : batch.Vertices()) EXPECT_NEAR(v.position.x, 30, 0.5f) << viaClear;
  }
}

}  // namespace
}  // namespace Engine
