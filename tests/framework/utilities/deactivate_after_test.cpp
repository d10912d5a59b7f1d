/*
 * Checks that the component switches its object off once the set time has passed since activation.
 */
#include "framework/utilities/deactivate_after.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace {
using Framework::Utilities::DeactivateAfter;

TEST(DeactivateAfter, SwitchesOffAfterItsTimeAndCountsAfreshOnEachActivation) {
  Engine::World world;
  world.GetTime().timeScale = 0;  // effects end on real time
  Engine::SceneObject& fx = world.CreateObject("ClaimFX");
  fx.SetActive(false);
  fx.AddComponent<DeactivateAfter>()->seconds = 0.5f;
  fx.SetActive(true);
  world.RunFrames(20, 0.02f);  // 0.4 s
  EXPECT_TRUE(fx.ActiveSelf());
  // Brings the total to 0.6 s, past the 0.5 s limit.
  world.RunFrames(10, 0.02f);
  EXPECT_FALSE(fx.ActiveSelf());

  fx.SetActive(true);
  world.RunFrames(10, 0.02f);
  fx.SetActive(false);  // given back early
  fx.SetActive(true);
  // With the 0.2 s played before, these 0.4 s would exceed 0.5 s if the count carried over.
  world.RunFrames(20, 0.02f);
  EXPECT_TRUE(fx.ActiveSelf()) << "the early give-back must not cut the next play short";
  world.RunFrames(10, 0.02f);
  EXPECT_FALSE(fx.ActiveSelf());
}

}  // namespace
