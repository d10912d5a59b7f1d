#pragma once
// BulletCollector: a station on the road where the crates thrown into the side pipe gather on
// slots. When the character comes within half a unit of it, the collector fades out; if crates
// have gathered, it raises the collector-enter channel (the character slows down and stops
// shooting), sends every crate flying into the gun, one 0.3 s after the other, and `duration`
// seconds later adds the crates' numbers to the player's ammunition in their order of arrival
// and raises the collector-exit channel (the character speeds up again). A collector reached
// without crates only fades out.
//
// Collectors are chained in road order: the level root links each to the next (Init) and arms
// the first; each one, when done, arms the next, and the last one arms the finish line that the
// level root gave it (SetFinishLine). Bullets that fly into a collector are taken back into the
// pool.
//
// Ownership: the crates belong to their own objects; the collector keeps Refs to those that
// reached it. The channels and services are assets that outlive it.

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/mesh_renderer.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/math.h"
#include "engine/physics/collider.h"
#include "engine/streams/subscription.h"
#include "engine/tween/tween.h"
#include "framework/events/void_game_event.h"
#include "framework/utilities/haptic_feedback.h"

namespace Engine {
class ContentCheck;
}  // namespace Engine

namespace GameAssets::Scripts {

class BulletChoice;

class BulletCollector : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "BulletCollector";
  template <class B>
  static void Reflect(B& b) {
    b.Field("duration", &BulletCollector::duration);
    b.Field("hapticFeedback", &BulletCollector::hapticFeedback);
    b.Field("points", &BulletCollector::points);
    b.Field("renderer", &BulletCollector::renderer);
    b.Field("onCollectorEnter", &BulletCollector::onCollectorEnter);
    b.Field("onCollectorExit", &BulletCollector::onCollectorExit);
    b.Method("CheckPlayer", &BulletCollector::CheckPlayer);
    b.Method("Play", &BulletCollector::Play);
    b.Method("HideRenderer", &BulletCollector::HideRenderer);
  }

  // Authored in content. Every reference may be empty: a missing channel is not raised (the
  // character then keeps its pace), a missing body does not fade, without slots the crates rest
  // on the collector itself. CheckContent says what a collector lacks.
  float duration = 1;  // seconds until the numbers are added; flight time of the first crate
  Framework::Utilities::HapticFeedback* hapticFeedback = nullptr;
  std::vector<Engine::Ref<Engine::SceneObject>> points;  // slots, in the order they fill
  Engine::Ref<Engine::MeshRenderer> renderer;            // the body, faded when reached
  Framework::EventSystem::VoidGameEvent* onCollectorEnter = nullptr;
  Framework::EventSystem::VoidGameEvent* onCollectorExit = nullptr;

  // Working state.
  Engine::Subscription disposable;  // the arrival check
  Engine::Ref<BulletCollector> nextCollector;
  std::vector<Engine::Ref<BulletChoice>> choices;  // crates that reached it, in arrival order
  std::size_t expectedCrates = 0;                  // crates bound for it at set-up
  Engine::Tween fadeTween;

  // Reports at load what the collector's content lacks.
  void CheckContent(Engine::ContentCheck& check) const;
  // The level root's call for every collector, in road order: remembers the next collector
  // (null for the last) and arms the first one.
  void Init(bool firstCollector, BulletCollector* next);
  // The level root gives the last collector the arming of the finish line.
  void SetFinishLine(std::function<void()> armFinish);
  // Starts the arrival check (once): the collection plays on the frame the character's z comes
  // within half a unit of the collector's.
  void CheckPlayer();
  void Play();
  // A crate is bound for this collector (the level root's set-up): the list of crates that
  // reached it has room for it before the run, so their arrival allocates nothing.
  void ExpectCrate() { choices.reserve(++expectedCrates); }
  // A crate has reached the collector; a crate is listed once.
  void AddBullet(BulletChoice& crate);
  // The world position of the first free slot, which is then taken (the collector's own
  // position once every slot is taken).
  Engine::Vector3 GetPointPosition();
  // Fades the body out over a second.
  void HideRenderer();
  void OnTriggerEnter(Engine::Collider& other) override;

  bool IsDone() const { return done; }

 private:
  void Complete();
  void ArmNext();

  std::function<void()> finishLine;
  bool done = false;
};

}  // namespace GameAssets::Scripts
