/*
 * Checks variables that live as assets of a world and so carry a value between components and from
 * one scene to the next. Each test creates its own world and variables, changes them directly or
 * through components, and reads the value back. Where components are involved, the outcome depends
 * on when Awake runs, so the tests control creation order and activation.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/data/type_builder.h"
#include "framework/variables/float_variable.h"
#include "framework/variables/int_variable.h"
#include "framework/variables/string_variable.h"
#include "framework/variables/transform_assigner.h"
#include "framework/variables/transform_variable.h"

namespace {
using namespace Framework::ScriptableVariables;

TEST(ScriptableVariable, ObjectValueBoxesTheCurrentValue) {
  Engine::World world;
  auto& count = world.Assets().Create<IntVariable>("shootCountValue");
  auto& label = world.Assets().Create<StringVariable>("label");
  count.SetValue(3);
  label.SetValue("evolve");
  const BaseScriptableVariable& anyCount = count;
  const BaseScriptableVariable& anyLabel = label;
  // any_cast needs the exact stored type and throws on any other, so this checks the boxed type as
  // well as the value.
  EXPECT_EQ(std::any_cast<int>(anyCount.ObjectValue()), 3);
  EXPECT_EQ(std::any_cast<std::string>(anyLabel.ObjectValue()), "evolve");
  count.SetValue(-8);  // no clamping
  EXPECT_EQ(std::any_cast<int>(anyCount.ObjectValue()), -8);
}

// The level's reset runs in some component's Awake; whoever wakes first reads what is there.
class StatReader : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "StatReader";
  void Awake() override { seen->push_back(stat->Value()); }
  // Awake uses both pointers unchecked, so they must be set after AddComponent and before the
  // object wakes up.
  FloatVariable* stat = nullptr;
  std::vector<float>* seen = nullptr;
};
class StatResetter : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "StatResetter";
  void Awake() override { stat->SetValue(0); }
  FloatVariable* stat = nullptr;
};

TEST(ScriptableVariable, KeepsThePreviousLevelsValueUntilTheResetRuns) {
  Engine::World world;
  auto& damage = world.Assets().Create<FloatVariable>("damageValue");
  std::vector<float> seen;
  world.Scenes().RegisterSceneBuilder("Game", [&](Engine::World& w, Engine::Scene&) {
    // Objects of a scene being built wake up together, in creation order, once it is complete.
    auto* reader = w.CreateObject("reader").AddComponent<StatReader>();
    reader->stat = &damage;
    reader->seen = &seen;
    // Created after the reader, so it also wakes after it. In the opposite order the second
    // reading would be 0 instead of 4.5.
    w.CreateObject("shop").AddComponent<StatResetter>()->stat = &damage;
    return true;
  });
  world.Scenes().LoadScene("Game");
  world.Step(1 / 60.f);
  damage.SetValue(4.5f);  // a damage wall raised it during the run

  world.Scenes().LoadScene("Game");
  world.Step(1 / 60.f);
  // The first load reads the initial 0. The second reads 4.5, left from the run before, and only
  // then does the resetter put 0 back.
  EXPECT_EQ(seen, (std::vector<float>{0, 4.5f}));
  EXPECT_EQ(damage.Value(), 0);
}

TEST(TransformAssigner, PublishesItsTransformWhichReadsEmptyOnceDestroyed) {
  Engine::World world;
  auto& target = world.Assets().Create<TransformVariable>("cameraTarget");
  Engine::SceneObject& object = world.CreateObject("target");
  // Inactive from the start, so that adding the component does not wake it before its variable is
  // assigned.
  object.SetActive(false);
  object.AddComponent<TransformAssigner>()->variable = &target;
  EXPECT_EQ(target.Value().Get(), nullptr) << "written when the component wakes up";
  object.SetActive(true);
  EXPECT_EQ(target.Value().Get(), &object.GetTransform());

  world.Destroy(&object);
  // The variable is read after a step has followed Destroy; nothing here clears it, so the empty
  // result comes from the reference it holds.
  world.Step(1 / 60.f);
  EXPECT_EQ(target.Value().Get(), nullptr);
}

}  // namespace
