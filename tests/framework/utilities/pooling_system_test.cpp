/*
 * Exercises PoolingSystem, which makes inactive copies of named templates when it wakes up, hands
 * out the first free one on request and takes it back later. MakePool sets up a pool and its
 * templates, and tests then count children and compare pointers to see which copy was served.
 * Giving back goes through the tween system, so its effect shows after a stepped frame and not at
 * the call. Later groups cover placement under a turned parent and pools read from content text.
 */
#include "framework/utilities/pooling_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine_types.h"
#include "engine/core/world.h"
#include "engine/data/content_loader.h"
#include "engine/data/type_builder.h"
#include "engine/tween/tween_system.h"
#include "framework/framework_types.h"
#include "support/case_name.h"

namespace {
using Engine::SceneObject;
using Engine::Vector3;
using GameAssets::Scripts::PoolingSystem;

class PoolingSystemTest : public ::testing::Test {
 protected:
  struct Entry {
    std::string name;
    int amount;
  };

  // A pool configured before it wakes up, the way content sets it, with inactive templates.
  PoolingSystem& MakePool(const std::vector<Entry>& entries, int defaultPoolAmount = 10,
                          bool poolExpand = true) {
    SceneObject& object = world.CreateObject("Pool");
    object.SetActive(false);
    auto* pool = object.AddComponent<PoolingSystem>();
    for (const Entry& e : entries) {
      SceneObject& templ = world.CreateObject(e.name);
      templ.SetActive(false);
      // The slot is what the prefab library hands out once the template is built.
      auto slot = std::make_shared<Engine::PrefabSlot>(Engine::PrefabSlot{e.name, &templ});
      pool->poolingItems.emplace_back(Engine::PrefabRef(slot), e.amount);
    }
    pool->defaultPoolAmount = defaultPoolAmount;
    pool->poolExpand = poolExpand;
    // Activation wakes the pool, and the copies are made during this call, so the entries and
    // settings must be complete by now. Callers count children without stepping a frame.
    object.SetActive(true);
    return *pool;
  }
  // Counts direct children of the pool by name, active or not. A copy taken without a parent still
  // counts, since it stays under the pool; one placed under another object doesn't.
  int ParkedCopies(const PoolingSystem& pool, const std::string& name) const {
    int n = 0;
    const Engine::Transform& t = pool.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i)
      if (t.GetChild(i)->GetSceneObject().Name() == name) ++n;
    return n;
  }
  // One step runs the tween update, which completes give-backs with delay 0, and carries out
  // pending Destroy calls.
  void Frame() { world.Step(1 / 60.f); }

  Engine::World world;
};

// prepared is amount if positive, else defaultPoolAmount if positive, else 0: amount -2 with
// default 4 gives 4, and 0 with default -1 gives 0.
struct PrepareCase {
  int amount;
  int defaultPoolAmount;
  int prepared;
};
class PoolingSystemPrepare : public PoolingSystemTest,
                             public ::testing::WithParamInterface<PrepareCase> {};

TEST_P(PoolingSystemPrepare, PreparesAmountOrTheDefaultAndAFirstRequestStillGetsOne) {
  const PrepareCase c = GetParam();
  PoolingSystem& pool = MakePool({{"ClaimFX", c.amount}}, c.defaultPoolAmount);
  EXPECT_EQ(ParkedCopies(pool, "ClaimFX"), c.prepared);
  for (int i = 0; i < pool.GetTransform().ChildCount(); ++i)
    EXPECT_FALSE(pool.GetTransform().GetChild(i)->GetSceneObject().ActiveSelf());
  SceneObject* item = pool.InstantiateItem("ClaimFX");
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->ActiveInHierarchy());
  // With nothing prepared the request makes the first copy itself, since MakePool turns poolExpand
  // on by default; otherwise it reuses one and the count is unchanged.
  EXPECT_EQ(ParkedCopies(pool, "ClaimFX"), c.prepared > 0 ? c.prepared : 1);
}

INSTANTIATE_TEST_SUITE_P(Amounts, PoolingSystemPrepare,
                         ::testing::Values(PrepareCase{0, 10, 10}, PrepareCase{0, 0, 0},
                                           PrepareCase{3, 10, 3}, PrepareCase{-2, 4, 4},
                                           PrepareCase{0, -1, 0}),
                         [](const ::testing::TestParamInfo<PrepareCase>& info) {
                           return Tests::CaseIdentifier(
                               "amount " + Tests::NumberWords(info.param.amount) + " default " +
                               Tests::NumberWords(info.param.defaultPoolAmount));
                         });

TEST_F(PoolingSystemTest, EleventhTakeOfTenCopiesMakesExactlyOneNewCopyAndReturnsIt) {
  PoolingSystem& pool = MakePool({{"MovableObject", 0}});
  std::set<SceneObject*> prepared;
  for (int i = 0; i < pool.GetTransform().ChildCount(); ++i)
    prepared.insert(&pool.GetTransform().GetChild(i)->GetSceneObject());
  ASSERT_EQ(prepared.size(), 10u);

  std::set<SceneObject*> taken;
  for (int i = 0; i < 10; ++i) taken.insert(pool.InstantiateItem("MovableObject"));
  // Equal sets mean that the ten takes gave ten different copies, each prepared at wake-up; a copy
  // served twice would leave taken smaller.
  EXPECT_EQ(taken, prepared);
  SceneObject* eleventh = pool.InstantiateItem("MovableObject");
  ASSERT_NE(eleventh, nullptr);
  EXPECT_FALSE(prepared.contains(eleventh));
  EXPECT_EQ(ParkedCopies(pool, "MovableObject"), 11);
}

// Null comes back for a name differing in case, for an unknown name, and for a known one whose
// single copy is taken while poolExpand is off. The child count stays at 1, so the refused
// requests left no copy behind.
TEST_F(PoolingSystemTest, NoResultWithoutMatchingEntryOrFreeCopy) {
  PoolingSystem& pool = MakePool({{"ClaimFX", 1}}, 10, false);
  EXPECT_EQ(pool.InstantiateItem("claimfx"), nullptr) << "names match case-sensitively";
  EXPECT_EQ(pool.InstantiateItem("Missing", Vector3(1, 2, 3)), nullptr);
  ASSERT_NE(pool.InstantiateItem("ClaimFX"), nullptr);
  EXPECT_EQ(pool.InstantiateItem("ClaimFX", Vector3(1, 2, 3)), nullptr) << "no expansion";
  EXPECT_EQ(pool.GetTransform().ChildCount(), 1);
}

TEST_F(PoolingSystemTest, EntryWithoutATemplateMakesNothingAndIsNeverServed) {
  SceneObject& object = world.CreateObject("Pool");
  object.SetActive(false);
  auto* pool = object.AddComponent<PoolingSystem>();
  // This reference has no template to copy, so an amount of 3 still gives no children.
  pool->poolingItems.emplace_back(Engine::PrefabRef(), 3);
  object.SetActive(true);
  EXPECT_EQ(pool->GetTransform().ChildCount(), 0);
  EXPECT_EQ(pool->InstantiateItem(""), nullptr);
}

// Both entries are prepared, 1 + 5 = 6 children, but a lookup stops at the first ClaimFX entry.
// Once its one copy is taken, the five of the second entry don't fill the gap.
TEST_F(PoolingSystemTest, OnlyTheFirstEntryOfANameIsServed) {
  PoolingSystem& pool = MakePool({{"ClaimFX", 1}, {"ClaimFX", 5}}, 10, false);
  EXPECT_EQ(pool.GetTransform().ChildCount(), 6);
  EXPECT_NE(pool.InstantiateItem("ClaimFX"), nullptr);
  EXPECT_EQ(pool.InstantiateItem("ClaimFX"), nullptr);
}

TEST_F(PoolingSystemTest, CopyUnderADeactivatedParentCountsAsFree) {
  PoolingSystem& pool = MakePool({{"EvolveUpFX", 1}}, 10, false);
  SceneObject& hand = world.CreateObject("hand");
  SceneObject* item = pool.InstantiateItem("EvolveUpFX", &hand);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(pool.InstantiateItem("EvolveUpFX"), nullptr);
  // Switching off the parent leaves the copy's own flag on, so the pool must judge by activity in
  // the hierarchy. The copy is served again although nobody gave it back: an owner that hides the
  // parent loses its hold on it.
  hand.SetActive(false);
  EXPECT_TRUE(item->ActiveSelf());
  EXPECT_EQ(pool.InstantiateItem("EvolveUpFX"), item);
}

// However copies turn free (here they switch themselves off, in no particular order, across more
// than one word of the pool's free marks), the first free copy in creation order is served.
TEST_F(PoolingSystemTest, FirstFreeCopyInCreationOrderIsServedWhateverOrderCopiesTurnFree) {
  PoolingSystem& pool = MakePool({{"Block", 130}}, 10, false);
  std::vector<SceneObject*> taken;
  for (int i = 0; i < 130; ++i) taken.push_back(pool.InstantiateItem("Block"));
  ASSERT_EQ(pool.InstantiateItem("Block"), nullptr);
  // 130 copies span three blocks of 64, where 64 opens the second and 129 lies in the third.
  // Freeing them out of order would expose a pool that serves the latest freed copy or misses a
  // block.
  for (const int i : {100, 5, 129, 70, 64}) taken[static_cast<std::size_t>(i)]->SetActive(false);
  for (const int i : {5, 64, 70, 100, 129})
    EXPECT_EQ(pool.InstantiateItem("Block"), taken[static_cast<std::size_t>(i)]) << i;
  EXPECT_EQ(pool.InstantiateItem("Block"), nullptr);
}

TEST_F(PoolingSystemTest, CopyDestroyedElsewhereIsSkipped) {
  PoolingSystem& pool = MakePool({{"ClaimFX", 2}}, 10, false);
  SceneObject* first = &pool.GetTransform().GetChild(0)->GetSceneObject();
  SceneObject* second = &pool.GetTransform().GetChild(1)->GetSceneObject();
  world.Destroy(first);
  // Destroy takes effect during the step, so the frame must pass before the pool is asked. The
  // pool then has to pass over the copy that is gone to reach the second.
  Frame();
  EXPECT_EQ(pool.InstantiateItem("ClaimFX"), second);
  EXPECT_EQ(pool.InstantiateItem("ClaimFX"), nullptr);
}

TEST_F(PoolingSystemTest, GivenBackWithDelayZeroStaysTakenUntilTheTweenUpdate) {
  PoolingSystem& pool = MakePool({{"MovableObject", 1}});
  SceneObject& chain = world.CreateObject("chain");
  SceneObject* block = pool.InstantiateItem("MovableObject", Vector3(0, 0, 2),
                                            Engine::Quaternion(1, 0, 0, 0), &chain);
  ASSERT_NE(block, nullptr);
  // A delay of 0 still waits for the next tween update, so the caller can go on using block until
  // then without another request taking it.
  pool.DestroyItem(block, 0);
  EXPECT_TRUE(block->ActiveInHierarchy());
  SceneObject* other = pool.InstantiateItem("MovableObject");
  EXPECT_NE(other, block) << "the pool makes a new copy instead";

  Frame();
  EXPECT_FALSE(block->ActiveSelf());
  EXPECT_EQ(block->GetTransform().Parent(), &pool.GetTransform());
  EXPECT_EQ(pool.InstantiateItem("MovableObject"), block);
}

TEST_F(PoolingSystemTest, GivingBackWaitsForItsDelayInUnscaledTime) {
  PoolingSystem& pool = MakePool({{"ClaimFX", 1}});
  SceneObject* item = pool.InstantiateItem("ClaimFX");
  // With timeScale 0 scaled time stands still. Twenty frames are about 0.33 s, short of the 0.5 s
  // delay, and forty are about 0.67 s, past it.
  world.GetTime().timeScale = 0;
  pool.DestroyItem(item, 0.5f);
  world.RunFrames(20, 1 / 60.f);
  EXPECT_TRUE(item->ActiveSelf());
  world.RunFrames(20, 1 / 60.f);
  EXPECT_FALSE(item->ActiveSelf());
}

// DestroyItem doesn't require that the object came from this pool, which here has no entries. A
// wrong pointer still ends up inactive under the pool, at its old world position.
TEST_F(PoolingSystemTest, AnyObjectHandedInIsParkedUnderThePool) {
  PoolingSystem& pool = MakePool({});
  SceneObject& stranger = world.CreateObject("stranger");
  stranger.GetTransform().SetPosition({3, 4, 5});
  pool.DestroyItem(&stranger, 0);
  Frame();
  EXPECT_EQ(stranger.GetTransform().Parent(), &pool.GetTransform());
  EXPECT_EQ(stranger.GetTransform().Position(), Vector3(3, 4, 5));
  EXPECT_FALSE(stranger.ActiveSelf());
}

// a sits under elsewhere, so it can't be found by walking the pool's children. The unknown key
// does nothing, and the copy under the other key stays out.
TEST_F(PoolingSystemTest, GivingBackAKeyReturnsEveryActiveCopyAfterTheTweenUpdate) {
  PoolingSystem& pool = MakePool({{"ClaimFX", 3}, {"IncomeUpFX", 1}});
  SceneObject& elsewhere = world.CreateObject("elsewhere");
  SceneObject* a = pool.InstantiateItem("ClaimFX", &elsewhere);
  SceneObject* b = pool.InstantiateItem("ClaimFX");
  SceneObject* income = pool.InstantiateItem("IncomeUpFX");
  pool.DestroyItem("ClaimFX");
  pool.DestroyItem("NoSuchKey");
  EXPECT_TRUE(a->ActiveSelf());
  Frame();
  EXPECT_FALSE(a->ActiveSelf());
  EXPECT_FALSE(b->ActiveSelf());
  EXPECT_EQ(a->GetTransform().Parent(), &pool.GetTransform());
  EXPECT_TRUE(income->ActiveSelf());
}

// The pending return is itself a tween, so KillAll cancels it and the copy stays active and taken.
// Code that kills all tweens has to give such copies back again.
TEST_F(PoolingSystemTest, KillingAllTweensDropsAPendingGiveBack) {
  PoolingSystem& pool = MakePool({{"ClaimFX", 1}});
  SceneObject* item = pool.InstantiateItem("ClaimFX");
  pool.DestroyItem(item, 0);
  world.Tweens().KillAll();
  Frame();
  EXPECT_TRUE(item->ActiveSelf());
}

// A parent away from the origin and turned, so world and local placement differ.
class PoolingSystemPlacement : public PoolingSystemTest {
 protected:
  void SetUp() override {
    pool = &MakePool({{"EvolveUpFX", 2}});
    parent = &world.CreateObject("root");
    parent->GetTransform().SetPosition({10, 0, 0});
    parent->GetTransform().SetRotation(Engine::Euler(0, 90, 0));
  }
  static void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
  }
  PoolingSystem* pool = nullptr;
  SceneObject* parent = nullptr;
};

TEST_F(PoolingSystemPlacement, WithParentKeepsTheWorldPoseGiven) {
  const Engine::Quaternion turn = Engine::Euler(0, 0, 30);
  SceneObject* item = pool->InstantiateItem("EvolveUpFX", Vector3(1, 2, 3), turn, parent);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetTransform().Parent(), &parent->GetTransform());
  ExpectNear(item->GetTransform().Position(), Vector3(1, 2, 3));
  // A quaternion and its negative describe the same rotation, so the absolute dot product is
  // compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(item->GetTransform().Rotation(), turn)), 1.0f, 1e-4f);
  EXPECT_TRUE(item->ActiveInHierarchy());
}

TEST_F(PoolingSystemPlacement, LocalItemReadsThePlacementInTheParentsSpace) {
  SceneObject* item = pool->InstantiateLocalItem("EvolveUpFX", Vector3(0, 0.1f, 0.5f),
                                                 Engine::Euler(-90, 0, 0), parent);
  ASSERT_NE(item, nullptr);
  ExpectNear(item->GetTransform().LocalPosition(), Vector3(0, 0.1f, 0.5f));
  // The parent's 90 degree turn about Y sends local Z to world X, so the offset 0.5 lands at 10 +
  // 0.5 = 10.5, with y kept at 0.1.
  ExpectNear(item->GetTransform().Position(), Vector3(10.5f, 0.1f, 0));
  EXPECT_NEAR(std::abs(glm::dot(item->GetTransform().LocalRotation(), Engine::Euler(-90, 0, 0))),
              1.0f, 1e-4f);

  // This overload gets no pose: the copy goes to the parent's origin with an identity local
  // rotation.
  SceneObject* atOrigin = pool->InstantiateLocalItem("EvolveUpFX", &parent->GetTransform());
  ASSERT_NE(atOrigin, nullptr);
  ExpectNear(atOrigin->GetTransform().Position(), Vector3(10, 0, 0));
  EXPECT_NEAR(
      std::abs(glm::dot(atOrigin->GetTransform().LocalRotation(), Engine::Quaternion(1, 0, 0, 0))),
      1.0f, 1e-4f);
}

// A copy keeps its last rotation between uses. This overload moves it from (7, 7, 7) to the
// parent's (10, 0, 0) but leaves the 45 degree turn, so a caller that wants a neutral rotation
// must pass one.
TEST_F(PoolingSystemPlacement, WithParentOnlyMovesToTheParentsOriginAndKeepsTheRotation) {
  const Engine::Quaternion turn = Engine::Euler(0, 0, 45);
  SceneObject* first = pool->InstantiateItem("EvolveUpFX", Vector3(7, 7, 7), turn);
  ASSERT_NE(first, nullptr);
  ExpectNear(first->GetTransform().Position(), Vector3(7, 7, 7));
  first->SetActive(false);  // free again where it is
  SceneObject* again = pool->InstantiateItem("EvolveUpFX", parent);
  ASSERT_EQ(again, first);
  ExpectNear(again->GetTransform().Position(), Vector3(10, 0, 0));
  EXPECT_NEAR(std::abs(glm::dot(again->GetTransform().Rotation(), turn)), 1.0f, 1e-4f);
}

TEST_F(PoolingSystemTest, InstanceIsTheLivePool) {
  PoolingSystem& pool = MakePool({});
  EXPECT_EQ(PoolingSystem::Instance(), &pool);
  world.Destroy(&pool.GetSceneObject());
  // Instance turns null once the step has carried out the destroy, so callers that may run after
  // the pool is gone have to handle null.
  Frame();
  EXPECT_EQ(PoolingSystem::Instance(), nullptr);
}

// Content names the template by prefab and the pool wakes with the scene.
TEST(PoolingSystemContent, BuildsItsCopiesFromAPrefabNamedInContent) {
  const std::filesystem::path dir =
      std::filesystem::path(TRACER_TEST_BINARY_DIR) / "pooling_system_content";
  // Files left by an aborted run could be loaded as content too, so the directory starts empty.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "prefabs");
  std::ofstream(dir / "prefabs" / "ClaimFX.json") << R"({"name": "ClaimFX"})";
  // Types are registered before loading because the scene text refers to PoolingSystem by name.
  Engine::RegisterEngineTypes();
  Framework::RegisterFrameworkTypes();

  Engine::World world;
  Engine::ContentLoader loader(world, dir);
  loader.LoadAssets();
  loader.LoadPrefabs();
  Engine::Scene& scene = world.Scenes().CreateScene("Game");
  world.BeginConstruction();
  ASSERT_TRUE(loader.BuildSceneText("Game.json", R"({"objects": [{"name": "Pool", "components": [
      {"type": "PoolingSystem", "fields": {"poolingItems": [
          {"prefab": {"prefab": "ClaimFX"}, "amount": 2}], "poolExpand": false}}]}]})",
                                    scene));
  world.EndConstruction();
  for (const auto& d : loader.Diagnostics().All()) ADD_FAILURE() << d.ToString();

  PoolingSystem* pool = PoolingSystem::Instance();
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->GetTransform().ChildCount(), 2);
  EXPECT_NE(pool->InstantiateItem("ClaimFX"), nullptr);
  EXPECT_NE(pool->InstantiateItem("ClaimFX"), nullptr);
  EXPECT_EQ(pool->InstantiateItem("ClaimFX"), nullptr);
  std::filesystem::remove_all(dir);
}

// Every copy is made at start-up, so content cannot ask for a number that stalls the game.
TEST(PoolingSystemContent, CopyCountsAboveTheBoundAreRefusedWithTheirPlace) {
  Engine::ContentDiagnostics diagnostics;
  diagnostics.SetLogging(false);
  Engine::FieldReadContext ctx(
      "Game.json", Engine::FieldReadContext::Links{&diagnostics, nullptr, nullptr, false});
  const Engine::TypeInfo& type = Engine::TypeOf<PoolingSystem>();
  // The object is created from its type alone, with no world, so fields are read without the pool
  // waking and making copies.
  std::unique_ptr<Engine::Object> object = type.create();
  auto& pool = static_cast<PoolingSystem&>(*object);
  const nlohmann::json fields = nlohmann::json::parse(R"({"defaultPoolAmount": 2147483647,
      "poolingItems": [{"amount": 1000}, {"amount": 1000000}]})");
  // nlohmann::json keeps object keys sorted, so defaultPoolAmount is read before poolingItems and
  // the diagnostics below have a fixed order.
  for (const auto& item : fields.items()) {
    Engine::FieldReadContext::Scope at(ctx, item.key());
    type.FindField(item.key())->read(*object, item.value(), ctx);
  }
  // A refused number is not cut down to the bound: the field keeps its earlier value, 10 here and
  // 0 for the second item. Exactly 1000 is accepted.
  EXPECT_EQ(pool.defaultPoolAmount, 10);
  ASSERT_EQ(pool.poolingItems.size(), 2u);
  EXPECT_EQ(pool.poolingItems[0].Amount(), PoolingSystem::kMaxPoolAmount);
  EXPECT_EQ(pool.poolingItems[1].Amount(), 0);
  ASSERT_EQ(diagnostics.All().size(), 2u);
  EXPECT_EQ(diagnostics.All()[0].Where(), "Game.json:/defaultPoolAmount");
  EXPECT_EQ(diagnostics.All()[1].Where(), "Game.json:/poolingItems/1/amount");
  for (const Engine::ContentDiagnostic& d : diagnostics.All())
    EXPECT_NE(d.message.find("at most 1000"), std::string::npos) << d.message;
}

}  // namespace
