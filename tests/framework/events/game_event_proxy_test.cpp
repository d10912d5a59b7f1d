/*
 * Tests the proxy components that listen to a game event channel and pass what they hear on to
 * their own onGameEventTriggered listeners. A raise merely schedules the response, which arrives
 * when the world runs frames, so the cases raise, look at the state in between and then run
 * frames. A waiting response survives deactivation of the proxy but is lost when the proxy is
 * destroyed or the world's tweens are killed. The fixture wires proxies in code; the last test
 * wires one through an asset file and scene text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/engine_types.h"
#include "engine/core/world.h"
#include "engine/data/content_loader.h"
#include "engine/tween/tween_system.h"
#include "framework/events/int_game_event_proxy.h"
#include "framework/events/string_game_event_proxy.h"
#include "framework/events/transform_game_event_proxy.h"
#include "framework/events/void_game_event_proxy.h"
#include "framework/framework_types.h"

namespace {
using namespace Framework::EventSystem;
using Engine::SceneObject;

class GameEventProxyTest : public ::testing::Test {
 protected:
  // A proxy set up the way content does it: fields first, then the object wakes and enables.
  template <class P, class C>
  P& MakeProxy(C& channel, float delay = 0, bool raiseOnce = false) {
    SceneObject& object = world.CreateObject("proxy");
    object.SetActive(false);
    auto* proxy = object.AddComponent<P>();
    // The proxy is given the channel's address, so the channel has to outlive it. The channels
    // used here come from the world's assets.
    proxy->gameEvent = &channel;
    proxy->delay = delay;
    proxy->raiseOnce = raiseOnce;
    object.SetActive(true);
    return *proxy;
  }
  // count is captured by reference and must outlive the proxy's listener. Mind the parameter
  // order, which differs from MakeProxy: raiseOnce comes before delay, so passing (count, 0.1f)
  // would compile and turn the float into raiseOnce = true.
  VoidGameEventProxy& CountingVoidProxy(int& count, bool raiseOnce = false, float delay = 0) {
    auto& proxy = MakeProxy<VoidGameEventProxy>(started, delay, raiseOnce);
    proxy.onGameEventTriggered.AddListener([&count] { ++count; });
    return proxy;
  }
  void Frames(int n) { world.RunFrames(n, 1 / 60.f); }

  // Has to stay above the two channels: members are initialised in declaration order, and both
  // references are made from world.Assets().
  Engine::World world;
  VoidGameEvent& started = world.Assets().Create<VoidGameEvent>("Game started");
  IntGameEvent& passed = world.Assets().Create<IntGameEvent>("Level passed");
};

TEST_F(GameEventProxyTest, RespondsAfterTheRaiseHasReturnedEvenWithDelayZero) {
  int responses = 0;
  CountingVoidProxy(responses);
  auto& typed = MakeProxy<IntGameEventProxy>(passed);
  std::vector<int> values;
  typed.onGameEventTriggered.AddListener([&](int v) { values.push_back(v); });

  started.Raise();
  passed.Raise(4);
  // A delay of zero still means a later frame, so receivers do not run inside the caller's Raise.
  EXPECT_EQ(responses, 0);
  EXPECT_TRUE(values.empty());
  Frames(1);
  EXPECT_EQ(responses, 1);
  EXPECT_EQ(values, (std::vector<int>{4}));
}

TEST_F(GameEventProxyTest, TwoRaisesWithinTheDelayGiveTwoResponsesWithTheLaterValue) {
  auto& proxy = MakeProxy<IntGameEventProxy>(passed, 0.5f);
  std::vector<int> values;
  proxy.onGameEventTriggered.AddListener([&](int v) { values.push_back(v); });
  world.GetTime().timeScale = 0;  // the delay runs on real time
  passed.Raise(1);
  passed.Raise(2);
  // 20 frames are about 0.33 s, short of the 0.5 s delay; the next 20 bring the total to about
  // 0.67 s.
  Frames(20);
  EXPECT_TRUE(values.empty());
  Frames(20);
  // The second raise overwrote the value the first response was still waiting to deliver. Values
  // are therefore kept per proxy, not per raise, while the number of responses still matches the
  // number of raises.
  EXPECT_EQ(values, (std::vector<int>{2, 2}));
}

TEST_F(GameEventProxyTest, RaiseOnceAnswersTheFirstRaiseUntilEnabledAgain) {
  int responses = 0;
  auto& proxy = CountingVoidProxy(responses, true);
  started.Raise();
  // Comes while the first response is still pending, so the once-limit has to hold before anything
  // has been delivered.
  started.Raise();
  Frames(1);
  EXPECT_EQ(responses, 1);
  // Switching off and on again resets the limit. The next two raises add one response, which makes
  // 2 in total.
  proxy.SetEnabled(false);
  proxy.SetEnabled(true);
  started.Raise();
  started.Raise();
  Frames(1);
  EXPECT_EQ(responses, 2);
}

TEST_F(GameEventProxyTest, RaiseOnceProxySkipsTheListenerBehindItInThatRaise) {
  int first = 0;
  int behind = 0;
  CountingVoidProxy(first, true);
  CountingVoidProxy(behind);
  // The first proxy takes itself off the channel while the channel is walking its list, so the
  // listener behind it is passed over in this raise.
  started.Raise();
  Frames(1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(behind, 0);
  // The once-proxy is no longer on the list, so the second one is now reached.
  started.Raise();
  Frames(1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(behind, 1);
}

TEST_F(GameEventProxyTest, DisabledProxyRunsWhatWasScheduledButHearsNothingNew) {
  int responses = 0;
  auto& proxy = CountingVoidProxy(responses);
  started.Raise();
  // The response is already waiting among the world's tweens, which deactivating the object does
  // not cancel, so the count still goes to 1.
  proxy.GetSceneObject().SetActive(false);
  Frames(1);
  EXPECT_EQ(responses, 1);
  started.Raise();
  Frames(1);
  EXPECT_EQ(responses, 1);
}

TEST_F(GameEventProxyTest, KillingAllTweensDropsAPendingResponse) {
  int responses = 0;
  CountingVoidProxy(responses);
  started.Raise();
  // Pending responses are tweens, so a global kill takes them along with everything else; the
  // proxy's place on the channel is not affected.
  world.Tweens().KillAll();
  Frames(2);
  EXPECT_EQ(responses, 0);
  started.Raise();
  Frames(1);
  EXPECT_EQ(responses, 1) << "the proxy itself still listens";
}

TEST_F(GameEventProxyTest, DestroyedProxyDropsItsPendingResponse) {
  int responses = 0;
  auto& proxy = CountingVoidProxy(responses, false, 0.1f);
  started.Raise();
  // The delay is 0.1 s, about 6 frames, so the object is gone well before the response is due.
  // Once frames have run, the proxy reference must not be used any more.
  world.Destroy(&proxy.GetSceneObject());
  Frames(20);
  EXPECT_EQ(responses, 0);
  started.Raise();  // and it is no longer a listener
  Frames(1);
  EXPECT_EQ(responses, 0);
}

TEST_F(GameEventProxyTest, TransformDestroyedBeforeTheResponseArrivesAsNull) {
  auto& moved = world.Assets().Create<TransformGameEvent>("Moved");
  auto& proxy = MakeProxy<TransformGameEventProxy>(moved, 0.1f);
  std::vector<Engine::Transform*> seen;
  proxy.onGameEventTriggered.AddListener([&](Engine::Transform* t) { seen.push_back(t); });
  SceneObject& kept = world.CreateObject("kept");
  SceneObject& gone = world.CreateObject("gone");

  // The first raise is the control: its transform still exists after the delay and must arrive
  // unchanged.
  moved.Raise(&kept.GetTransform());
  Frames(20);
  moved.Raise(&gone.GetTransform());
  // Destroyed while the response is waiting. The listener is still called, but with null instead
  // of a dangling pointer, so receivers have to check what they get.
  world.Destroy(&gone);
  Frames(20);
  EXPECT_EQ(seen, (std::vector<Engine::Transform*>{&kept.GetTransform(), nullptr}));
}

TEST_F(GameEventProxyTest, StringProxyHandsTheTextOn) {
  auto& text = world.Assets().Create<StringGameEvent>("Text");
  auto& proxy = MakeProxy<Proxies::StringGameEventProxy>(text);
  std::string got;
  proxy.onGameEventTriggered.AddListener([&](const std::string& v) { got = v; });
  // The text is delivered a frame after Raise has returned, so the proxy has to hold on to it in
  // between.
  text.Raise("Level 3");
  Frames(1);
  EXPECT_EQ(got, "Level 3");
}

// The editor use: a result panel shown when the game is won, wired entirely in content.
TEST(GameEventProxyContent, ProxyWiredInContentShowsThePanelAfterTheRaise) {
  const std::filesystem::path dir = std::filesystem::path(TRACER_TEST_BINARY_DIR) / "proxy_content";
  // Clears what an aborted run may have left, since a failed ASSERT below returns before the
  // cleanup at the end.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "assets");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the loader reads it.
  std::ofstream(dir / "assets" / "GameWon.json")
      << R"({"type": "VoidGameEvent", "name": "Game won"})";
  // The content names its types as text, so they have to be registered before the loader looks
  // them up.
  Engine::RegisterEngineTypes();
  Framework::RegisterFrameworkTypes();

  Engine::World world;
  Engine::ContentLoader loader(world, dir);
  loader.LoadAssets();
  Engine::Scene& scene = world.Scenes().CreateScene("Game");
  world.BeginConstruction();
  // The panel starts inactive and is found by its object name. The channel is found by the "name"
  // inside GameWon.json, "Game won", not by the file name.
  ASSERT_TRUE(loader.BuildSceneText("Game.json", R"({"objects": [
      {"name": "Panel", "active": false},
      {"name": "Proxy", "components": [{"type": "VoidGameEventProxy", "fields": {
          "delay": 0.25, "gameEvent": {"asset": "Game won"},
          "onGameEventTriggered": [{"target": {"object": "Panel"}, "method": "SetActive",
                                    "argument": true}]}}]}]})",
                                    scene));
  world.EndConstruction();
  for (const auto& d : loader.Diagnostics().All()) ADD_FAILURE() << d.ToString();

  auto* won = world.Assets().Find<VoidGameEvent>("Game won");
  ASSERT_NE(won, nullptr);
  SceneObject* panel = world.RootObjects(scene).front();
  ASSERT_EQ(panel->Name(), "Panel");
  won->Raise();
  // 10 frames are about 0.17 s, under the 0.25 s delay; after 20 frames about 0.33 s have passed
  // and the panel must be on.
  world.RunFrames(10, 1 / 60.f);
  EXPECT_FALSE(panel->ActiveSelf());
  world.RunFrames(10, 1 / 60.f);
  EXPECT_TRUE(panel->ActiveSelf());
  std::filesystem::remove_all(dir);
}

}  // namespace
