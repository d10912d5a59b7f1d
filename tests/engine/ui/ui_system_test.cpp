#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace {
using namespace Engine;

Vector2 ScreenSizeOf(const World& world) { return UiSystem::ScreenOf(world).size; }

// The screen a world's UI is laid out on is looked up for every label and coin in every frame;
// the answer has to follow worlds as they come and go and UI systems made after a first look.
TEST(UiSystemScreen, FollowsTheAskingWorldAndAUiSystemMadeLater) {
  const Vector2 portrait(UiScreen::kDefaultWidth, UiScreen::kDefaultHeight);
  World first;
  EXPECT_EQ(ScreenSizeOf(first), portrait) << "no UiSystem yet";
  EXPECT_EQ(UiSystem::Find(first), nullptr);

  UiSystem::Of(first).SetScreenSize({800, 600});
  EXPECT_EQ(ScreenSizeOf(first), Vector2(800, 600)) << "made after a look that found none";

  World second;
  EXPECT_EQ(ScreenSizeOf(second), portrait) << "another world without one";
  UiSystem::Of(second).SetScreenSize({1080, 1920});
  EXPECT_EQ(ScreenSizeOf(first), Vector2(800, 600)) << "back to the first world";
  EXPECT_EQ(ScreenSizeOf(second), Vector2(1080, 1920));

  // Worlds made one after another may share an address; a new one never sees the old one's UI.
  for (int i = 0; i < 3; ++i) {
    auto world = std::make_unique<World>();
    EXPECT_EQ(ScreenSizeOf(*world), portrait) << "fresh world " << i;
    UiSystem::Of(*world).SetScreenSize({100 + i, 200});
    EXPECT_EQ(ScreenSizeOf(*world), Vector2(100 + i, 200)) << "fresh world " << i;
  }
}

}  // namespace
