// The armament the game ships: the gun models of the evolve ladder, the bullet tiers and the
// finish steps, as the content files give them. Each rung must look and hit harder than the one
// below, every tier must be told apart by its colour, and the finish must number every step.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/mesh_renderer.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "game/evolve_upgrade.h"
#include "game/game_configs.h"
#include "game/gun.h"
#include "game/gun_hand.h"
#include "game/support/run_session.h"

namespace GameAssets::Scripts::Testing {
namespace {

bool StrictlyRising(const std::vector<float>& values) {
  return std::adjacent_find(values.begin(), values.end(), std::greater_equal<float>()) ==
         values.end();
}

struct GunLook {
  std::string name;
  int pieces = 0;
  float volume = 0;         // of the gun's base collider, the size the crates fly to
  Engine::Color main{};     // the colour of its largest piece
  bool piecesWhole = true;  // every piece has its collider and body on one object
  bool heldByGrip = false;  // the hand's pose is the grip's place
};

GunLook LookOf(const Engine::SceneObject& prefab) {
  GunLook look{prefab.Name()};
  const Gun* gun = prefab.GetComponent<Gun>();
  if (!gun) return look;
  look.pieces = static_cast<int>(gun->modelColliders.size());
  look.piecesWhole = gun->modelColliders.size() == gun->modelBodies.size();
  float largest = -1;
  for (size_t i = 0; i < gun->modelColliders.size() && look.piecesWhole; ++i) {
    const Engine::Collider* collider = gun->modelColliders[i].Get();
    const Engine::Rigidbody* body = gun->modelBodies[i].Get();
    look.piecesWhole = collider && body && &collider->GetSceneObject() == &body->GetSceneObject();
    if (!look.piecesWhole) break;
    if (const auto* r = collider->GetSceneObject().GetComponent<Engine::MeshRenderer>()) {
      const float v = r->size.x * r->size.y * r->size.z;
      if (v > largest) largest = v, look.main = r->color;
    }
  }
  if (const auto* base = dynamic_cast<const Engine::BoxCollider*>(gun->baseCollider.Get()))
    look.volume = base->Size().x * base->Size().y * base->Size().z;
  if (const Engine::Transform* model = gun->root.Get())
    if (const Engine::Transform* grip = model->Find("Grip"))
      look.heldByGrip =
          !gun->handPositions.empty() && gun->handPositions[0] == grip->LocalPosition();
  return look;
}

TEST(ShippedArmament, EveryRungOfTheEvolveLadderIsABiggerGunWithMorePiecesAndItsOwnColour) {
  RunSession session;
  ASSERT_TRUE(session.started);
  const GameConfigs& configs = session.Configs();
  const EvolveUpgrade& evolve = session.Upgrades().Evolve();
  const auto& guns = configs.Guns();
  ASSERT_GE(guns.size(), 6u);
  EXPECT_EQ(evolve.evolveUpCounts.size(), guns.size());
  EXPECT_EQ(evolve.damageList.size(), guns.size());
  EXPECT_EQ(evolve.evolveIcons.size(), guns.size());

  const Engine::SceneObject* handPrefab = configs.gunHandPrefab.Get();
  ASSERT_NE(handPrefab, nullptr);
  const GunHand* hand = handPrefab->GetComponent<GunHand>();
  ASSERT_NE(hand, nullptr);

  std::vector<Engine::Color> colours;
  GunLook below;
  for (size_t i = 0; i < guns.size(); ++i) {
    const Engine::SceneObject* prefab = guns[i].Get();
    ASSERT_NE(prefab, nullptr) << "rung " << i;
    SCOPED_TRACE(prefab->Name());
    const Gun* gun = prefab->GetComponent<Gun>();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->gunID, static_cast<int>(i));
    EXPECT_GE(gun->handPositions.size(), hand->parts.size());
    EXPECT_GE(gun->handRotations.size(), hand->parts.size());
    const GunLook look = LookOf(*prefab);
    EXPECT_TRUE(look.piecesWhole);
    EXPECT_TRUE(look.heldByGrip) << "the hand does not hold the grip";
    EXPECT_TRUE(std::none_of(colours.begin(), colours.end(), [&](const Engine::Color& c) {
      return c == look.main;
    })) << "its main colour is that of a gun below it";
    colours.push_back(look.main);
    if (i > 0) {
      EXPECT_GT(look.pieces, below.pieces) << "no more pieces than " << below.name;
      EXPECT_GT(look.volume, below.volume) << "no bigger than " << below.name;
      EXPECT_GT(evolve.damageList[i], evolve.damageList[i - 1]);
      EXPECT_GT(evolve.evolveUpCounts[i], evolve.evolveUpCounts[i - 1]);
    }
    below = look;
  }
}

TEST(ShippedArmament, BulletTiersRiseAndEachHasItsOwnColourAndTrail) {
  RunSession session;
  ASSERT_TRUE(session.started);
  const GameConfigs& configs = session.Configs();
  const std::vector<float>& thresholds = configs.bulletTierValues;
  ASSERT_FALSE(thresholds.empty());
  EXPECT_TRUE(StrictlyRising(thresholds));
  // One tier below the first threshold and one at or above each.
  const size_t tiers = thresholds.size() + 1;
  ASSERT_EQ(configs.BulletMaterials().size(), tiers);
  ASSERT_EQ(configs.BulletTrailColors().size(), tiers);
  std::set<std::vector<float>> seen;
  for (size_t t = 0; t < tiers; ++t) {
    SCOPED_TRACE("tier " + std::to_string(t));
    const Engine::Color body = configs.BulletMaterials()[t];
    EXPECT_TRUE(seen.insert({body.r, body.g, body.b}).second) << "a colour of a tier below";
    // The trail starts in the bullet's own colour and fades out behind it.
    const Engine::Color head = configs.BulletTrailColors()[t].Evaluate(0);
    const Engine::Color tail = configs.BulletTrailColors()[t].Evaluate(1);
    EXPECT_EQ((Engine::Color{head.r, head.g, head.b, 1}),
              (Engine::Color{body.r, body.g, body.b, 1}));
    EXPECT_GT(head.a, 0.5f);
    EXPECT_EQ(tail.a, 0.0f);
    // A power at the tier's lower threshold belongs to the tier.
    const float atStart = t == 0 ? 0.0f : thresholds[t - 1];
    EXPECT_EQ(configs.GetBulletTier(atStart), static_cast<int>(t));
  }
}

TEST(ShippedArmament, EveryFinishStepHasANumberAboveTheOneBefore) {
  RunSession session;
  ASSERT_TRUE(session.started);
  const GameConfigs& configs = session.Configs();
  const std::vector<float>& values = configs.finishValues;
  ASSERT_GE(values.size(), static_cast<size_t>(configs.FinishWallCount()));
  EXPECT_GT(values.front(), 0);
  EXPECT_TRUE(StrictlyRising(values)) << "a step is not harder than the one before";
}

}  // namespace
}  // namespace GameAssets::Scripts::Testing
