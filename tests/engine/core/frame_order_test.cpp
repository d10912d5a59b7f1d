/*
 * Checks the order of work inside one World::Step and the time values it leaves behind. A phase
 * observer, a scene builder, two subscriptions and a Probe component append to one log, so a
 * single vector comparison covers phases and callbacks together. Probe cannot see the test's
 * locals and writes through g_log, which must point at a live vector whenever a Probe is called.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/data/type_builder.h"

namespace {
using namespace Engine;

std::vector<std::string>* g_log = nullptr;

class Probe : public Component {
 public:
  void Start() override { g_log->push_back("Start"); }
  void Update() override { g_log->push_back("Update"); }
  void OnDestroy() override { g_log->push_back("OnDestroy"); }
};

const char* Name(FramePhase p) {
  switch (p) {
    case FramePhase::Input:
      return "[Input]";
    case FramePhase::SceneOps:
      return "[SceneOps]";
    case FramePhase::Start:
      return "[Start]";
    case FramePhase::Update:
      return "[Update]";
    case FramePhase::Tweens:
      return "[Tweens]";
    case FramePhase::Timers:
      return "[Timers]";
    case FramePhase::Physics:
      return "[Physics]";
    case FramePhase::Flush:
      return "[Flush]";
  }
  return "?";
}

TEST(FrameOrder, StepsRunInTheDocumentedOrder) {
  // Declared before the world, so it outlives the world and the lambdas that write to it.
  std::vector<std::string> log;
  g_log = &log;
  World world;
  world.Scenes().RegisterSceneBuilder("Level", [&](World& w, Scene&) {
    log.push_back("load");
    w.CreateObject("probe").AddComponent<Probe>();
    return true;
  });
  world.SetPhaseObserver([&](FramePhase p) { log.push_back(Name(p)); });
  Subscription perFrame = world.EveryUpdate().Subscribe([&] { log.push_back("stream"); });
  // A delay of 0 still waits for the Timers phase of the next step, and fires once: the second
  // frame logs no "timer".
  Subscription timer = world.Timer(0).Subscribe([&](int64_t) { log.push_back("timer"); });
  world.Scenes().LoadScene("Level", LoadSceneMode::Additive);
  world.Step(0.016f);
  // Asked between frames, this waits for the next step's flush, so Update runs once more and
  // OnDestroy comes after "[Flush]".
  world.Destroy(world.FindObjectOfType<Probe>() ? &world.FindObjectOfType<Probe>()->GetSceneObject()
                                                : nullptr);
  const std::vector<std::string> expected = {
      "[Input]", "[SceneOps]", "load",     "[Start]", "Start",     "[Update]", "stream",
      "Update",  "[Tweens]",   "[Timers]", "timer",   "[Physics]", "[Flush]"};
  EXPECT_EQ(log, expected);
  log.clear();
  world.Step(0.016f);
  const std::vector<std::string> second = {"[Input]",   "[SceneOps]", "[Start]",  "[Update]",
                                           "stream",    "Update",     "[Tweens]", "[Timers]",
                                           "[Physics]", "[Flush]",    "OnDestroy"};
  EXPECT_EQ(log, second);
  // The second step has already destroyed the Probe, so tearing down the world makes no call
  // through the null pointer.
  g_log = nullptr;
}

TEST(FrameOrder, DeltaTimeIsScaledAndClampedWhileUnscaledIsReal) {
  World world;
  world.GetTime().timeScale = 0.5f;
  world.Step(0.1f);
  EXPECT_FLOAT_EQ(world.GetTime().deltaTime, 0.05f);
  EXPECT_FLOAT_EQ(world.GetTime().unscaledDeltaTime, 0.1f);
  world.Step(2.0f);  // a hitch
  // The clamp comes before the scale: 2.0 is cut to maximumDeltaTime and then halved.
  EXPECT_FLOAT_EQ(world.GetTime().deltaTime, world.GetTime().maximumDeltaTime * 0.5f);
  EXPECT_FLOAT_EQ(world.GetTime().unscaledDeltaTime, 2.0f);
  EXPECT_EQ(world.GetTime().frameCount, 2u);
  world.GetTime().timeScale = 0;
  world.Step(0.1f);
  EXPECT_EQ(world.GetTime().deltaTime, 0.0f);
}

}  // namespace
