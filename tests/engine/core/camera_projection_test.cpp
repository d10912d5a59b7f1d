#include "engine/core/camera_projection.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/camera.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace {
using namespace Engine;

// A 90 degree field of view on a 200 x 100 screen: the screen's edges lie at 45 degrees up and
// down and at atan(2) to the sides.
TEST(CameraProjection, MapsTheViewOntoScreenPixelsFromTheLowerLeftAndBack) {
  struct Row {
    const char* name;
    Vector3 cameraPosition, cameraEuler, world, screen;
  };
  const Row rows[] = {
      {"ahead is the middle", {0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {100, 50, 10}},
      {"top edge", {0, 0, 0}, {0, 0, 0}, {0, 10, 10}, {100, 100, 10}},
      {"right edge", {0, 0, 0}, {0, 0, 0}, {20, 0, 10}, {200, 50, 10}},
      {"lower left quarter", {0, 0, 0}, {0, 0, 0}, {-5, -2.5f, 5}, {50, 25, 5}},
      {"moved camera", {3, 4, -5}, {0, 0, 0}, {3, 4, 5}, {100, 50, 10}},
      {"turned right", {0, 0, 0}, {0, 90, 0}, {10, 0, 0}, {100, 50, 10}},
      {"looking down", {0, 10, 0}, {90, 0, 0}, {0, 0, 10}, {100, 100, 10}},
  };
  for (const Row& r : rows) {
    World world;
    SceneObject& object = world.CreateObject("Camera");
    object.GetTransform().SetPosition(r.cameraPosition);
    object.GetTransform().SetRotation(Euler(r.cameraEuler));
    Camera* camera = object.AddComponent<Camera>();
    camera->fieldOfView = 90;
    const Vector3 screen = WorldToScreenPoint(*camera, r.world, {200, 100});
    EXPECT_NEAR(screen.x, r.screen.x, 1e-3f) << r.name;
    EXPECT_NEAR(screen.y, r.screen.y, 1e-3f) << r.name;
    EXPECT_NEAR(screen.z, r.screen.z, 1e-3f) << r.name;
    // And back: the screen point at its depth is the world point it came from.
    const Vector3 back = ScreenToWorldPoint(*camera, r.screen, {200, 100});
    EXPECT_NEAR(glm::distance(back, r.world), 0.0f, 1e-3f) << r.name;
  }
}

TEST(WorldToScreenPoint, StaysFiniteOnTheCameraPlaneAndOnAnEmptyScreen) {
  World world;
  Camera* camera = world.CreateObject("Camera").AddComponent<Camera>();
  const Vector3 onPlane = WorldToScreenPoint(*camera, {1, 1, 0}, {0, 0});
  EXPECT_TRUE(std::isfinite(onPlane.x) && std::isfinite(onPlane.y));
  EXPECT_EQ(onPlane.z, 0);
}

}  // namespace
