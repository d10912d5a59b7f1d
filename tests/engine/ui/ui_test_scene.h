/*
 * Sets up a small UI world for tests of where anchored elements land. The fixture makes one canvas
 * for a 540 by 960 screen, AddRect hangs elements under it or under another object for nested
 * layouts, and ExpectRect compares a resulting rectangle with the expected one within a
 * thousandth.
 */
#pragma once
// A world with one portrait canvas and helpers to hang anchored elements under it.

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace UiTest {

struct Placement {
  Engine::Vector2 anchorMin{0.5f, 0.5f};
  Engine::Vector2 anchorMax{0.5f, 0.5f};
  Engine::Vector2 pivot{0.5f, 0.5f};
  Engine::Vector2 anchoredPosition{0, 0};
  Engine::Vector2 sizeDelta{100, 100};
};

class UiScene : public ::testing::Test {
 protected:
  UiScene() { ui.SetScreenSize({540, 960}); }

  Engine::RectTransform& AddRect(const char* name, const Placement& p,
                                 Engine::SceneObject* parent = nullptr) {
    Engine::SceneObject& o =
        world.CreateObject(name, &(parent ? *parent : canvasObject).GetTransform());
    auto* rt = o.AddComponent<Engine::RectTransform>();
    rt->anchorMin = p.anchorMin;
    rt->anchorMax = p.anchorMax;
    rt->pivot = p.pivot;
    rt->anchoredPosition = p.anchoredPosition;
    rt->sizeDelta = p.sizeDelta;
    return *rt;
  }

  // The order of these members matters: ui and canvasObject are initialised from world, and canvas
  // from canvasObject, so each has to stay below what it uses. The constructor body runs after
  // them.
  Engine::World world;
  Engine::UiSystem& ui = Engine::UiSystem::Of(world);
  Engine::SceneObject& canvasObject = world.CreateObject("Canvas");
  Engine::Canvas& canvas = *canvasObject.AddComponent<Engine::Canvas>();
};

inline void ExpectRect(const Engine::Rect& actual, const Engine::Rect& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
  EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

}  // namespace UiTest
