#include <gtest/gtest.h>

#include <vector>

#include "engine/core/camera.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "support/allocation_counter.h"

namespace {
using namespace Engine;

struct CameraObject {
  bool tagged;  // "MainCamera"
  bool active;
  bool enabled;
};

// The tagged camera wins wherever it stands; without one the first usable camera does; an
// inactive object or a disabled camera never counts, tagged or not.
TEST(MainCamera, IsTheTaggedUsableCameraElseTheFirstUsableOne) {
  struct Row {
    const char* name;
    std::vector<CameraObject> cameras;
    int main;  // index into cameras, -1 for none
  };
  const Row rows[] = {
      {"none", {}, -1},
      {"one untagged", {{false, true, true}}, 0},
      {"tagged after untagged", {{false, true, true}, {true, true, true}}, 1},
      {"first of two untagged", {{false, true, true}, {false, true, true}}, 0},
      {"tagged but inactive", {{true, false, true}, {false, true, true}}, 1},
      {"tagged but disabled", {{false, true, true}, {true, true, false}}, 0},
      {"only unusable", {{false, false, true}, {true, true, false}}, -1},
  };
  for (const Row& r : rows) {
    World world;
    std::vector<Camera*> cameras;
    world.CreateObject("Ground");
    for (const CameraObject& c : r.cameras) {
      SceneObject& object = world.CreateObject("Camera");
      if (c.tagged) object.SetTag("MainCamera");
      Camera* camera = object.AddComponent<Camera>();
      camera->SetEnabled(c.enabled);
      object.SetActive(c.active);
      cameras.push_back(camera);
    }
    Camera* expected = r.main < 0 ? nullptr : cameras[static_cast<std::size_t>(r.main)];
    EXPECT_EQ(Camera::Main(world), expected) << r.name;
  }
}

// The renderer and the thrown balls ask for the main camera in their frames.
TEST(MainCamera, FindingItAllocatesNothing) {
  World world;
  for (int i = 0; i < 20; ++i) world.CreateObject("Prop");
  world.CreateObject("Side").AddComponent<Camera>();
  SceneObject& main = world.CreateObject("Main");
  main.SetTag("MainCamera");
  Camera* camera = main.AddComponent<Camera>();
  Camera* found = nullptr;
  EXPECT_EQ(::Testing::AllocationsDuring([&] { found = Camera::Main(world); }), 0u);
  EXPECT_EQ(found, camera);
}

}  // namespace
