/*
 * Builds one-collider objects in a test world and records their contact callbacks as text lines. A
 * test adds boxes and spheres, attaches a recorder to those it wants to hear from, steps the world
 * and compares the collected lines with the expected ones. Only callbacks delivered to a recorded
 * object are written, so a contact shows from one side unless both sides carry a recorder.
 */
#pragma once
// Small scene-building helpers shared by the physics tests.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/data/type_builder.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace PhysicsTest {

// Writes "<this object> <callback> <other object>" for every contact callback it receives, and
// can run an action inside the callbacks to change the world mid-delivery.
class ContactLog : public Engine::Component {
 public:
  // Borrowed, not owned. While it is null no line is written, but lastCollision and onEnter still
  // work.
  std::vector<std::string>* out = nullptr;
  std::function<void(Engine::Collider&)> onEnter;
  Engine::Collision lastCollision;

  void OnTriggerEnter(Engine::Collider& other) override {
    Write("enter", other);
    // Runs after the line is written, so lines caused by the action come later in the log.
    if (onEnter) onEnter(other);
  }
  void OnTriggerStay(Engine::Collider& other) override { Write("stay", other); }
  void OnTriggerExit(Engine::Collider& other) override { Write("exit", other); }
  void OnCollisionEnter(const Engine::Collision& c) override {
    lastCollision = c;
    Write("hit", *c.collider);
  }
  void OnCollisionStay(const Engine::Collision& c) override { Write("touch", *c.collider); }
  void OnCollisionExit(const Engine::Collision& c) override { Write("part", *c.collider); }

 private:
  void Write(const char* what, Engine::Collider& other) {
    if (out)
      out->push_back(GetSceneObject().Name() + " " + what + " " + other.GetSceneObject().Name());
  }
};

inline Engine::BoxCollider& AddBox(Engine::World& world, const std::string& name,
                                   Engine::Vector3 position, Engine::Vector3 size, bool trigger) {
  Engine::SceneObject& o = world.CreateObject(name);
  o.GetTransform().SetPosition(position);
  auto* box = o.AddComponent<Engine::BoxCollider>();
  box->SetSize(size);
  box->SetTrigger(trigger);
  return *box;
}

inline Engine::SphereCollider& AddSphere(Engine::World& world, const std::string& name,
                                         Engine::Vector3 position, float radius, bool trigger) {
  Engine::SceneObject& o = world.CreateObject(name);
  o.GetTransform().SetPosition(position);
  auto* sphere = o.AddComponent<Engine::SphereCollider>();
  sphere->SetRadius(radius);
  sphere->SetTrigger(trigger);
  return *sphere;
}

// Keeps the address of out, so the vector must outlive every step that can still call back.
// Several recorders may share one vector, and their lines then stand in delivery order.
inline ContactLog& Log(Engine::Collider& c, std::vector<std::string>& out) {
  auto* log = c.GetSceneObject().AddComponent<ContactLog>();
  log->out = &out;
  return *log;
}

}  // namespace PhysicsTest
