#pragma once
// PhysicsWorld: the world's colliders and debris bodies. Each frame (step 7 of World::Step) it
// moves the bodies, finds which colliders touch and calls the contact callbacks.
//
// Contacts. A pair of colliders on different objects touches when their shapes overlap (two
// colliders of one object never pair). A pair with a trigger on either side gives
// OnTriggerEnter / Stay / Exit; a pair of solid colliders gives OnCollisionEnter / Stay / Exit
// when either object has a non-kinematic Rigidbody (solid pairs of still objects are not looked
// at, and solid pairs only report: bodies are pushed by the ground alone). Triggers need no
// Rigidbody. Every enabled component of each of the two objects (while the object is active) is
// called with the other object's collider, or with a Collision record seen from its side:
//   - Enter on the first step the pair touches, Stay on every later step it still touches, Exit
//     on the first step it no longer does. A pair gets at most one of them per step. A solid
//     pair in which no body is awake rests: no Stay, and it stays touching until a body wakes.
//   - Fast movers are swept: a collider is followed along the straight line its object moved
//     since the last step (or since the collider joined, for one that joined after it), so a
//     bullet that crosses a thin wall between two frames still enters it, even on the frame it
//     was fired. If it is already out on the far side, the Enter comes in that step and the Exit
//     in the next one. A jump that is not a move (placing an object after enabling its
//     collider, a teleport) should be announced with Collider::ResetSweep.
//   - A collider that leaves the physics world (collider disabled, object deactivated, either
//     destroyed) ends its pairs at once. It and its object get no Exit for them. The colliders it
//     touched get OnTriggerExit / OnCollisionExit in the next step, passing the departed
//     collider, as long as that collider still exists (disabled or deactivated); when it was
//     destroyed there is nothing left to pass and no Exit is sent for it.
//   - World::Destroy takes effect at the end of the frame, so an object destroyed during the
//     callbacks still receives the rest of this step's callbacks; disable its collider or
//     deactivate it to stop contacts at once.
// Order within a step: first the Exits, then the Enters by the time along the step at which the
// pair first touched (so a bullet that crosses two walls in one step meets the nearer first),
// then the Stays. Ties go by the order in which the two colliders joined the physics world,
// earlier first; within a pair the earlier collider's object is called first. The whole step's
// contacts are found before any callback runs, so callbacks may destroy, deactivate, disable,
// move or create anything: a collider that left before its turn is skipped, one that joined is
// seen from the next step on.
//
// Physics stands still while the game's time does (a step of zero seconds does nothing).

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/math.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/world_shape.h"

namespace Engine {

class World;
class Collider;
class Rigidbody;
class SceneObject;
class Transform;

class PhysicsWorld {
 public:
  // Made by the World, which calls Step once per frame.
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Moves bodies, detects contacts and calls the components' trigger / collision callbacks.
  void Step(float deltaTime);

  // The floor bodies rest on (on by default, at height 0). Changing it wakes every body.
  void SetGround(bool enabled, float height = 0);
  // Bounciness 0..1 and friction >= 0 of the floor.
  void SetGroundMaterial(float bounciness, float friction);
  // Gravity for bodies with useGravity, m/s^2 (default 9.81 down). Changing it wakes every body.
  void SetGravity(const Vector3& gravity);
  const PhysicsSettings& Settings() const { return settings_; }
  // Whether objects on layer a and layer b report contacts to each other (both ways). Every
  // pair of the 32 layers does by default; a layer outside 0..31 always does.
  void SetLayerCollision(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;

  // Colliders taking part in contacts now.
  int ColliderCount() const { return liveCount_; }

  // Called by Collider and Rigidbody as they are enabled and disabled.
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  // Called by a resting collider whose fields changed: the step looks at it again.
  void Wake(Collider& collider);

 private:
  enum class EventKind : uint8_t { Exit, Enter, Stay };

  // A collider in the physics world. The step walks the proxies that are not resting, in slot
  // order; the fields are grouped by cache line so that a collider checked and found as it was
  // costs the first line (besides its collider's fields and its transform's change count), a
  // moving one the second as well, and the rest is read only for candidate pairs. A resting
  // collider costs nothing until it is woken.
  struct alignas(64) Proxy {
    // Read for every proxy the step walks.
    Collider* raw = nullptr;  // valid while alive: a collider leaves (OnDisable) before it is freed
    const Transform* transform = nullptr;
    // The shape and bounds were made from these, and stay while they are unchanged.
    Vector3 shapeCenter{0};  // the collider's center
    Vector3 shapeSize{0};    // a box's size, or a sphere's radius in x
    Vector3 position{0};     // of the object, at the last step or on joining
    uint32_t transformChanges = 0;
    bool alive = false;  // still registered
    bool shapeKnown = false;
    // The sweep entry holds the unmoved bounds and the motion is zero: nothing to write while
    // the collider stays as it is.
    bool still = false;
    // Its sweep entry is in settled_ rather than sweep_: it stood as it was for a whole step.
    bool settled = false;
    // Written when the shape changes.
    Vector3 motion{0};                   // since the last step
    Vector3 boundsMin{0}, boundsMax{0};  // a box's, not swept (a sphere's: centre and radius)
    WorldShape shape;                    // a sphere's fields come first
    // Read for candidate pairs.
    Ref<Collider> collider;
    SceneObject* object = nullptr;
    uint64_t serial = 0;  // order of joining; pairs are keyed and ordered by it
    // Where last step's pairs with this collider on the earlier side start in touchingBefore_,
    // valid while pairsBeforeStep is pairStep_ (a proxy made again starts with none).
    int pairsBefore = -1;
    uint32_t pairsBeforeStep = 0;
    // Solid colliders only (a pair with a trigger never asks), filled by the step:
    bool moving = false;      // a solid collider with a non-kinematic body
    bool awake = false;       // moving and not asleep
    Vector3 bodyVelocity{0};  // while moving
  };

  struct Pair {
    uint64_t serialA = 0, serialB = 0;  // serialA < serialB
    int proxyA = -1, proxyB = -1;
    Ref<Collider> a, b;
    bool trigger = false;
    bool deliveredA = false, deliveredB = false;  // the side has had its Enter
    bool resting = false;  // solid pair kept as it was while neither side is awake
    float toi = 0;         // fraction of the step at the first touch
    Vector3 point{0};
    Vector3 normal{0, 1, 0};  // from b towards a
    Vector3 velocityA{0}, velocityB{0};
  };

  // A live proxy's bounds swept along its move, kept apart from the proxy so that the search
  // for candidate pairs runs through one small array.
  struct SweepEntry {
    Vector3 min{0}, max{0};
    int proxy = -1;
  };

  void IntegrateBodies(float deltaTime);
  void DropDeparted();
  void UpdateProxies(float deltaTime);
  static void UpdateShape(Proxy& p, const Collider& c, const Vector3& size, SweepEntry& e);
  static void UpdateTurnedOrChildShape(Proxy& p, const Collider& c, const Vector3& size);
  static void UpdatePooledBullet(Proxy& p, const Collider& c, const Vector3& size, SweepEntry& e,
                                 const Matrix4& parentToWorld);
  SweepEntry& Unsettle(int proxy);
  void Settle();
  // Closes up `list` over the entries `keep` accepts, pointing each kept proxy's slot at its new
  // place; true when any entry went.
  template <class Keep>
  bool KeepEntries(std::vector<SweepEntry>& list, Keep keep);
  void SortAlongZ();
  void FindSettledPairs();
  void FindPairs();
  void TestPair(int i, int j);
  Vector3 VelocityOf(const Proxy& p) const;
  const Pair* FindTouchingBefore(const Proxy& a, uint64_t serialB) const;
  void MergePairs();
  void ReleaseDeadProxies();
  void Deliver();
  void DeliverEvent(EventKind kind, int pairIndex);
  bool IsRegistered(int proxy, uint64_t serial) const;
  void CallObject(Collider& receiver, Collider& other, EventKind kind, bool trigger,
                  const Collision* collision);

  PhysicsSettings settings_;
  uint32_t layerMasks_[32];  // bit b of entry a: layer a meets layer b
  std::vector<Proxy> proxies_;
  std::vector<int> freeProxies_;
  std::vector<int> leftProxies_;  // unregistered, released after their pairs have ended
  // The live proxies' entries, each list sorted by the low end of the swept bounds on Z. Those
  // that stood as they were for a whole step are kept apart in settled_: the moving ones are
  // sorted every step without passing them, and pairs of two settled entries, whose bounds
  // cannot have changed, are taken from settledPairs_ instead of being searched again.
  std::vector<SweepEntry> sweep_;
  std::vector<SweepEntry> settled_;
  std::vector<SweepEntry> settling_;  // entries joining settled_ this step
  // Entries found out of place by the sort, with where they stood.
  struct Jumper {
    SweepEntry entry;
    uint32_t from = 0;
  };
  std::vector<Jumper> jumpers_;
  std::vector<int> sweepSlots_;  // by proxy: its entry in sweep_ or settled_ (the sort moves them)
  // Proxy pairs of settled_ whose bounds overlap, searched again only after settled_ changed.
  std::vector<std::pair<int, int>> settledPairs_;
  // Settled entries longer than this on Z are met by a search of their own; the moving ones
  // look for the others from settledReach_ before their own start.
  static constexpr float kLongSettled = 8.0f;
  std::vector<int> longSettled_;  // their places in settled_
  float settledReach_ = 0;
  bool settledChanged_ = false;  // entries left settled_ or joined it since settledPairs_
  bool settledHoles_ = false;    // settled_ has entries of proxies that left it (proxy -1)
  // This step's proxies that are not still triggers as they were, in slot order. The list is
  // kept to the next step, which walks it and the woken ones: a still trigger found as it was
  // rests and is not walked again until a setter wakes it or its transform's count moves.
  std::vector<int> changed_;
  // The resting colliders, each with its transform's count when it came to rest. Each step reads
  // only these counts: a transform has no hook of its own, as tweens and movers set thousands of
  // them a frame and must not pay for the few colliders resting there.
  struct Resting {
    const Transform* transform;
    uint32_t changes;
    int proxy;
  };
  std::vector<Resting> resting_;
  void StartResting(int proxy);
  void StopResting(Collider& collider);
  std::vector<int> woken_;     // since the last walk: joined, or woken from resting
  std::vector<int> visiting_;  // changed_ and woken_ merged
  uint64_t nextSerial_ = 1;
  int liveCount_ = 0;
  std::vector<Pair> touching_;  // this step's pairs, sorted by serials once found
  std::vector<Pair> touchingBefore_;
  uint32_t pairStep_ = 1;  // moves on each time touchingBefore_ is made
  // This step's contacts, by index: Exits into the pairs of the last step, Enters and Stays into
  // this step's, each list in delivery order.
  std::vector<int> exits_, enters_, stays_;
  // An Enter's time of first touch beside its place, for putting the Enters in order.
  struct EnterKey {
    float toi;
    int pair;
  };
  std::vector<EnterKey> enterKeys_;
  float invDt_ = 0;
  std::vector<Ref<Rigidbody>> bodies_;
  bool delivering_ = false;
};

}  // namespace Engine
