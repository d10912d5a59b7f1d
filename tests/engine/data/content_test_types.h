/*
 * Gives the content tests types to load and helpers to look at the result. Each class names its
 * fields and methods for content in a static Reflect template, and RegisterTypes hands the classes
 * to the engine, which must happen before a loader reads content that uses them. Callback targets
 * and hooks count or record their calls in members that Reflect leaves out, so content cannot set
 * them and tests can trust them as evidence. FindInScene and FindComponent then lead from a path
 * to an object or component in the active scene.
 */
#pragma once
// Component and asset types that exist only for the content tests: one of every field kind, a
// counter to aim callbacks at, and two asset types.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/shared_asset.h"
#include "engine/core/world.h"
#include "engine/data/content_diagnostics.h"
#include "engine/data/bound_callback.h"
#include "engine/data/curve.h"
#include "engine/data/gradient.h"
#include "engine/data/prefab_ref.h"
#include "engine/data/type_builder.h"

namespace ContentTest {
enum class Mode { Walk, Run, Fly };
}  // namespace ContentTest

// A specialization has to stand in a namespace that encloses Engine and come before its first use,
// which is why ContentTest is closed above and opened again below. Without it content could not
// name a Mode.
template <>
struct Engine::EnumNames<ContentTest::Mode> {
  static constexpr Engine::EnumName<ContentTest::Mode> kNames[] = {
      {ContentTest::Mode::Walk, "Walk"},
      {ContentTest::Mode::Run, "Run"},
      {ContentTest::Mode::Fly, "Fly"}};
};

namespace ContentTest {

using namespace Engine;

class Settings : public SharedAsset {
 public:
  static constexpr const char* kTypeName = "TestSettings";
  template <class B>
  static void Reflect(B& b) {
    b.Field("gravity", &Settings::gravity);
    b.Field("title", &Settings::title);
    b.Field("bullet", &Settings::bullet);
    b.Field("fallback", &Settings::fallback);
    b.Field("extras", &Settings::extras);
    b.Method("Bump", &Settings::Bump);
  }
  // Notes whether the prefab reference resolved at this moment; a test that looked later could not
  // tell when it was linked.
  void OnLoaded() override {
    ++loadedCalls;
    bulletAtLoad = bullet.Get() != nullptr;
  }
  void Bump() { ++bumps; }

  float gravity = 9.8f;
  std::string title = "untitled";
  PrefabRef bullet;
  Settings* fallback = nullptr;
  std::vector<SharedAsset*> extras;
  int loadedCalls = 0;
  bool bulletAtLoad = false;
  int bumps = 0;
};

class Other : public SharedAsset {
 public:
  static constexpr const char* kTypeName = "TestOther";
  template <class B>
  static void Reflect(B& b) {
    b.Field("value", &Other::value);
  }
  int value = 0;
};

// A record nested in a component.
struct Spawn {
  // A record has no type name and is not registered by itself: it is reached through the fields
  // spawn and spawns of Probe.
  template <class B>
  static void Reflect(B& b) {
    b.Field("label", &Spawn::label);
    b.Field("count", &Spawn::count);
    b.Field("anchor", &Spawn::anchor);
    b.Field("copies", &Spawn::copies, FieldRange{.max = 100});
  }
  std::string label;
  int count = 1;
  int copies = 1;
  Ref<SceneObject> anchor;
};

class Counter : public Component {
 public:
  static constexpr const char* kTypeName = "TestCounter";
  template <class B>
  static void Reflect(B& b) {
    b.Field("value", &Counter::value);
    b.Method("Increment", &Counter::Increment);
    b.Method("Add", &Counter::Add);
  }
  void Increment() { ++value; }
  // Keeps the sum and each amount. Add(5) and then Add(100) on a fresh Counter give a value of 105
  // and an added list of 5, 100, so a test can tell which calls made up the sum and in what order.
  void Add(int amount) {
    value += amount;
    added.push_back(amount);
  }
  int value = 0;
  std::vector<int> added;
};

class Probe : public Component {
 public:
  static constexpr const char* kTypeName = "TestProbe";
  template <class B>
  static void Reflect(B& b) {
    b.Field("flag", &Probe::flag);
    b.Field("count", &Probe::count);
    b.Field("copies", &Probe::copies, FieldRange{.min = 0, .max = 1000});
    b.Field("speed", &Probe::speed);
    b.Field("precise", &Probe::precise);
    b.Field("label", &Probe::label);
    b.Field("size", &Probe::size);
    b.Field("offset", &Probe::offset);
    b.Field("bounds", &Probe::bounds);
    b.Field("turn", &Probe::turn);
    b.Field("tint", &Probe::tint);
    b.Field("mode", &Probe::mode);
    b.Field("steps", &Probe::steps);
    b.Field("triple", &Probe::triple);
    b.Field("target", &Probe::target);
    b.Field("buddy", &Probe::buddy);
    b.Field("anchor", &Probe::anchor);
    b.Field("settings", &Probe::settings);
    b.Field("spawnPrefab", &Probe::spawnPrefab);
    b.Field("spawn", &Probe::spawn);
    b.Field("spawns", &Probe::spawns);
    b.Field("gradient", &Probe::gradient);
    b.Field("curve", &Probe::curve);
    b.Field("onHit", &Probe::onHit);
    b.Field("onScore", &Probe::onScore);
    b.Method("Ping", &Probe::Ping);
    b.Method("Add", &Probe::Add);
    b.Method("SetLabel", &Probe::SetLabel);
  }
  // Takes a snapshot of the links as Awake sees them, so tests can prove that linking came first.
  void Awake() override {
    ++awakeCalls;
    ++totalAwakes;
    targetAtAwake = target.Get() != nullptr;
    buddyAtAwake = buddy.Get() != nullptr;
  }
  void Ping() { ++pings; }
  void Add(int amount) { total += amount; }
  void SetLabel(std::string text) { label = std::move(text); }

  bool flag = false;
  int count = 0;
  int copies = 5;
  // The broken content tests expect exactly this 1, and Walk for mode below, when a field cannot
  // be read; change them together.
  float speed = 1;
  double precise = 0;
  std::string label;
  Vector2 size{0, 0};
  Vector3 offset{0, 0, 0};
  Vector4 bounds{0, 0, 0, 0};
  Quaternion turn{1, 0, 0, 0};
  Color tint;
  Mode mode = Mode::Walk;
  std::vector<float> steps;
  std::array<int, 3> triple{};
  Ref<SceneObject> target;
  Ref<Probe> buddy;
  Ref<Transform> anchor;
  Settings* settings = nullptr;
  PrefabRef spawnPrefab;
  Spawn spawn;
  std::vector<Spawn> spawns;
  Gradient gradient;
  Curve curve;
  BoundCallback onHit;
  BoundCallback1<int> onScore;

  // Nothing here resets this between tests, so compare a reading from before with one from after
  // instead of expecting a fixed number.
  static inline int totalAwakes = 0;  // across all probes, to prove a load woke nothing
  int awakeCalls = 0;
  bool targetAtAwake = false;
  bool buddyAtAwake = false;
  int pings = 0;
  int total = 0;
};

// Many tests in one process call this, so registering the same type again has to be harmless.
inline void RegisterTypes() {
  RegisterType<Settings>();
  RegisterType<Other>();
  RegisterType<Counter>();
  RegisterType<Probe>();
}

// Every diagnostic on its own indented line, for a failing expectation's message.
inline std::string Describe(const ContentDiagnostics& diagnostics) {
  std::string text;
  // Each entry begins with the line break, so the list starts below gtest's own text, and no
  // diagnostics give an empty string.
  for (const ContentDiagnostic& d : diagnostics.All()) text += "\n  " + d.ToString();
  return text;
}

inline std::string FixturePath(std::string_view relative) {
  // The macro has to come from the build as a string literal.
  return std::string(TRACER_FIXTURES_DIR) + "/content/" + std::string(relative);
}

// The object at "Root/Child" among the roots of the active scene, or nullptr.
inline SceneObject* FindInScene(World& world, std::string_view path) {
  Scene* scene = world.Scenes().ActiveScene();
  if (!scene) return nullptr;
  // For Player/Root the slash is at 6: the root name is Player and the rest, Root, goes to
  // Transform::Find. Without a slash the position is npos, and substr returns the whole path as
  // the root name.
  const std::size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (SceneObject* root : world.RootObjects(*scene)) {
    if (root->Name() != rootName) continue;
    if (slash == std::string_view::npos) return root;
    // A root with the right name but without the child does not end the search, as a later root
    // may share the name.
    if (Transform* t = root->GetTransform().Find(path.substr(slash + 1)))
      return &t->GetSceneObject();
  }
  return nullptr;
}

template <class T>
T* FindComponent(World& world, std::string_view path) {
  SceneObject* o = FindInScene(world, path);
  // Null means either that the object is absent or that it lacks the component.
  return o ? o->GetComponent<T>() : nullptr;
}

}  // namespace ContentTest
