#pragma once
// Shared by the tween tests: a world of its own and short ways to make and read objects.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "engine/tween/tweens.h"

namespace Engine {

// Quarter-second frames keep the expected values exact in binary floating point.
inline constexpr float kFrame = 0.25f;

class TweenFixture : public ::testing::Test {
 protected:
  Transform& Make(std::string name = "Target", Transform* parent = nullptr) {
    return world.CreateObject(std::move(name), parent).GetTransform();
  }
  TweenSystem& Tweens() { return world.Tweens(); }

  World world;
};

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace Engine
