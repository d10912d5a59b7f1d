#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/physics_world.h"
#include "physics_scene.h"
#include "support/case_name.h"

namespace {
using namespace Engine;

// The game's bullets fly under their pool's object. A bullet's sphere must be where its world
// matrix puts it, with the radius that matrix gives, however the pool (or what holds the pool)
// stands, after any change made between two steps.
struct PoolPieces {
  Transform& holder;  // the pool's parent
  Transform& pool;    // turned and scaled from the start
  Transform& other;   // another pool, elsewhere, turned and scaled differently
  SphereCollider& bullet;
};

struct PoolChange {
  const char* name;
  std::function<void(PoolPieces&)> change;
};

void PrintTo(const PoolChange& c, std::ostream* out) { *out << c.name; }

class PooledBulletTest : public ::testing::TestWithParam<PoolChange> {};

// Probes along each world axis just inside and just outside the sphere the bullet's own world
// matrix gives: the bullet enters exactly the inner ones when its centre and radius are right
// to a tenth of its radius.
TEST_P(PooledBulletTest, SphereIsWhereItsWorldMatrixPutsIt) {
  World world;
  Transform& holder = world.CreateObject("holder").GetTransform();
  holder.SetPosition({0.5f, 0, -1});
  Transform& pool = world.CreateObject("pool").GetTransform();
  pool.SetParent(&holder);
  pool.SetLocalPosition({1, 0.5f, 2});
  pool.SetLocalRotation(Euler({0, 30, 0}));
  pool.SetLocalScale(Vector3(1.2f));
  Transform& other = world.CreateObject("other").GetTransform();
  other.SetPosition({-3, 1, 4});
  other.SetLocalRotation(Euler({10, -60, 0}));
  other.SetLocalScale({0.8f, 1.5f, 1.1f});
  SceneObject& shot = world.CreateObject("bullet");
  // Not turned against the pool, as the game's bullets fly.
  shot.GetTransform().SetParent(&pool, false);
  shot.GetTransform().SetLocalPosition({0.4f, 0.2f, 3});
  auto* bullet = shot.AddComponent<SphereCollider>();
  bullet->SetRadius(0.5f);
  bullet->SetCenter({0.3f, 0, 0.6f});
  bullet->SetTrigger(true);
  std::vector<std::string> log;
  PhysicsTest::Log(*bullet, log);
  world.Physics().Step(1.0f / 60);
  world.Physics().Step(1.0f / 60);

  PoolPieces pieces{holder, pool, other, *bullet};
  GetParam().change(pieces);
  bullet->ResetSweep();
  const Transform& tr = shot.GetTransform();
  const Matrix4& m = tr.LocalToWorldMatrix();
  const Vector3 centre = tr.TransformPoint(bullet->Center());
  const float radius = 0.5f * std::max({glm::length(Vector3(m[0])), glm::length(Vector3(m[1])),
                                        glm::length(Vector3(m[2]))});
  std::vector<std::string> inner;
  for (int axis = 0; axis < 3; ++axis) {
    for (const float side : {-1.0f, 1.0f}) {
      for (const float reach : {0.9f, 1.1f}) {
        Vector3 at = centre;
        at[axis] += side * reach * radius;
        const std::string name =
            std::string(reach < 1 ? "in" : "out") + "xyz"[axis] + (side < 0 ? "-" : "+");
        PhysicsTest::AddSphere(world, name, at, 0.001f, true);
        if (reach < 1) inner.push_back("bullet enter " + name);
      }
    }
  }
  log.clear();
  world.Physics().Step(1.0f / 60);
  std::sort(log.begin(), log.end());
  std::sort(inner.begin(), inner.end());
  EXPECT_EQ(log, inner);
}

PoolChange Change(const char* name, std::function<void(PoolPieces&)> change) {
  return PoolChange{name, std::move(change)};
}

INSTANTIATE_TEST_SUITE_P(
    Changes, PooledBulletTest,
    ::testing::Values(
        Change("nothing", [](PoolPieces&) {}),
        Change("bullet moved",
               [](PoolPieces& p) {
                 p.bullet.GetTransform().SetLocalPosition({-0.7f, 0.4f, 5});
               }),
        Change("pool moved",
               [](PoolPieces& p) {
                 p.pool.SetLocalPosition({-2, 1, 6});
               }),
        Change("pool turned",
               [](PoolPieces& p) {
                 p.pool.SetLocalRotation(Euler({0, 120, 15}));
               }),
        Change("pool scaled", [](PoolPieces& p) { p.pool.SetLocalScale(Vector3(2.5f)); }),
        Change("pool scaled unevenly",
               [](PoolPieces& p) {
                 p.pool.SetLocalScale({1, 3, 0.5f});
               }),
        Change("pool holder turned",
               [](PoolPieces& p) {
                 p.holder.SetLocalRotation(Euler({20, 45, 0}));
               }),
        Change("pool holder scaled",
               [](PoolPieces& p) {
                 p.holder.SetLocalScale({0.5f, 2, 1});
               }),
        Change("bullet moved to another pool",
               [](PoolPieces& p) { p.bullet.GetTransform().SetParent(&p.other, false); }),
        Change("bullet taken out of the pool",
               [](PoolPieces& p) { p.bullet.GetTransform().SetParent(nullptr, true); }),
        Change("bullet turned",
               [](PoolPieces& p) {
                 p.bullet.GetTransform().SetLocalRotation(Euler({0, 90, 0}));
               }),
        Change("bullet scaled",
               [](PoolPieces& p) {
                 p.bullet.GetTransform().SetLocalScale({1, 2.5f, 1});
               })),
    Tests::ByCaseName());

}  // namespace
