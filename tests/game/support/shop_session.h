#pragma once
// ShopSession: a RunSession whose screen UI takes fingers as the window does, with the HUD of the
// shipped main scene at hand. A tap lands on a UI element's middle.

#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "framework/utilities/currency.h"
#include "game/support/run_session.h"
#include "game/ui/ui_handler.h"
#include "game/ui/upgrade_button.h"

namespace GameAssets::Scripts::Testing {

class ShopSession : public RunSession {
 public:
  ShopSession() { Engine::UiSystem::Of(world).ConnectInput(world); }

  // The main scene loaded again, as between two levels: a new HUD and a new shop.
  void ReloadMainScene() {
    world.Scenes().LoadScene(0);
    world.Step(kFrame);
  }

  // A finger down and up again on the middle of `element`, and the frames that carry it.
  void Tap(const Engine::Component& element) {
    const Engine::RectTransform* rect =
        element.GetSceneObject().GetComponent<Engine::RectTransform>();
    ASSERT_NE(rect, nullptr) << element.GetSceneObject().Name() << " has no rect";
    const Engine::Vector2 middle = rect->ScreenRect().Center();
    const float height = static_cast<float>(Engine::UiSystem::Of(world).ScreenSize().y);
    const Engine::Vector2 framebuffer{middle.x, height - middle.y};
    input.Drag(0, framebuffer, framebuffer, 0);
    Run(3);
  }

  UIHandler& Hud() {
    UIHandler* hud = world.FindObjectOfType<UIHandler>();
    EXPECT_NE(hud, nullptr) << "the main scene has no HUD";
    return *hud;
  }
  Framework::Utilities::Currency& Wallet() {
    return Asset<Framework::Utilities::Currency>("Currency");
  }
};

}  // namespace GameAssets::Scripts::Testing
