/*
 * Pins down how a channel delivers a raise: first the listener objects in the order they were
 * added, then the subscribers in the order they subscribed, all before Raise returns. The shared
 * rules run as typed tests on a parameterless and an int channel, with probes and lambdas writing
 * names into one log. A probe can also act from inside its call, which shows what happens when the
 * list changes or another channel is raised in the middle of a delivery. The remaining tests cover
 * the handed-over value, the lazily made list and subscriptions tied to an object's life.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/data/type_builder.h"
#include "framework/events/int_game_event.h"
#include "framework/events/string_game_event.h"
#include "framework/events/void_game_event.h"

namespace {
using namespace Framework::EventSystem;

using Log = std::vector<std::string>;

// A listener that writes its name into a shared log and may act once it has been called.
template <class Base>
struct ProbeBase : Base {
  // Keeps a reference to the log, so the log must outlive the probe.
  ProbeBase(std::string n, Log& l) : name(std::move(n)), log(l) {}
  void Heard() {
    log.push_back(name);
    // Runs after the name has been logged, so whatever the action causes is written behind this
    // probe's own entry. An empty function means the probe just logs.
    if (then) then();
  }
  std::string name;
  Log& log;
  std::function<void()> then;
};
struct VoidProbe : ProbeBase<IEventListener<>> {
  using ProbeBase::ProbeBase;
  void OnEventRaised() override { Heard(); }
};
struct IntProbe : ProbeBase<IEventListener<int>> {
  using ProbeBase::ProbeBase;
  void OnEventRaised(const int& v) override {
    // Stored before Heard(), so an action in then already sees the new value.
    last = v;
    Heard();
  }
  int last = 0;
};

}  // namespace

// The parameterless channel and the typed one share the delivery rules; each case runs on both.
// The cases sit in a named namespace so that the test names read "<ChannelCase::Void>".
namespace ChannelCase {
// Bundles a channel type, the probe that fits it and a way to raise it. The typed fixture takes
// all three from here, so a test body need not know whether there is a value.
struct Void {
  using Channel = Framework::EventSystem::VoidGameEvent;
  using Probe = VoidProbe;
  static void Raise(Channel& c) { c.Raise(); }
};
struct Int {
  using Channel = Framework::EventSystem::IntGameEvent;
  using Probe = IntProbe;
  // The value itself does not matter, because the shared cases look at who was called and when.
  static void Raise(Channel& c) { c.Raise(7); }
};
}  // namespace ChannelCase

namespace {
using namespace Framework::EventSystem;

// The fixture depends on Case, so the test bodies have to reach its members through this-> and its
// types through typename TestFixture::.
template <class Case>
class GameEventDelivery : public ::testing::Test {
 protected:
  using Channel = typename Case::Channel;
  using Probe = typename Case::Probe;
  Engine::World world;
  // Made from world, which is why world is declared first.
  Channel& channel = world.Assets().Create<Channel>("Channel");
  Log log;
  void Raise() { Case::Raise(channel); }
  Engine::Subscription SubscribeLogging(std::string name) {
    // The generic parameter lets one lambda serve both channels. The name is captured by value
    // because the call comes after this function has returned.
    return channel.Subscribe([this, name](const auto&) { log.push_back(name); });
  }
};
using Cases = ::testing::Types<ChannelCase::Void, ChannelCase::Int>;
TYPED_TEST_SUITE(GameEventDelivery, Cases);

TYPED_TEST(GameEventDelivery, ListenersInAddOrderThenSubscribersInSubscribeOrder) {
  typename TestFixture::Probe a("a", this->log), b("b", this->log);
  // Subscribing and adding are interleaved as s1, a, s2, b, so the expected order can only come
  // from serving listeners before subscribers.
  auto s1 = this->SubscribeLogging("s1");
  this->channel.AddListener(&a);
  auto s2 = this->SubscribeLogging("s2");
  this->channel.AddListener(&b);
  this->Raise();
  EXPECT_EQ(this->log, (Log{"a", "b", "s1", "s2"}));
}

TYPED_TEST(GameEventDelivery, ListenerAddedTwiceHearsOnceAndOneRemoveTakesItOut) {
  typename TestFixture::Probe a("a", this->log);
  this->channel.AddListener(&a);
  // The second add is ignored instead of counted, which is why a single RemoveListener is enough
  // below.
  this->channel.AddListener(&a);
  this->Raise();
  EXPECT_EQ(this->log, (Log{"a"}));
  this->channel.RemoveListener(&a);
  this->Raise();
  EXPECT_EQ(this->log, (Log{"a"}));
}

TYPED_TEST(GameEventDelivery, ListenerAddedDuringRaiseHearsThatRaiseAfterTheOthers) {
  typename TestFixture::Probe a("a", this->log), b("b", this->log), late("late", this->log);
  // Appends to the list while it is being walked. The walk has to notice the new end, and the
  // subscribers wait until it is finished, so "late" comes before "s".
  a.then = [&] { this->channel.AddListener(&late); };
  this->channel.AddListener(&a);
  this->channel.AddListener(&b);
  auto s = this->SubscribeLogging("s");
  this->Raise();
  EXPECT_EQ(this->log, (Log{"a", "b", "late", "s"}));
}

TYPED_TEST(GameEventDelivery, SelfRemovalSkipsTheListenerBehindForThatRaiseOnly) {
  typename TestFixture::Probe once("once", this->log), behind("behind", this->log),
      last("last", this->log);
  // The list is once, behind, last in slots 0 to 2. When once leaves slot 0, behind moves into it
  // while the walk goes on to slot 1, which now holds last. The next raise starts again at slot 0
  // and reaches both.
  once.then = [&] { this->channel.RemoveListener(&once); };
  this->channel.AddListener(&once);
  this->channel.AddListener(&behind);
  this->channel.AddListener(&last);
  this->Raise();
  EXPECT_EQ(this->log, (Log{"once", "last"}));
  this->log.clear();
  this->Raise();
  EXPECT_EQ(this->log, (Log{"behind", "last"}));
}

TYPED_TEST(GameEventDelivery, SubscribeReplaysNothingAndDisposeStopsDelivery) {
  // Nobody is subscribed yet, and a later subscriber must not be told about this raise.
  this->Raise();
  auto s = this->SubscribeLogging("s");
  EXPECT_TRUE(this->log.empty());
  this->Raise();
  EXPECT_EQ(this->log, (Log{"s"}));
  s.Dispose();
  this->Raise();
  EXPECT_EQ(this->log, (Log{"s"}));
}

TYPED_TEST(GameEventDelivery, NestedRaiseOfAnotherChannelCompletesBeforeTheOuterGoesOn) {
  // The template keyword is needed because the type of this->world depends on the test's type
  // parameter.
  auto& inner = this->world.Assets().template Create<VoidGameEvent>("Inner");
  auto si = inner.Subscribe([this] { this->log.push_back("inner"); });
  typename TestFixture::Probe a("a", this->log), b("b", this->log);
  // Raise is synchronous, so the inner channel's subscriber has run before a returns, and its
  // entry lands between a and b.
  a.then = [&] { inner.Raise(); };
  this->channel.AddListener(&a);
  this->channel.AddListener(&b);
  this->Raise();
  EXPECT_EQ(this->log, (Log{"a", "inner", "b"}));
}

// Exposes the parameterless channel's list field, which derived channels may read.
class ListRevealingVoidEvent : public VoidGameEvent {
 public:
  // An unset list is a different state from a list that is present but empty.
  bool HasListenerList() const { return listeners.has_value(); }
  // Gives 0 in both of those states, so HasListenerList() is needed to tell them apart.
  size_t ListenerCount() const { return listeners ? listeners->size() : 0; }
};

TEST(GameEvent, RaiseBeforeAnyListenerMakesTheEmptyListAndReachesSubscribers) {
  Engine::World world;
  auto& channel = world.Assets().Create<ListRevealingVoidEvent>("Channel");
  int heard = 0;
  auto s = channel.Subscribe([&] { ++heard; });
  // Subscribing goes by a separate path and must not make the listener list; the raise is what
  // creates it.
  ASSERT_FALSE(channel.HasListenerList());
  channel.Raise();
  EXPECT_TRUE(channel.HasListenerList());
  EXPECT_EQ(channel.ListenerCount(), 0u);
  EXPECT_EQ(heard, 1);
}

TEST(GameEvent, TypedChannelHandsTheValueToListenersAndSubscribers) {
  Engine::World world;
  auto& channel = world.Assets().Create<IntGameEvent>("Level passed");
  Log log;
  IntProbe probe("p", log);
  channel.AddListener(&probe);
  std::vector<int> seen;
  auto s = channel.Subscribe([&](int v) { seen.push_back(v); });
  channel.Raise(3);
  // The probe keeps the latest value, -4, while the subscriber's vector shows that both raises
  // arrived in order.
  channel.Raise(-4);
  EXPECT_EQ(probe.last, -4);
  EXPECT_EQ(seen, (std::vector<int>{3, -4}));

  auto& text = world.Assets().Create<StringGameEvent>("Text");
  std::string got;
  auto st = text.Subscribe([&](const std::string& v) { got = v; });
  text.Raise("hello");
  EXPECT_EQ(got, "hello");
}

// A gameplay component subscribes the usual way: in Awake, bound to its own object.
class ChannelReader : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "ChannelReader";
  template <class B>
  static void Reflect(B& b) {
    b.Field("onGameStart", &ChannelReader::onGameStart);
  }
  void Awake() override {
    // The lambda captures this, so the subscription is tied to the object and ends with it.
    // Without a channel the reader wakes up and simply does not subscribe.
    if (onGameStart) onGameStart->Subscribe([this] { ++*heard; }).AddTo(GetSceneObject());
  }
  VoidGameEvent* onGameStart = nullptr;
  int* heard = nullptr;  // outlives the reader, so the test can look after it is gone
};

TEST(GameEvent, SubscriberBoundToItsObjectHearsWhileInactiveAndStopsOnceDestroyed) {
  Engine::World world;
  auto& started = world.Assets().Create<VoidGameEvent>("Game started");
  Engine::SceneObject& object = world.CreateObject("reader");
  // Awake reads onGameStart once, so the field has to be set before the object first becomes
  // active.
  object.SetActive(false);
  int heard = 0;
  auto* reader = object.AddComponent<ChannelReader>();
  reader->onGameStart = &started;
  reader->heard = &heard;
  object.SetActive(true);

  object.SetActive(false);
  started.Raise();
  EXPECT_EQ(heard, 1) << "an inactive object keeps its subscriptions";

  world.Destroy(&object);
  // Destroy takes effect at the end of the frame. No step has run yet, so the subscription still
  // delivers and heard can still be reached through the reader.
  started.Raise();
  EXPECT_EQ(heard, 2) << "the object lives until the end of the frame";
  // Finishes the frame, which removes the object together with its subscription.
  world.Step(1 / 60.f);
  started.Raise();
  EXPECT_EQ(heard, 2);
}

}  // namespace
