#include "game/bullet_pooling.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>

#include "game/bullet.h"
#include "weapon_test_scene.h"

namespace {
using namespace GameAssets::Scripts;

constexpr float kPoolFrame = 1.0f / 60.0f;

// The pool hands out the first free copy in creation order: the copy that reads free first when
// the list is walked from the start, or a new one when none is free.
Bullet* FirstFreeCopy(const BulletPooling& pool) {
  for (const auto& item : pool.pooledItems) {
    Bullet* bullet = item.Get();
    if (bullet && !bullet->IsDestroyed() && !bullet->GetSceneObject().IsDestroyed() &&
        !bullet->GetSceneObject().ActiveInHierarchy())
      return bullet;
  }
  return nullptr;
}

// Copies come back to the pool in every way play and content can bring them back: the flight's
// end, a hit, their object switched off, the pool's own object switched off and on, a copy whose
// Bullet is disabled, a copy destroyed. Through a long random run of all of them mixed with
// shots, every shot gets exactly the copy the walk from the start picks.
TEST(BulletPooling, EveryShotTakesTheFirstFreeCopyInCreationOrder) {
  Testing::WeaponTestScene scene;
  BulletPooling& pool = scene.MakeBulletPool(70);
  std::mt19937 random(11);
  const auto anyCopy = [&]() -> Bullet* {
    const auto count = static_cast<int>(pool.pooledItems.size());
    return pool.pooledItems[std::uniform_int_distribution<int>(0, count - 1)(random)].Get();
  };
  int shots = 0;
  int grown = 0;
  for (int step = 0; step < 4000; ++step) {
    const int what = std::uniform_int_distribution<int>(0, 99)(random);
    Bullet* some = anyCopy();
    if (what < 55) {
      Bullet* expected = FirstFreeCopy(pool);
      const std::size_t before = pool.pooledItems.size();
      Bullet* got = pool.Instantiate(Engine::Vector3(0, 1, 0), Engine::Quaternion(1, 0, 0, 0));
      ASSERT_NE(got, nullptr);
      if (expected) {
        ASSERT_EQ(got, expected) << "step " << step;
      } else {
        ASSERT_EQ(pool.pooledItems.size(), before + 1) << "step " << step;
        ASSERT_EQ(got, pool.pooledItems.back().Get()) << "step " << step;
        ++grown;
      }
      // Some fly off and come back when their flight ends.
      if (what < 20) got->Move(1, 400, 0);
      ++shots;
    } else if (what < 70) {
      if (some) some->Destroy();
    } else if (what < 78) {
      if (some) some->GetSceneObject().SetActive(false);
    } else if (what < 83) {
      if (some) some->SetEnabled(!some->Enabled());
    } else if (what < 86) {
      pool.GetSceneObject().SetActive(!pool.GetSceneObject().ActiveSelf());
    } else if (what < 87) {
      if (some && pool.pooledItems.size() > 40) Engine::Destroy(&some->GetSceneObject());
    } else {
      scene.world.Step(kPoolFrame);
    }
  }
  EXPECT_GT(shots, 2000);
  EXPECT_GT(grown, 0);
}

}  // namespace
