#pragma once
// Bullet: one round of the gun. It flies straight along its own forward axis for the current
// fire range and carries a power value; it does nothing when it touches something. Track
// elements notice it by the tag "Bullet" on its object when it enters their triggers, read
// Value() and send it back with Destroy(). Bullets belong to BulletPooling and are never
// destroyed: a free bullet is an inactive child of the pool.

#include <cstddef>

#include "engine/core/component.h"
#include "engine/core/mesh_renderer.h"
#include "engine/core/ref.h"
#include "engine/data/gradient.h"
#include "engine/fx/trail_renderer.h"
#include "engine/math/math.h"
#include "engine/tween/tween.h"
#include "framework/variables/float_variable.h"
#include "game/game_configs.h"

namespace GameAssets::Scripts {

class BulletPooling;

// Final, so that the track elements' lookup of a hit's Bullet compares types and not names.
class Bullet final : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "Bullet";
  template <class B>
  static void Reflect(B& b) {
    b.Field("configs", &Bullet::configs);
    b.Field("renderer", &Bullet::renderer);
    b.Field("trail", &Bullet::trail);
    b.Field("fireRangeValue", &Bullet::fireRangeValue);
  }

  // Authored in content. Without configs the flight uses the default range limits (50..100)
  // and keeps its colours; without fireRangeValue the range is the shortest allowed.
  GameConfigs* configs = nullptr;
  Engine::Ref<Engine::MeshRenderer> renderer;  // the body; its colour shows the tier
  Engine::Ref<Engine::TrailRenderer> trail;    // the drawn streak; may be empty
  Framework::ScriptableVariables::FloatVariable* fireRangeValue = nullptr;

  // Working state of the current flight.
  float value = 0;         // the power given by the last Move
  Engine::Vector3 dir{0};  // world point where the flight ends
  Engine::Tween tween;     // the flight, while it runs
  // The streak behind the bullet: its colours (the tier's gradient) and the world point where
  // it starts. Move restarts it at the launch point, so a reused bullet never shows a segment of
  // its previous flight; `trail` draws it, from trailStart to the bullet.
  Engine::Gradient trailColors;
  Engine::Vector3 trailStart{0};

  // The power given by the last Move.
  float Value() const { return value; }
  // The streak's colours and start point (see the fields).
  const Engine::Gradient& TrailColors() const { return trailColors; }
  Engine::Vector3 TrailStart() const { return trailStart; }

  // Launches the bullet from where it stands along its forward axis: stores the power, takes
  // the colour and trail gradient of tier colorIndex (held to the lists; an empty list leaves
  // the current one), and flies linearly at `speed` units per second to the point `range`
  // ahead, range being fireRangeValue held in [minFireRange, maxFireRange]. Arriving gives the
  // bullet back to the pool. A flight already under way is dropped first.
  void Move(float value, float speed, int colorIndex);
  // Gives the trail's colours room for the longest configured tier, so that the first shot of
  // any tier copies its colours without growing them. The pool calls it on each new copy.
  void ReserveTrailColors();
  // Ends the flight at once (its arrival never runs) and gives the bullet back to the pool,
  // which deactivates it where it stands. Safe to call on a bullet already given back.
  void Destroy();
  // Tells the pool that made it that it may be free again.
  void OnDisable() override;

 private:
  friend class BulletPooling;
  // Clears the streak and kills the flight without completing it.
  void Dispose();

  Engine::Ref<BulletPooling> pool;  // the pool that made this copy; empty for any other bullet
  std::size_t poolIndex = 0;        // its place in that pool's list
};

}  // namespace GameAssets::Scripts
