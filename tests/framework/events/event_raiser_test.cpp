/*
 * Checks the components that turn engine callbacks into listener calls: trigger contacts,
 * collisions and the lifecycle moments of an object. Some cases step a whole world and let the
 * physics find the contact, while others call the component callback directly and need no contact
 * at all. Listeners write into locals captured by reference, so the final content of those locals
 * shows which calls came and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "framework/events/collision_enter.h"
#include "framework/events/created_raiser.h"
#include "framework/events/disabled_raiser.h"
#include "framework/events/enabled_raiser.h"
#include "framework/events/start_raiser.h"
#include "framework/events/trigger_enter.h"
#include "framework/events/trigger_exit.h"
#include "framework/events/trigger_stay.h"

namespace {
using namespace Framework::EventSystem;
using Engine::SceneObject;

// raiserTag is what the raiser looks for, visitorTag is what the arriving object carries, and
// reacts says whether the listener must be called.
struct TagCase {
  std::string raiserTag;
  std::string visitorTag;
  bool reacts;
};

class TriggerRaiserTag : public ::testing::TestWithParam<TagCase> {};

TEST_P(TriggerRaiserTag, ReactsOnlyToTheExactTag) {
  const TagCase& c = GetParam();
  Engine::World world;
  SceneObject& gate = world.CreateObject("gate");
  gate.AddComponent<Engine::BoxCollider>()->SetTrigger(true);
  auto* raiser = gate.AddComponent<TriggerEnter>();
  raiser->tag = c.raiserTag;
  std::vector<Engine::Collider*> hits;
  raiser->AddListener([&](Engine::Collider* other) { hits.push_back(other); });

  SceneObject& visitor = world.CreateObject("visitor");
  visitor.SetTag(c.visitorTag);
  auto* body = visitor.AddComponent<Engine::BoxCollider>();
  // Neither object has been moved, so the two boxes overlap and this one step is enough to report
  // the contact.
  world.Step(1 / 60.f);

  if (c.reacts) {
    // Comparing with a one-element list checks two things at once: the listener ran exactly once,
    // and it got the visitor's collider rather than the gate's own.
    EXPECT_EQ(hits, (std::vector<Engine::Collider*>{body}));
  } else {
    EXPECT_TRUE(hits.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Tags, TriggerRaiserTag,
                         ::testing::Values(TagCase{"Untagged", "Untagged", true},
                                           TagCase{"Untagged", "Player", false},
                                           TagCase{"Player", "Player", true},
                                           TagCase{"Player", "player", false},
                                           TagCase{"Bullet", "Untagged", false}),
                         [](const ::testing::TestParamInfo<TagCase>& info) {
                           // GoogleTest wants unique names made of letters, digits and
                           // underscores, so a tag with a space would not work here. The second
                           // row becomes "UntaggedMeetsPlayer".
                           return info.param.raiserTag + "Meets" +
                                  info.param.visitorTag;  // case kept: "player" is not "Player"
                         });

TEST(TriggerRaiser, EachKindAnswersItsOwnContactMoment) {
  Engine::World world;
  SceneObject& gate = world.CreateObject("gate");
  gate.AddComponent<Engine::BoxCollider>()->SetTrigger(true);
  std::vector<std::string> log;
  gate.AddComponent<TriggerEnter>()->AddListener(
      [&](Engine::Collider*) { log.push_back("enter"); });
  gate.AddComponent<TriggerStay>()->AddListener([&](Engine::Collider*) { log.push_back("stay"); });
  gate.AddComponent<TriggerExit>()->AddListener([&](Engine::Collider*) { log.push_back("exit"); });

  SceneObject& visitor = world.CreateObject("visitor");
  visitor.AddComponent<Engine::BoxCollider>();
  // The first step finds the overlap and logs "enter" without a "stay"; the second finds it still
  // there and logs "stay".
  world.Step(1 / 60.f);
  world.Step(1 / 60.f);
  // Fifty units along z separates the boxes, so the third step sees the contact end and logs
  // "exit" alone.
  visitor.GetTransform().SetPosition({0, 0, 50});
  visitor.GetComponent<Engine::BoxCollider>()->ResetSweep();
  world.Step(1 / 60.f);
  EXPECT_EQ(log, (std::vector<std::string>{"enter", "stay", "exit"}));
}

TEST(TriggerRaiser, RemovedListenerHearsNoMore) {
  Engine::World world;
  SceneObject& gate = world.CreateObject("gate");
  auto* raiser = gate.AddComponent<TriggerEnter>();
  auto* other = world.CreateObject("visitor").AddComponent<Engine::BoxCollider>();
  int heard = 0;
  const Engine::CallbackListenerId id = raiser->AddListener([&](Engine::Collider*) { ++heard; });
  // Calls the callback through the base class, without stepping the world. Both tags are left at
  // their defaults, which have to match for this first call to be heard.
  static_cast<Engine::Component*>(raiser)->OnTriggerEnter(*other);
  raiser->RemoveListener(id);
  static_cast<Engine::Component*>(raiser)->OnTriggerEnter(*other);
  EXPECT_EQ(heard, 1);
}

TEST(CollisionRaiser, ComparesTheTagOfTheObjectHit) {
  Engine::World world;
  auto* raiser = world.CreateObject("wall").AddComponent<CollisionEnter>();
  raiser->tag = "Player";
  std::vector<Engine::Vector3> points;
  raiser->onHappened.AddListener([&](const Engine::Collision& c) { points.push_back(c.point); });

  SceneObject& player = world.CreateObject("player");
  player.SetTag("Player");
  SceneObject& crate = world.CreateObject("crate");
  Engine::Collision byPlayer;
  byPlayer.collider = player.AddComponent<Engine::BoxCollider>();
  byPlayer.point = {1, 0, 0};
  Engine::Collision byCrate;
  byCrate.collider = crate.AddComponent<Engine::BoxCollider>();
  byCrate.point = {2, 0, 0};
  // No collider is assigned, so there is no object whose tag could be compared; such a collision
  // must be passed over.
  Engine::Collision byNothing;

  Engine::Component& asComponent = *raiser;
  // The three hits carry different points, so the single (1, 0, 0) expected below can come from
  // the player's hit alone.
  asComponent.OnCollisionEnter(byCrate);
  asComponent.OnCollisionEnter(byPlayer);
  asComponent.OnCollisionEnter(byNothing);
  EXPECT_EQ(points, (std::vector<Engine::Vector3>{{1, 0, 0}}));
}

TEST(LifecycleRaisers, EachAnswersItsMomentOfTheComponentsLife) {
  std::vector<std::string> log;  // outlives the world, whose shutdown disables the object
  Engine::World world;
  SceneObject& object = world.CreateObject("ui");
  // With the object inactive the listeners can be attached before the creation and enabling
  // moments happen; on an active object those could pass unheard.
  object.SetActive(false);
  object.AddComponent<CreatedRaiser>()->onHappened.AddListener([&] { log.push_back("created"); });
  object.AddComponent<StartRaiser>()->onHappened.AddListener([&] { log.push_back("start"); });
  object.AddComponent<EnabledRaiser>()->onHappened.AddListener([&] { log.push_back("enabled"); });
  object.AddComponent<DisabledRaiser>()->onHappened.AddListener([&] { log.push_back("disabled"); });

  object.SetActive(true);
  world.Step(1 / 60.f);
  object.SetActive(false);
  object.SetActive(true);
  world.Step(1 / 60.f);
  // Two activations give "enabled" twice but "created" and "start" once each, even though a second
  // step ran. The disabling at shutdown comes after this check and so is not in the list.
  EXPECT_EQ(log, (std::vector<std::string>{"created", "enabled", "start", "disabled", "enabled"}));
}

}  // namespace
