#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/data/type_builder.h"
#include "engine/physics/box_collider.h"
#include "game/bullet.h"
#include "game/bullet_pooling.h"
#include "weapon_test_scene.h"

namespace GameAssets::Scripts {
namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Testing::kFrame;

// A track element in miniature: reads any bullet that enters its trigger and sends it back.
class BulletCatcher : public Engine::Component {
 public:
  void OnTriggerEnter(Engine::Collider& other) override {
    if (!other.GetSceneObject().CompareTag("Bullet")) return;
    if (auto* bullet = other.GetSceneObject().GetComponent<Bullet>()) {
      values.push_back(bullet->Value());
      bullet->Destroy();
    }
  }
  std::vector<float> values;
};

class BulletFlightTest : public ::testing::Test {
 protected:
  Bullet& Fire(const Vector3& from, float yaw, float value = 1, float speed = 40) {
    Bullet* bullet = pool.Instantiate(from, Engine::Euler(0, yaw, 0));
    EXPECT_NE(bullet, nullptr);
    bullet->Move(value, speed, 0);
    return *bullet;
  }
  void Run(int frames) { scene.world.RunFrames(frames, kFrame); }

  Testing::WeaponTestScene scene;
  BulletPooling& pool = scene.MakeBulletPool(100);
};

TEST_F(BulletFlightTest, FliesTheFireRangeHeldToTheLimitsAndThenIsFreeAgain) {
  struct Case {
    float fireRange;
    float flight;
  };
  for (const Case c : {Case{30, 50}, Case{75, 75}, Case{120, 100}, Case{50, 50}}) {
    scene.fireRange.SetValue(c.fireRange);
    Bullet& bullet = Fire(Vector3(2, 1, 10), 0);
    EXPECT_FLOAT_EQ(bullet.dir.z, 10 + c.flight) << c.fireRange;
    // At 40 units a second the flight lasts flight / 40 s.
    const int frames = static_cast<int>(c.flight / 40 / kFrame);
    Run(frames - 1);
    EXPECT_TRUE(bullet.GetSceneObject().ActiveSelf()) << c.fireRange;
    Run(2);
    EXPECT_FALSE(bullet.GetSceneObject().ActiveSelf()) << c.fireRange;
    const Vector3 end = bullet.GetTransform().Position();
    EXPECT_NEAR(end.z, 10 + c.flight, 1e-3) << c.fireRange;
    EXPECT_FLOAT_EQ(end.x, 2);
    EXPECT_EQ(bullet.GetTransform().Parent(), &pool.GetTransform());
  }
}

TEST_F(BulletFlightTest, EveryBulletOfAFanComesBackToThePool) {
  std::set<Bullet*> fired;
  for (int shot = 0; shot < 12; ++shot) {
    for (float yaw : {-20.0f, 0.0f, 20.0f}) fired.insert(&Fire(Vector3(0, 1, shot * 0.5f), yaw));
    Run(9);
  }
  Run(120);
  EXPECT_EQ(pool.PooledCount(), 100);
  for (Bullet* bullet : fired) EXPECT_FALSE(bullet->GetSceneObject().ActiveInHierarchy());
  for (const auto& item : pool.pooledItems) EXPECT_FALSE(item->GetSceneObject().ActiveSelf());
}

TEST_F(BulletFlightTest, ARequestWithEveryBulletInFlightAddsExactlyOne) {
  std::set<Bullet*> inFlight;
  for (int i = 0; i < 100; ++i) inFlight.insert(&Fire(Vector3(0), 0));
  EXPECT_EQ(inFlight.size(), 100u);
  Bullet& extra = Fire(Vector3(0), 0);
  EXPECT_EQ(inFlight.count(&extra), 0u);
  EXPECT_EQ(pool.PooledCount(), 101);
  EXPECT_TRUE(extra.GetSceneObject().ActiveInHierarchy());
}

TEST_F(BulletFlightTest, AHitReturnsTheBulletAndItsOldFlightNeverEndsTheNextOne) {
  Engine::SceneObject& wall = scene.world.CreateObject("Wall");
  wall.GetTransform().SetPosition(Vector3(0, 1, 10));
  auto* box = wall.AddComponent<Engine::BoxCollider>();
  box->SetTrigger(true);
  box->SetSize(Vector3(4, 4, 0.2f));
  auto* catcher = wall.AddComponent<BulletCatcher>();

  Bullet& bullet = Fire(Vector3(0, 1, 0), 0, 7.5f);
  Run(20);  // 10 units at 40 per second take 15 frames
  ASSERT_EQ(catcher->values, std::vector<float>{7.5f});
  EXPECT_FALSE(bullet.GetSceneObject().ActiveSelf());
  EXPECT_LT(bullet.GetTransform().Position().z, 12);

  // The free bullet is the first one handed out again; sent away from the wall slowly, it must
  // outlive the arrival time of the flight the hit cut short.
  Bullet& again = Fire(Vector3(20, 1, 0), 90, 1, 10);
  ASSERT_EQ(&again, &bullet);
  Run(120);
  EXPECT_TRUE(again.GetSceneObject().ActiveSelf());
  EXPECT_EQ(catcher->values.size(), 1u);
}

TEST_F(BulletFlightTest, TakesItsTierColoursAndStartsAFreshTrailAtEachLaunch) {
  struct Case {
    int colorIndex;
    int shown;  // held to the lists
  };
  for (const Case c : {Case{0, 0}, Case{2, 2}, Case{7, 2}, Case{-1, 0}}) {
    Bullet& bullet = Fire(Vector3(0, 1, 0), 0);
    Run(30);
    const Vector3 launch(5, 1, c.colorIndex);
    bullet.GetTransform().SetPosition(launch);
    bullet.Move(3, 40, c.colorIndex);
    EXPECT_EQ(bullet.TrailStart(), launch);
    EXPECT_EQ(bullet.renderer->color, scene.configs.bulletMaterials[c.shown]) << c.colorIndex;
    EXPECT_EQ(bullet.TrailColors(), scene.configs.bulletTrailColors[c.shown]) << c.colorIndex;
    Run(120);
  }
}

// The streak never joins two flights: whether the bullet comes back from the pool after a hit or
// is launched again while still flying, its trail holds only points of the new flight, in the
// new flight's tier colours.
TEST_F(BulletFlightTest, ATrailShowsOnlyTheFlightUnderWay) {
  struct Case {
    const char* name;
    bool hitFirst;  // the first flight ends on a wall and the pool hands the bullet out again
  };
  for (const Case c : {Case{"reused after a hit", true}, Case{"relaunched in flight", false}}) {
    Bullet& bullet = Fire(Vector3(-6, 1, 0), 0);
    Run(20);
    ASSERT_GT(bullet.trail->PointCount(), 1u) << c.name;
    if (c.hitFirst) bullet.Destroy();
    Bullet* next = &bullet;
    if (c.hitFirst) {
      next = pool.Instantiate(Vector3(6, 1, 40), Quaternion(1, 0, 0, 0));
      ASSERT_EQ(next, &bullet) << c.name;
    } else {
      bullet.GetTransform().SetPosition(Vector3(6, 1, 40));
    }
    next->Move(60, 40, 2);
    Run(5);
    const Engine::TrailRenderer& trail = *next->trail;
    ASSERT_GT(trail.PointCount(), 0u) << c.name;
    for (std::size_t i = 0; i < trail.PointCount(); ++i) {
      EXPECT_FLOAT_EQ(trail.Point(i).position.x, 6) << c.name;
      EXPECT_GE(trail.Point(i).position.z, 40) << c.name;
    }
    EXPECT_EQ(trail.colorGradient, scene.configs.bulletTrailColors[2]) << c.name;
    next->Destroy();
  }
}

}  // namespace
}  // namespace GameAssets::Scripts
