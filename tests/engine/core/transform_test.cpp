#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace {
using namespace Engine;

void ExpectNear(const Vector3& a, const Vector3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(MathConventions, PositiveAnglesTurnTheLeftHandedWay) {
  struct Row {
    Vector3 euler, in, out;
  };
  const Row rows[] = {
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},  // about Y: forward turns to the right
      {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},  // about X: up turns to forward
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},  // about Z: right turns to up
  };
  for (const Row& r : rows) ExpectNear(Rotate(Euler(r.euler), r.in), r.out);
}

TEST(MathConventions, EulerTurnsZThenXThenY) {
  const Quaternion q = Euler(90, 90, 0);
  // X first takes up to forward, then Y takes forward to the right.
  ExpectNear(Rotate(q, {0, 1, 0}), {1, 0, 0});
  const Quaternion z = Euler(0, 90, 90);
  // Z first takes right to up; Y leaves up alone.
  ExpectNear(Rotate(z, {1, 0, 0}), {0, 1, 0});
}

TEST(MathConventions, EulerAnglesRoundTrip) {
  const Vector3 rows[] = {{10, 20, 30}, {-45, 180, 5}, {0, 270, 0}, {80, 10, 350}};
  for (const Vector3& e : rows) {
    const Quaternion back = Euler(EulerAngles(Euler(e)));
    EXPECT_NEAR(std::fabs(glm::dot(back, Euler(e))), 1.0f, 1e-4f);
  }
}

TEST(Transform, ChildFollowsParentAndReparentingKeepsTheWorldPose) {
  World world;
  SceneObject& parent = world.CreateObject("p");
  SceneObject& child = world.CreateObject("c", &parent.GetTransform());
  child.GetTransform().SetLocalPosition({0, 0, 1});
  parent.GetTransform().SetPosition({5, 0, 0});
  parent.GetTransform().SetRotation(Euler(0, 90, 0));
  parent.GetTransform().SetLocalScale({2, 2, 2});
  ExpectNear(child.GetTransform().Position(), {7, 0, 0});

  SceneObject& other = world.CreateObject("other");
  other.GetTransform().SetPosition({0, 3, 0});
  child.GetTransform().SetParent(&other.GetTransform(), true);
  ExpectNear(child.GetTransform().Position(), {7, 0, 0});
  ExpectNear(child.GetTransform().LossyScale(), {2, 2, 2});
  child.GetTransform().SetParent(&parent.GetTransform(), false);
  ExpectNear(child.GetTransform().LocalPosition(), {7, -3, 0});
}

// Caches of the world pose (the physics shapes) trust the change count: every setter moves it on,
// also when the transform was already due a new matrix, and a parent's change moves its
// children's counts as well.
TEST(Transform, EverySetterMovesTheChangeCountOfTheTransformAndItsSubtree) {
  struct Setter {
    const char* name;
    void (*set)(Transform&);
  };
  const Setter setters[] = {
      {"local position",
       [](Transform& t) {
         t.SetLocalPosition({1, 2, 3});
       }},
      {"local rotation", [](Transform& t) { t.SetLocalRotation(Euler(0, 30, 0)); }},
      {"local scale",
       [](Transform& t) {
         t.SetLocalScale({2, 2, 2});
       }},
      {"position",
       [](Transform& t) {
         t.SetPosition({4, 0, 0});
       }},
      {"rotation", [](Transform& t) { t.SetRotation(Euler(10, 0, 0)); }},
  };
  for (const Setter& setter : setters) {
    SCOPED_TRACE(setter.name);
    World world;
    Transform& root = world.CreateObject("root").GetTransform();
    Transform& parent = world.CreateObject("parent", &root).GetTransform();
    Transform& child = world.CreateObject("child", &parent).GetTransform();
    Transform& leaf = world.CreateObject("leaf").GetTransform();
    for (Transform* t : {&root, &parent, &child, &leaf}) t->LocalToWorldMatrix();

    for (Transform* moved : {&leaf, &parent}) {
      const uint32_t movedBefore = moved->ChangeCount();
      const uint32_t childBefore = child.ChangeCount();
      const uint32_t rootBefore = root.ChangeCount();
      setter.set(*moved);
      EXPECT_GT(moved->ChangeCount(), movedBefore);
      // Again before anyone read the matrix: the second value must not hide behind the first.
      const uint32_t afterFirst = moved->ChangeCount();
      setter.set(*moved);
      EXPECT_GT(moved->ChangeCount(), afterFirst);
      EXPECT_EQ(child.ChangeCount() > childBefore, moved == &parent);
      EXPECT_EQ(root.ChangeCount(), rootBefore);
      for (Transform* t : {&root, &parent, &child, &leaf}) t->LocalToWorldMatrix();
    }
  }
}

// Bullets are moved in world space under a pool object, which keeps the inverse of the last
// parent matrix it met. A parent that moved, or another parent asked in between, must never get
// a stale inverse: the local position is exactly the parent's inverse applied to the point.
TEST(Transform, WorldPositionUnderAParentUsesThatParentsPoseOfTheMoment) {
  struct Pose {
    Vector3 position, euler, scale;
  };
  const Pose poses[] = {
      {{5, 0, 0}, {0, 90, 0}, {2, 2, 2}},
      {{5, 0, 0}, {0, 90, 0}, {2, 2, 2}},  // unchanged: the kept inverse serves
      {{5, 0, 1e-3f}, {0, 90, 0}, {2, 2, 2}},
      {{-3, 4, 8}, {30, -20, 10}, {1, 0.5f, 3}},
      {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
  };
  World world;
  Transform& parent = world.CreateObject("pool").GetTransform();
  Transform& other = world.CreateObject("other").GetTransform();
  other.SetPosition({0, 3, 0});
  other.SetLocalRotation(Euler(0, 0, 45));
  Transform& bullet = world.CreateObject("bullet", &parent).GetTransform();
  Transform& stranger = world.CreateObject("stranger", &other).GetTransform();
  const Vector3 target(1, 2, 3);
  for (const Pose& pose : poses) {
    parent.SetPosition(pose.position);
    parent.SetLocalRotation(Euler(pose.euler));
    parent.SetLocalScale(pose.scale);
    for (Transform* moved : {&bullet, &stranger, &bullet}) {
      moved->SetPosition(target);
      const Matrix4 world = moved->Parent()->LocalToWorldMatrix();
      EXPECT_EQ(moved->LocalPosition(), Vector3(glm::inverse(world) * Vector4(target, 1.0f)));
      ExpectNear(moved->Position(), target);
      EXPECT_EQ(moved->Parent()->InverseTransformPoint(target), moved->LocalPosition());
    }
  }
}

TEST(Transform, FindsDescendantsByPath) {
  World world;
  SceneObject& a = world.CreateObject("a");
  SceneObject& b = world.CreateObject("b", &a.GetTransform());
  SceneObject& c = world.CreateObject("c", &b.GetTransform());
  EXPECT_EQ(a.GetTransform().Find("b/c"), &c.GetTransform());
  EXPECT_EQ(a.GetTransform().Find("b/x"), nullptr);
  EXPECT_EQ(a.GetTransform().GetChild(5), nullptr);
}

}  // namespace
