/*
 * Checks how a bar turns an evolve index and a value into two rung texts, two icons and a fill
 * share. The fixture wires the bar by hand in a bare world, with three rungs of its own instead of
 * the shipped content. UpdateValues changes texts and icons at once, while the fill glides to its
 * share over 0.125 s, so the tests step frames before they read it.
 */
#include "game/ui/evolve_progress.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "game/upgrade_configs.h"

namespace GameAssets::Scripts::UI {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class EvolveProgressTest : public ::testing::Test {
 protected:
  // The object stays inactive while its references are filled in, so the bar is complete when it
  // becomes active. bar must be set before the Child calls, which parent their objects to it.
  EvolveProgressTest() {
    upgrades.evolve.evolveCount = 5;
    upgrades.evolve.evolveUpCounts = {0, 10, 25};
    upgrades.evolve.evolveIcons = {"pistol", "rifle", "cannon"};

    Engine::SceneObject& object = world.CreateObject("EvolveProgress");
    object.SetActive(false);
    bar = object.AddComponent<EvolveProgress>();
    bar->upgradeConfigs = &upgrades;
    bar->barIcon = Child<Engine::Image>("Bar");
    bar->barIcon->type = Engine::ImageType::Filled;
    bar->barIcon->fillAmount = 0;
    bar->currentIcon = Child<Engine::Image>("CurrentIcon");
    bar->nextIcon = Child<Engine::Image>("NextIcon");
    bar->currentText = Child<Engine::Text>("CurrentText");
    bar->nextText = Child<Engine::Text>("NextText");
    bar->slider = Child<Engine::Slider>("Slider");
    bar->point = &world.CreateObject("Point", &object.GetTransform()).GetTransform();
    Engine::SceneObject& fx = world.CreateObject("EvolveUpFX", &object.GetTransform());
    fx.SetActive(false);
    bar->evolveUpFX = &fx;
    object.SetActive(true);
  }

  template <class T>
  T* Child(const char* name) {
    return world.CreateObject(name, &bar->GetTransform()).AddComponent<T>();
  }
  float Fill() const { return bar->barIcon->FillAmount(); }
  // The added half rounds to the nearest frame: 0.2 s gives 12 frames, more than the glide's 7.5.
  void Run(float seconds) { world.RunFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame); }

  Engine::World world;
  // Initialised from world, so it must stay declared after it.
  UpgradeConfigs& upgrades = world.Assets().Create<UpgradeConfigs>("UpgradeConfigs");
  EvolveProgress* bar = nullptr;
};

TEST_F(EvolveProgressTest, ShowsBothRungsAndGlidesToTheShareOfTheWayToTheNextModel) {
  struct Case {
    int index;
    float value;
    const char* current;
    const char* next;
    const char* currentIcon;
    const char* nextIcon;
    float fill;
  };
  // The fill is (value - current) / (next - current + 1), held to 0..1. Rungs 10 and 25 divide by
  // 16, so 26 gives 16 / 16 and 3 gives a negative share shown as 0. Index 9 is past the last rung
  // and shows the same as 2.
  const Case cases[] = {
      {0, 5, "0", "10", "pistol", "rifle", 5.0f / 11},
      {1, 26, "10", "25", "rifle", "cannon", 1},
      {1, 3, "10", "25", "rifle", "cannon", 0},
      // At the last model both sides show the last rung; the divisor is 1.
      {2, 25, "25", "25", "cannon", "cannon", 0},
      {2, 26, "25", "25", "cannon", "cannon", 1},
      {9, 25.5f, "25", "25", "cannon", "cannon", 0.5f},
  };
  for (const Case& c : cases) {
    bar->UpdateValues(c.index, c.value);
    EXPECT_EQ(bar->currentText->text, c.current) << c.index << " " << c.value;
    EXPECT_EQ(bar->nextText->text, c.next) << c.index << " " << c.value;
    EXPECT_EQ(bar->currentIcon->sprite, c.currentIcon) << c.index << " " << c.value;
    EXPECT_EQ(bar->nextIcon->sprite, c.nextIcon) << c.index << " " << c.value;
    Run(0.2f);
    EXPECT_NEAR(Fill(), c.fill, 1e-5) << c.index << " " << c.value;
    EXPECT_NEAR(bar->slider->Value(), c.fill, 1e-5) << c.index << " " << c.value;
  }
}

TEST_F(EvolveProgressTest, ASecondCallMidGlideStartsFromWhereTheBarStands) {
  bar->UpdateValues(0, 5);
  Run(0.05f);  // three of the glide's 7.5 frames
  const float halfway = Fill();
  EXPECT_NEAR(halfway, 5.0f / 11 * 0.4f, 1e-4);
  // Copied before the second call, so the first glide can still be asked whether it has ended.
  const Engine::Tween first = bar->tween;
  bar->UpdateValues(1, 26);
  EXPECT_FALSE(first.IsActive());
  EXPECT_FLOAT_EQ(Fill(), halfway);
  world.Step(kFrame);
  // One frame of 0.125 s from the bar's own fill towards 1, not from 5 / 11.
  EXPECT_NEAR(Fill(), halfway + (1 - halfway) * (kFrame / 0.125f), 1e-4);
  Run(0.2f);
  EXPECT_FLOAT_EQ(Fill(), 1);
}

TEST_F(EvolveProgressTest, WithoutArgumentsShowsWhatThePurchasesEarned) {
  world.Prefs().SetInt("evolveUpgradeLevel", 3);  // evolve level 6 on the first rung
  bar->UpdateValues();
  EXPECT_EQ(bar->currentVal, 0);
  EXPECT_EQ(bar->nextVal, 10);
  Run(0.2f);
  EXPECT_NEAR(Fill(), 6.0f / 11, 1e-5);
}

TEST_F(EvolveProgressTest, IsTheLiveBarAndShowsTheEvolveEffectOnDemand) {
  EXPECT_EQ(EvolveProgress::Instance(), bar);
  EXPECT_EQ(bar->Point(), bar->point.Get());
  bar->UseEvolveFX();
  // The fixture switched the effect off, so it is active only if the call did it.
  EXPECT_TRUE(bar->evolveUpFX->ActiveSelf());
}

}  // namespace
}  // namespace GameAssets::Scripts::UI
