// Clearing the tween records between scenes: memory goes back, old handles stay harmless, and
// nothing is cleared while a tween could still need its record.

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "tween_test_support.h"

namespace Engine {
namespace {

using TweenCacheTest = TweenFixture;

TEST_F(TweenCacheTest, AfterKillAllTheRecordsGoAndAnOldHandleNeverReachesANewTween) {
  Transform& t = Make();
  Tween old = Tweens::Move(t, Vector3(4, 0, 0), 1.0f);
  for (int i = 0; i < 20; ++i) Tweens::DelayedCall(5, [] {});
  Tweens().KillAll();
  Tweens().ClearCachedTweens();
  EXPECT_EQ(Tweens().CachedRecordCount(), 0u);

  // The new tween takes slot 0 again, where the old handle pointed.
  Tween fresh = Tweens::Move(t, Vector3(0, 0, 8), 1.0f);
  EXPECT_FALSE(old.IsActive());
  old.Kill();
  EXPECT_TRUE(fresh.IsActive());
  world.RunFrames(5, kFrame);
  ExpectNear(t.Position(), Vector3(0, 0, 8));
}

TEST_F(TweenCacheTest, KeepsTheRecordsWhileATweenIsAliveOrACallbackRuns) {
  Transform& t = Make();
  Tween running = Tweens::Move(t, Vector3(4, 0, 0), 1.0f);
  Tweens().ClearCachedTweens();
  EXPECT_TRUE(running.IsActive());

  // A scene change asked for from inside a delayed call: the call's own record is in use.
  bool cleared = false;
  Tweens::DelayedCall(0, [&] {
    Tweens().KillAll();
    Tweens().ClearCachedTweens();
    cleared = Tweens().CachedRecordCount() == 0;
  });
  world.RunFrames(2, kFrame);
  EXPECT_FALSE(cleared);
  EXPECT_FALSE(running.IsActive());
  Tweens().ClearCachedTweens();
  EXPECT_EQ(Tweens().CachedRecordCount(), 0u);
}

}  // namespace
}  // namespace Engine
