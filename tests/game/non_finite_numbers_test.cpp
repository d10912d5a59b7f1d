// Numbers from content, saved data or the shared variables that are not finite (NaN, either
// infinity) slip through every clamp, since they never order against a limit. Each must read as
// something the run can use: the tuning's default, the slowest fire rate, the shortest range,
// no extra damage, no raise of the evolve level.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <tuple>

#include "engine/core/scene_object.h"
#include "framework/variables/float_variable.h"
#include "game/bullet.h"
#include "game/bullet_pooling.h"
#include "game/camera_movement.h"
#include "game/gun.h"
#include "player_test_rig.h"

namespace GameAssets::Scripts {
namespace {

using Framework::ScriptableVariables::FloatVariable;
using Testing::PlayerRig;

bool Finite(const Engine::Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(const Engine::Quaternion& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
bool Finite(const Engine::Transform& t) { return Finite(t.Position()) && Finite(t.Rotation()); }

// The armed player with a camera rig, run for two seconds at 64 fps with a finger steering.
class RunRig {
 public:
  RunRig() {
    rig.world.BeginConstruction();
    camera = rig.world.CreateObject("Camera").AddComponent<CameraMovement>();
    camera->configs = &rig.configs;
    camera->onNextLevelLoaded = &rig.nextLevelLoaded;
    camera->onGameStart = &rig.gameStart;
    camera->onFinished = &rig.finished;
    rig.world.EndConstruction();
    rig.Run(PlayerRig::kFrame);
  }
  void Play() {
    rig.shots = 0;
    rig.LoadAndStart();
    rig.input.Drag(0, {270, 500}, {370, 500}, 8);
    rig.Run(2);
  }
  // Gives every pooled bullet the fire-range variable.
  void UseFireRange(float range) {
    fireRange.SetValue(range);
    for (const auto& bullet : BulletPooling::Instance()->pooledItems)
      if (bullet) bullet->fireRangeValue = &fireRange;
  }

  PlayerRig rig{true};
  CameraMovement* camera = nullptr;
  FloatVariable& fireRange = rig.world.Assets().Create<FloatVariable>("FireRange");
  FloatVariable& damage = rig.world.Assets().Create<FloatVariable>("Damage");
};

struct NonFiniteCase {
  std::string name;
  std::function<void(RunRig&, float)> spoil;  // puts the number in before the run
  int shots;                                  // in the two seconds: 4 at the rig's 0.5 s per shot
};
void PrintTo(const NonFiniteCase& c, std::ostream* out) { *out << c.name; }

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class NonFiniteNumberTest : public ::testing::TestWithParam<std::tuple<NonFiniteCase, float>> {};

TEST_P(NonFiniteNumberTest, ReadsAsAUsableNumber) {
  const auto& [c, bad] = GetParam();
  RunRig run;
  c.spoil(run, bad);
  run.Play();
  PlayerRig& rig = run.rig;
  EXPECT_NEAR(rig.shots, c.shots, 1);
  EXPECT_TRUE(rig.player->IsGunEquipped());
  EXPECT_TRUE(std::isfinite(rig.player->GunLevel()));
  EXPECT_TRUE(Finite(rig.player->GetTransform()));
  EXPECT_TRUE(Finite(*rig.root)) << "steering";
  ASSERT_NE(rig.player->Gun(), nullptr);
  EXPECT_TRUE(Finite(*rig.player->Gun()->Root()));
  EXPECT_TRUE(Finite(run.camera->GetTransform())) << "camera";
  for (int i = 0; i < rig.chain.Count(); ++i) {
    if (MovableObject* block = rig.chain.GetMovableObjectByIndex(i)) {
      EXPECT_TRUE(Finite(block->GetTransform())) << "block " << i;
    }
  }
  for (const auto& bullet : BulletPooling::Instance()->pooledItems) {
    if (!bullet) continue;
    EXPECT_TRUE(Finite(bullet->GetTransform())) << "bullet";
    EXPECT_TRUE(std::isfinite(bullet->Value())) << "bullet power";
  }
}

// What each case spoils, and the shots it must give.
const NonFiniteCase kCases[] = {
    // Fire rate: the slowest allowed, 1 s.
    {"FireRate", [](RunRig& r, float v) { r.rig.fireRate.SetValue(v); }, 2},
    // The limits: the defaults, 0.15 s (ten frames) and 1 s.
    {"MinFireRate",
     [](RunRig& r, float v) {
       r.rig.fireRate.SetValue(0.05f);
       r.rig.configs.minFireRate = v;
     },
     13},
    {"MaxFireRate",
     [](RunRig& r, float v) {
       r.rig.fireRate.SetValue(3);
       r.rig.configs.maxFireRate = v;
     },
     2},
    {"FireRange", [](RunRig& r, float v) { r.UseFireRange(v); }, 4},
    {"FireRangeLimits",
     [](RunRig& r, float v) {
       r.UseFireRange(75);
       r.rig.configs.minFireRange = v;
       r.rig.configs.maxFireRange = v;
     },
     4},
    {"Damage",
     [](RunRig& r, float v) {
       r.damage.SetValue(v);
       r.rig.player->Gun()->damageValue = &r.damage;
     },
     4},
    {"EvolveDamage",
     [](RunRig& r, float v) {
       r.rig.upgrades.evolve.damageList = {v, v};
     },
     4},
    {"Speeds",
     [](RunRig& r, float v) {
       r.rig.configs.forwardSpeed = v;
       r.rig.configs.followerSpeed = v;
       r.rig.configs.pitchRotationSpeed = v;
       r.rig.configs.yawRotationSpeed = v;
     },
     4},
    {"Steering",
     [](RunRig& r, float v) {
       r.rig.configs.sensitivity = v;
       r.rig.configs.horizontalMovementDampening = v;
       r.rig.configs.movementArea = {v, v};
     },
     4},
    {"ChainSpacing",
     [](RunRig& r, float v) {
       r.rig.configs.followerMinDistance = v;
       r.rig.configs.followerOffset = {v, 0, v};
     },
     4},
    {"Camera",
     [](RunRig& r, float v) {
       r.rig.configs.gameStep.moveSpeed = v;
       r.rig.configs.gameStep.position = {0, v, 0};
       r.rig.configs.gameStep.rotation = {v, 0, 0};
     },
     4},
    // The swap before the run takes the default 0.25 s for each step.
    {"SwapDurations",
     [](RunRig& r, float v) {
       r.rig.configs.gunDropDuration = v;
       r.rig.configs.gunHoldDuration = v;
       r.rig.player->CheckGun(1, 12);
     },
     4},
    {"EvolveRaise", [](RunRig& r, float v) { r.rig.player->IncreaseLevel(v); }, 4},
};

std::string NameOf(const ::testing::TestParamInfo<std::tuple<NonFiniteCase, float>>& info) {
  const float bad = std::get<1>(info.param);
  const char* kind = std::isnan(bad) ? "NaN" : (bad > 0 ? "PlusInfinity" : "MinusInfinity");
  return std::get<0>(info.param).name + kind;
}

INSTANTIATE_TEST_SUITE_P(Numbers, NonFiniteNumberTest,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(kNaN, kInf, -kInf)),
                         NameOf);

}  // namespace
}  // namespace GameAssets::Scripts
