/*
 * Exercises a gun inside a small physics world: firing, recoil, the punch, dropping, holding,
 * breaking into pieces and posing the hand that grips it. The fixture assembles the gun by hand
 * and gives it a chain of blocks as ammunition and a pool its bullets come from. Most tests then
 * call one gun method, run the world for a set number of frames and read back transforms, tweens
 * or bodies. Bullets, tweens and broken pieces live on between calls, so tests that act repeatedly
 * run the world long enough for the earlier effects to finish, unless the overlap is the point.
 */
#include "game/gun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "framework/variables/int_variable.h"
#include "game/bullet.h"
#include "game/gun_hand.h"
#include "support/allocation_counter.h"
#include "weapon_test_scene.h"

namespace GameAssets::Scripts {
namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Testing::kFrame;

// A quaternion and its negation describe the same rotation, hence the absolute value. For unit
// quaternions the dot product is the cosine of half the angle between them, so this margin accepts
// a difference of about half a degree.
bool SameRotation(const Quaternion& a, const Quaternion& b) {
  return std::fabs(glm::dot(a, b)) > 1 - 1e-5f;
}

class GunTest : public ::testing::Test {
 protected:
  GunTest() {
    // The three fans share no size, so the number of bullets alone already tells which one was
    // used.
    scene.configs.defShootAngles = {0};
    scene.configs.doubleShootAngles = {-10, 10};
    scene.configs.tripleShootAngles = {-20, 0, 20};
    // The 2 is the evolve damage that shows up in the power cases below, for example 4 + 2 + 1.5 =
    // 7.5.
    upgrades.evolve.damageList = {0, 2};

    Engine::World& w = scene.world;
    Engine::SceneObject& object = w.CreateObject("Gun");
    // The object stays inactive until all references below are set, and Init comes after it is
    // switched on again, so neither step meets a half-wired gun.
    object.SetActive(false);
    Engine::SceneObject& model = w.CreateObject("Root", &object.GetTransform());
    Engine::SceneObject& muzzle = w.CreateObject("ThrowPoint", &model.GetTransform());
    muzzle.GetTransform().SetLocalPosition(Vector3(0, 0.5f, 1));
    Engine::SceneObject& slide = w.CreateObject("Slide", &model.GetTransform());

    gun = object.AddComponent<Gun>();
    gun->gunID = 1;
    gun->spawnOffset = Vector3(0, 1.5f, 0);  // Init places the gun here, up in the air
    gun->configs = &scene.configs;
    gun->upgradeConfigs = &upgrades;
    gun->shootCountValue = &shootCount;
    gun->damageValue = &damage;
    gun->root = &model.GetTransform();
    gun->animationRoot = &slide.GetTransform();
    gun->throwPoint = &muzzle.GetTransform();
    auto* base = object.AddComponent<Engine::BoxCollider>();
    base->SetSize(Vector3(1, 1, 2));
    gun->baseCollider = base;
    // Each pass adds one collider and one body from the same piece, so index i means the same
    // piece in both lists. The tests on broken pieces rely on that.
    for (float x : {-0.3f, 0.3f}) {
      Engine::SceneObject& piece = w.CreateObject("Piece", &model.GetTransform());
      piece.GetTransform().SetLocalPosition(Vector3(x, 0, 0));
      auto* collider = piece.AddComponent<Engine::BoxCollider>();
      collider->SetSize(Vector3(0.2f));
      // The pieces start with their colliders off; a break is expected to switch them on and the
      // return to switch them off again.
      collider->SetEnabled(false);
      gun->modelColliders.emplace_back(collider);
      gun->modelBodies.emplace_back(piece.AddComponent<Engine::Rigidbody>());
    }
    object.SetActive(true);
    gun->Init();
    shootCount.SetValue(1);
  }

  // The chain's front block is `front` (three more blocks behind it), or the chain is empty.
  void ChainFront(float front, bool empty = false) {
    // The work is done in the condition: each pass takes the front block, and the loop ends once a
    // take yields 0 and the container is empty. Blocks left by an earlier case would otherwise be
    // fired before the new front one.
    while (chain.UseFirst() != 0 || scene.container.Count() > 0) {
    }
    if (empty) return;
    for (float v : {front, 1.0f, 1.0f, 1.0f}) chain.PickUp(v, Vector3(0, 0, -1));
  }
  // The bullets in flight, after all earlier ones have come back.
  std::vector<Bullet*> InFlight() {
    // The bullets come out in pool order, and the fan test compares them with the expected yaws
    // index by index.
    std::vector<Bullet*> out;
    for (const auto& item : pool.pooledItems)
      if (item->GetSceneObject().ActiveSelf()) out.push_back(item.Get());
    return out;
  }
  // The division is cut down to whole frames, so the world may run slightly less than the time
  // asked for. Callers leave a margin around the durations they test.
  void Run(float seconds) { scene.world.RunFrames(static_cast<int>(seconds / kFrame), kFrame); }

  // The scene has to be declared first: members are initialised in declaration order, and the
  // references below are all obtained from it before the constructor body runs.
  Testing::WeaponTestScene scene;
  BulletPooling& pool = scene.MakeBulletPool(20);
  FollowerController& chain = scene.MakeChain();
  UpgradeConfigs& upgrades = scene.world.Assets().Create<UpgradeConfigs>("UpgradeConfigs");
  Framework::ScriptableVariables::IntVariable& shootCount =
      scene.world.Assets().Create<Framework::ScriptableVariables::IntVariable>("shootCountValue");
  Framework::ScriptableVariables::FloatVariable& damage =
      scene.world.Assets().Create<Framework::ScriptableVariables::FloatVariable>("damageValue");
  Gun* gun = nullptr;
};

// Counts outside 1 to 3 are covered as well: 0 fires the single fan and 5 the triple one.
TEST_F(GunTest, TheShootCountPicksTheFanAndEveryShotTakesOneBlock) {
  struct Case {
    int shootCount;
    std::vector<float> yaws;
  };
  const Case cases[] = {{0, {0}}, {1, {0}}, {2, {-10, 10}}, {3, {-20, 0, 20}}, {5, {-20, 0, 20}}};
  // Read once for all cases. Recoil durations are zero in this test, so each shot leaves the root
  // at rest and the muzzle where it was.
  const Vector3 muzzle = gun->throwPoint->Position();
  for (const Case& c : cases) {
    ChainFront(3);
    shootCount.SetValue(c.shootCount);
    gun->Shoot();
    // Four blocks were loaded and one is spent, however many bullets the fan holds.
    EXPECT_EQ(scene.container.Count(), 3) << c.shootCount;
    EXPECT_EQ(gun->targetAngles, c.yaws) << c.shootCount;
    const std::vector<Bullet*> fired = InFlight();
    // Has to stop the test on a mismatch, since the loop below indexes the yaws by the number of
    // bullets fired.
    ASSERT_EQ(fired.size(), c.yaws.size()) << c.shootCount;
    for (size_t i = 0; i < fired.size(); ++i) {
      // Turned about the world's Y axis: positive yaws towards +X, whatever the gun's pose.
      const float yaw = c.yaws[i] * Engine::kDeg2Rad;
      // For a yaw of -10 degrees the forward vector is about (-0.174, 0, 0.985).
      const Vector3 forward = fired[i]->GetTransform().Forward();
      EXPECT_NEAR(forward.x, std::sin(yaw), 1e-5) << c.shootCount;
      EXPECT_NEAR(forward.z, std::cos(yaw), 1e-5) << c.shootCount;
      EXPECT_NEAR(glm::distance(fired[i]->GetTransform().Position(), muzzle), 0, 1e-5);
    }
    // Lets these bullets return to the pool; any still active would be counted with the next
    // case's shot.
    Run(3);
  }
}

TEST_F(GunTest, BulletPowerIsTheBlockPlusEvolveDamagePlusDamageButTheColourIsTheBlocks) {
  struct Case {
    float front;
    bool emptyChain;
    float damage;
    float power;
    int tier;
  };
  const Case cases[] = {
      {4, false, 1.5f, 7.5f, 0},
      {8, false, 2.5f, 12.5f, 0},  // the total is past the first threshold, the block is not
      {10, false, 0, 12, 1},
      {0, true, 1, 3, 0},  // an empty chain gives 0
  };
  // A fan of three shows that every bullet carries the full power instead of a share of it.
  shootCount.SetValue(3);
  for (const Case& c : cases) {
    ChainFront(c.front, c.emptyChain);
    damage.SetValue(c.damage);
    gun->Shoot();
    const std::vector<Bullet*> fired = InFlight();
    ASSERT_EQ(fired.size(), 3u);
    for (Bullet* bullet : fired) {
      EXPECT_FLOAT_EQ(bullet->Value(), c.power) << c.front;
      // The tier is that of the block alone: 8 with a total of 12.5 keeps colour 0, while a block
      // of 10 gets colour 1.
      EXPECT_EQ(bullet->renderer->color, scene.configs.bulletMaterials[c.tier]) << c.front;
    }
    Run(3);
  }
}

// The block is taken before the number of angles matters, so the count still falls from 4 to 3
// with no bullet in the air.
TEST_F(GunTest, AnEmptyFanStillConsumesTheBlock) {
  scene.configs.tripleShootAngles.clear();
  shootCount.SetValue(3);
  ChainFront(5);
  gun->Shoot();
  EXPECT_EQ(scene.container.Count(), 3);
  EXPECT_TRUE(InFlight().empty());
}

TEST_F(GunTest, RecoilWithEveryDurationZeroOnlyPutsBothRootsAtRest) {
  // Both roots are first moved to arbitrary poses; starting at rest, the checks would pass even if
  // the shot reset nothing.
  gun->root->SetLocalPosition(Vector3(1, 2, 3));
  gun->root->SetLocalEulerAngles(Vector3(10, 20, 30));
  gun->animationRoot->SetLocalPosition(Vector3(0, 0, -1));
  gun->animationRoot->SetLocalEulerAngles(Vector3(0, 0, 45));
  gun->Shoot();
  EXPECT_EQ(gun->root->LocalPosition(), Vector3(0));
  EXPECT_TRUE(SameRotation(gun->root->LocalRotation(), Quaternion(1, 0, 0, 0)));
  EXPECT_EQ(gun->animationRoot->LocalPosition(), Vector3(0));
  EXPECT_TRUE(SameRotation(gun->animationRoot->LocalRotation(), Quaternion(1, 0, 0, 0)));
  for (const Engine::Tween* t :
       {&gun->rootPosTween, &gun->rootRotTween, &gun->animPosTween, &gun->animRotTween})
    EXPECT_FALSE(t->IsActive());
}

TEST_F(GunTest, AShotDuringARecoilReplacesItAndTheRootsEndAtRest) {
  gun->rootPosition = Vector3(0, 0, -0.3f);
  gun->rootPositionDuration = 0.2f;
  gun->rootRotation = Vector3(-10, 0, 0);
  gun->rootRotationDuration = 0.2f;
  gun->animPosition = Vector3(0, 0, -0.2f);
  gun->animPositionDuration = 0.2f;
  gun->animRotation = Vector3(0, 0, 90);
  gun->animRotationDuration = 0.1f;
  gun->Shoot();
  // A copy of the handle still refers to the first recoil after the second shot has overwritten
  // the gun's own member.
  const Engine::Tween first = gun->rootPosTween;
  // A few frames land inside the 0.2 second recoil, so the second shot really interrupts one in
  // progress.
  scene.world.RunFrames(3, kFrame);
  EXPECT_NE(gun->root->LocalPosition(), Vector3(0));
  gun->Shoot();
  EXPECT_FALSE(first.IsActive());
  EXPECT_TRUE(gun->rootPosTween.IsActive());
  // Longer than every recoil duration set above, so the second shot's tweens have all finished.
  // The slide then stands at 90 degrees and no further, so nothing of the first shot's turn has
  // been carried over.
  Run(0.5f);
  EXPECT_NEAR(glm::length(gun->root->LocalPosition()), 0, 1e-5);
  EXPECT_TRUE(SameRotation(gun->root->LocalRotation(), Quaternion(1, 0, 0, 0)));
  // The slide's turn is added to where it stood: a quarter turn about Z.
  EXPECT_TRUE(SameRotation(gun->animationRoot->LocalRotation(), Engine::Euler(0, 0, 90)));
}

TEST_F(GunTest, ASecondPunchDropsTheFirstAndStartsFromScaleOne) {
  gun->PlayPunch();
  scene.world.RunFrames(2, kFrame);
  // Without a visible change of scale here, finding scale one after the second punch would prove
  // nothing.
  ASSERT_NE(gun->root->LocalScale(), Vector3(1));
  const Engine::Tween first = gun->punchTween;
  gun->PlayPunch();
  EXPECT_FALSE(first.IsActive());
  // Checked before another frame runs: the reset happens inside the call. Starting from the
  // half-punched scale would let repeated punches leave the gun at the wrong size.
  EXPECT_EQ(gun->root->LocalScale(), Vector3(1));
  EXPECT_TRUE(gun->punchTween.IsActive());
  Run(0.3f);
  EXPECT_FALSE(gun->punchTween.IsActive());
  EXPECT_NEAR(glm::distance(gun->root->LocalScale(), Vector3(1)), 0, 1e-5);
  // The punch scales the model root and leaves the gun's own transform alone.
  EXPECT_EQ(gun->GetTransform().LocalScale(), Vector3(1));
}

// Pairs the flag given to Drop with the break force expected for it: 1.5 during the run, 2 outside
// it.
struct DropCase {
  bool isRuntime;
  float force;
};
// The base fixture takes no parameters, so the parameter interface is mixed in here to reuse its
// scene.
class GunDropTest : public GunTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(GunDropTest, ADropLiftsTheGunNoseUpThenBreaksItHarderOutsideTheRun) {
  const DropCase c = GetParam();
  int completed = 0;
  gun->Drop(c.isRuntime, [&] { ++completed; });
  int frames = 0;
  // The frame limit turns a callback that never comes into a failed check instead of an endless
  // loop.
  while (completed == 0 && frames < 60) {
    scene.world.Step(kFrame);
    ++frames;
  }
  ASSERT_EQ(completed, 1);
  // The drop should take a quarter of a second; two frames of slack absorb the rounding to whole
  // steps.
  EXPECT_NEAR(frames * kFrame, 0.25f, 2 * kFrame);
  EXPECT_NEAR(glm::distance(gun->root->LocalPosition(), Vector3(0, 3.5f, -2.5f)), 0, 1e-4);
  EXPECT_TRUE(SameRotation(gun->root->LocalRotation(), Engine::Euler(-60, 0, 0)));
  // The break's push backwards: 200 × force newtons over one step on a 1 kg piece.
  for (const auto& body : gun->modelBodies) {
    // A broken piece leaves the gun's hierarchy, so it moves freely in the world.
    EXPECT_EQ(body->GetTransform().Parent(), nullptr);
    EXPECT_NEAR(body->velocity.z, -200 * c.force * kFrame, 1e-3);
  }
  // Runs on past the pieces' return to show that the later stages do not call the callback a
  // second time.
  Run(6);
  EXPECT_EQ(completed, 1);
}

INSTANTIATE_TEST_SUITE_P(RunState, GunDropTest,
                         ::testing::Values(DropCase{true, 1.5f}, DropCase{false, 2}),
                         [](const ::testing::TestParamInfo<DropCase>& info) {
                           return std::string(info.param.isRuntime ? "InTheRun" : "OutsideTheRun");
                         });

TEST_F(GunTest, AHoldRaisesTheGunFromTheDropPoseToRest) {
  int completed = 0;
  gun->Hold([&] { ++completed; });
  // The drop pose is applied within the call itself, before any frame has run.
  EXPECT_EQ(gun->root->LocalPosition(), Vector3(0, 3.5f, -2.5f));
  EXPECT_TRUE(SameRotation(gun->root->LocalRotation(), Engine::Euler(-60, 0, 0)));
  // The two runs enclose the quarter-second hold: nothing has been reported at 0.2 seconds, and by
  // about 0.3 it has been, once.
  Run(0.2f);
  EXPECT_EQ(completed, 0);
  Run(0.1f);
  EXPECT_EQ(completed, 1);
  EXPECT_NEAR(glm::length(gun->root->LocalPosition()), 0, 1e-5);
  EXPECT_TRUE(SameRotation(gun->root->LocalRotation(), Quaternion(1, 0, 0, 0)));
}

TEST_F(GunTest, BrokenPiecesComeToRestAndAreHiddenUnderTheGunAfterTheDestroyDuration) {
  Run(1);
  for (const auto& body : gun->modelBodies)  // parked by Init: they hang in the air
    EXPECT_NEAR(body->GetTransform().Position().y, 1.5f, 1e-5);
  gun->Death(1);
  // Stops shortly before the five-second destroy duration, when the pieces should have fallen from
  // 1.5 and settled but still be visible. The further 0.6 seconds carry it past the end.
  Run(4.5f);
  for (size_t i = 0; i < gun->modelBodies.size(); ++i) {
    Engine::Rigidbody& body = *gun->modelBodies[i];
    EXPECT_TRUE(body.GetSceneObject().ActiveSelf());
    EXPECT_LT(body.GetTransform().Position().y, 0.3f);
    EXPECT_LT(glm::length(body.velocity), 0.05f);
    EXPECT_TRUE(gun->modelColliders[i]->Enabled());
  }
  Run(0.6f);
  for (size_t i = 0; i < gun->modelBodies.size(); ++i) {
    Engine::Rigidbody& body = *gun->modelBodies[i];
    EXPECT_FALSE(body.GetSceneObject().ActiveSelf());
    // A piece comes back under the gun's own transform, not under the model root it was created
    // on.
    EXPECT_EQ(body.GetTransform().Parent(), &gun->GetTransform());
    EXPECT_TRUE(body.isKinematic);
    EXPECT_FALSE(gun->modelColliders[i]->Enabled());
  }
  // A break hides the pieces but leaves the gun object itself alive, which is what makes a second
  // break possible.
  EXPECT_FALSE(gun->IsDestroyed());
}

// The gun breaks at the finish wall, in the middle of the end of a run. The physics world's own
// tables grow once to the most contacts they have held, so the counted break is the second.
TEST_F(GunTest, ABreakAndThePiecesReturnAllocateNothing) {
  Run(1);
  gun->Death(1);
  // Runs past the destroy duration so the pieces are back and the measured break starts from a
  // complete gun.
  Run(5.1f);
  const uint64_t allocations = ::Testing::AllocationsDuring([&] {
    gun->Death(1);
    Run(5.1f);
  });
  EXPECT_EQ(allocations, 0u);
  // Confirms that the measured break ran its whole course; a break that did nothing would also
  // allocate nothing.
  for (const auto& body : gun->modelBodies)
    EXPECT_EQ(body->GetTransform().Parent(), &gun->GetTransform());
}

TEST_F(GunTest, CentreIsHalfAUnitAheadOfTheBaseColliderCentre) {
  gun->baseCollider->SetCenter(Vector3(0, 0.5f, 0));
  // The gun stands at y 1.5 from its spawn offset and the collider centre adds 0.5, giving 2; the
  // z of 0.5 is the step ahead.
  EXPECT_NEAR(glm::distance(gun->CenterPosition(), Vector3(0, 2, 0.5f)), 0, 1e-5);
}

TEST_F(GunTest, TheHandTakesThePoseStoredOnTheGunItHolds) {
  Engine::World& w = scene.world;
  // The gun's authoring pose: its hand reference, a finger, and a hidden part that is skipped.
  Engine::SceneObject& poseRoot =
      w.CreateObject("HandPose", &gun->root->GetSceneObject().GetTransform());
  poseRoot.GetTransform().SetLocalPosition(Vector3(0, -0.2f, -0.4f));
  Engine::SceneObject& poseFinger = w.CreateObject("Finger", &poseRoot.GetTransform());
  poseFinger.GetTransform().SetLocalPosition(Vector3(0.1f, 0, 0.2f));
  poseFinger.GetTransform().SetLocalEulerAngles(Vector3(30, 0, 0));
  Engine::SceneObject& hidden = w.CreateObject("Hidden", &poseRoot.GetTransform());
  hidden.SetActive(false);
  // This child is active itself but sits below an inactive parent, so it checks that the whole
  // hidden branch is left out.
  w.CreateObject("UnderHidden", &hidden.GetTransform());
  gun->handRoot = &poseRoot.GetTransform();
  gun->FindHandPositions();
  // The two entries are the pose root and its finger.
  ASSERT_EQ(gun->HandPositions().size(), 2u);

  Engine::SceneObject& handObject = w.CreateObject("Hand");
  // Starts far from the gun, so a hand that was not moved cannot pass the position checks.
  handObject.GetTransform().SetPosition(Vector3(5, 5, 5));
  Engine::SceneObject& finger = w.CreateObject("Finger", &handObject.GetTransform());
  Engine::SceneObject& thumb = w.CreateObject("Thumb", &handObject.GetTransform());
  thumb.GetTransform().SetLocalPosition(Vector3(1, 1, 1));
  auto* hand = handObject.AddComponent<GunHand>();
  hand->FindParts();
  ASSERT_EQ(hand->parts.size(), 3u);  // the hand, its finger and its thumb

  hand->HoldGun(gun);
  EXPECT_EQ(handObject.GetTransform().Parent(), gun->Root());
  // The pose root is a child of the gun's root, so its local values carry over unchanged once the
  // hand has the same parent.
  EXPECT_NEAR(glm::distance(handObject.GetTransform().LocalPosition(), Vector3(0, -0.2f, -0.4f)), 0,
              1e-5);
  EXPECT_NEAR(glm::distance(finger.GetTransform().LocalPosition(), Vector3(0.1f, 0, 0.2f)), 0,
              1e-5);
  EXPECT_TRUE(SameRotation(finger.GetTransform().LocalRotation(), Engine::Euler(30, 0, 0)));
  // The pose has two entries: the thumb keeps its own.
  EXPECT_EQ(thumb.GetTransform().LocalPosition(), Vector3(1, 1, 1));
}

}  // namespace
}  // namespace GameAssets::Scripts
