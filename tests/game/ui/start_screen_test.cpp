// The shipped interface while a level waits for its first touch: of the hint, the result
// panels, the faces and the settings, only the small settings button catches a touch, so every
// other spot of the road is free for the tap that starts the run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/support/road_session.h"

namespace GameAssets::Scripts::Testing {
namespace {

// Objects from `node` down that are shown and catch touches, by their path.
void Catchers(const Engine::Transform& node, const std::string& path,
              std::vector<std::string>& out) {
  const Engine::SceneObject& object = node.GetSceneObject();
  if (!object.ActiveInHierarchy()) return;
  const auto* image = object.GetComponent<Engine::Image>();
  const auto* text = object.GetComponent<Engine::Text>();
  if ((image && image->raycastTarget) || (text && text->raycastTarget) ||
      object.GetComponent<Engine::Button>())
    out.push_back(path);
  for (int i = 0; i < node.ChildCount(); ++i) {
    const Engine::Transform& child = *node.GetChild(i);
    Catchers(child, path + "/" + child.GetSceneObject().Name(), out);
  }
}

TEST(StartScreen, OnlyTheSettingsButtonCatchesATouchAndTheHintLetsTheTapThrough) {
  RoadSession session;
  session.Channel("NextLevelLoaded").Raise();
  session.Run(0.1f);
  const Engine::Canvas* canvas = session.world.FindObjectOfType<Engine::Canvas>();
  ASSERT_NE(canvas, nullptr);

  std::vector<std::string> catchers;
  for (const char* name : {"StartHint", "WinPanel", "LosePanel", "Faces", "SettingsPanel"}) {
    const Engine::Transform* root = canvas->GetTransform().Find(name);
    ASSERT_NE(root, nullptr) << "the main scene's interface has no " << name;
    Catchers(*root, name, catchers);
  }
  EXPECT_EQ(catchers, std::vector<std::string>{"SettingsPanel/SettingsButton"});

  const Engine::Transform* hint = canvas->GetTransform().Find("StartHint");
  ASSERT_TRUE(hint->GetSceneObject().ActiveInHierarchy());
  const auto* rect = hint->GetSceneObject().GetComponent<Engine::RectTransform>();
  ASSERT_NE(rect, nullptr);
  // Fingers come from the top left of the screen.
  Engine::UiSystem& ui = Engine::UiSystem::Of(session.world);
  const Engine::Vector2 centre = rect->ScreenRect().Center();
  EXPECT_FALSE(
      ui.RaycastUi(session.world, {centre.x, static_cast<float>(ui.ScreenSize().y) - centre.y}));
}

// The hint speaks to a player who has not started yet: once the run is on it must not cover the
// road.
TEST(StartScreen, TheHintGoesWhenTheRunStarts) {
  RoadSession session;
  session.Channel("NextLevelLoaded").Raise();
  session.Run(0.1f);
  const Engine::Canvas* canvas = session.world.FindObjectOfType<Engine::Canvas>();
  ASSERT_NE(canvas, nullptr);
  const Engine::Transform* hint = canvas->GetTransform().Find("StartHint");
  ASSERT_NE(hint, nullptr);
  ASSERT_TRUE(hint->GetSceneObject().ActiveInHierarchy());
  session.Channel("GameStarted").Raise();
  session.Run(0.1f);
  EXPECT_FALSE(hint->GetSceneObject().ActiveInHierarchy());
}

}  // namespace
}  // namespace GameAssets::Scripts::Testing
