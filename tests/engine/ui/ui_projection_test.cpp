#include "engine/ui/ui_projection.h"

#include <gtest/gtest.h>

#include "engine/core/camera.h"
#include "engine/core/camera_projection.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace {
using namespace Engine;

// Labels and coins ask for their pixel every frame and the camera's view is kept between asks.
// After each change below the pixel must be exactly the one a fresh projection gives: a view
// kept past a move of the camera or its rig, a new field of view, a new screen or another camera
// would put the labels where the camera no longer looks.
TEST(UiProjection, FollowsEveryChangeOfTheCameraAndTheScreen) {
  World world;
  UiSystem& ui = UiSystem::Of(world);
  ui.SetScreenSize({800, 600});
  Transform& rig = world.CreateObject("Rig").GetTransform();
  SceneObject& eye = world.CreateObject("Camera", &rig);
  Camera* camera = eye.AddComponent<Camera>();
  Camera* other = world.CreateObject("Other").AddComponent<Camera>();
  other->GetTransform().SetPosition({0, 20, -5});
  other->GetTransform().SetRotation(Euler(60, 0, 0));

  struct Change {
    const char* name;
    void (*apply)(World&, Transform& rig, Camera& camera);
  };
  const Change changes[] = {
      {"first look", [](World&, Transform&, Camera&) {}},
      {"nothing changed", [](World&, Transform&, Camera&) {}},
      {"camera moved",
       [](World&, Transform&, Camera& c) {
         c.GetTransform().SetLocalPosition({0, 3, -8});
       }},
      {"camera turned",
       [](World&, Transform&, Camera& c) { c.GetTransform().SetLocalRotation(Euler(15, 0, 0)); }},
      {"rig moved",
       [](World&, Transform& r, Camera&) {
         r.SetPosition({2, 0, 40});
       }},
      {"rig turned", [](World&, Transform& r, Camera&) { r.SetLocalRotation(Euler(0, 20, 0)); }},
      {"field of view", [](World&, Transform&, Camera& c) { c.fieldOfView = 40; }},
      {"screen size",
       [](World& w, Transform&, Camera&) {
         UiSystem::Of(w).SetScreenSize({1080, 1920});
       }},
  };
  const Vector3 points[] = {{0, 0, 50}, {3, 1, 45}, {-6, 2, 60}};
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    change.apply(world, rig, *camera);
    const Vector2 screen = UiSystem::ScreenOf(world).size;
    for (const Camera* through : {camera, other, camera}) {
      for (const Vector3& p : points) {
        const Vector3 fresh = WorldToScreenPoint(*through, p, screen);
        EXPECT_EQ(UiScreenPointOf(world, through, p), Vector2(fresh.x, fresh.y));
      }
    }
  }
}

// A camera made after another was destroyed may take its place in memory; it is another camera
// with its own view all the same.
TEST(UiProjection, ANewCameraInAnOldOnesPlaceHasItsOwnView) {
  const Vector3 point(1, 2, 30);
  for (int round = 0; round < 2; ++round) {
    World world;
    Camera* camera = world.CreateObject("Camera").AddComponent<Camera>();
    camera->GetTransform().SetPosition({static_cast<float>(round) * 5, 0, 0});
    camera->fieldOfView = 60;
    const Vector2 screen = UiSystem::ScreenOf(world).size;
    const Vector3 fresh = WorldToScreenPoint(*camera, point, screen);
    EXPECT_EQ(UiScreenPointOf(world, camera, point), Vector2(fresh.x, fresh.y)) << round;
  }
}

}  // namespace
