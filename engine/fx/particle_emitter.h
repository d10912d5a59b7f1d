#pragma once
// ParticleEmitter: a burst (and optionally a stream) of small glowing dots or tumbling chips —
// the sparkle of a pickup, the rings of an upgrade, the bricks of a burst wall. It plays each
// time its object is switched on (pooled effects are switched on again for every use), so game
// code only activates the effect. The simulation runs in the world's Update, headless; the
// windowed build draws the live particles of every emitter in one batch (engine/fx/gl).
//
// The particles live in a pool of fixed size owned by the emitter, sized from its fields the
// first time it plays (burst + rate × lifetime); later plays reuse it, so a frame allocates
// nothing. A particle that does not fit is simply not emitted.
//
// Directions are about the emitter's up axis (+Y of its object): `spread` 0 is a straight jet
// up, 90 a half sphere, 180 every way. A Ring starts the particles on a horizontal circle of
// `radius` and sends them outward, tilted up by `spread` degrees.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/data/enum_names.h"
#include "engine/data/field_range.h"
#include "engine/math/math.h"

namespace Engine {

class ContentCheck;

enum class EmitterShape { Point, Sphere, Ring };
enum class SimulationSpace { World, Local };
// Glow: a round soft dot that faces the camera. Chip: a flat square that tumbles (debris, notes).
enum class ParticleLook { Glow, Chip };

template <>
struct EnumNames<EmitterShape> {
  static constexpr EnumName<EmitterShape> kNames[] = {{EmitterShape::Point, "Point"},
                                                      {EmitterShape::Sphere, "Sphere"},
                                                      {EmitterShape::Ring, "Ring"}};
};
template <>
struct EnumNames<SimulationSpace> {
  static constexpr EnumName<SimulationSpace> kNames[] = {{SimulationSpace::World, "World"},
                                                         {SimulationSpace::Local, "Local"}};
};
template <>
struct EnumNames<ParticleLook> {
  static constexpr EnumName<ParticleLook> kNames[] = {{ParticleLook::Glow, "Glow"},
                                                      {ParticleLook::Chip, "Chip"}};
};

struct Particle {
  Vector3 position{0};  // world, or the emitter's local space (see SimulationSpace)
  Vector3 velocity{0};
  float age = 0;
  float lifetime = 1;   // seconds; never more than the emitter's lifetime
  float sizeScale = 1;  // this particle's share of the emitter's size
  float rotation = 0;   // radians in the view plane (chips)
  float spin = 0;       // radians per second
};

class ParticleEmitter : public Component {
 public:
  static constexpr const char* kTypeName = "ParticleEmitter";
  // No pool grows past this many particles, whatever the content asks.
  static constexpr std::size_t kMaxParticles = 4096;
  template <class B>
  static void Reflect(B& b) {
    b.Field("burstCount", &ParticleEmitter::burstCount, FieldRange{.min = 0, .max = 1000});
    b.Field("rate", &ParticleEmitter::rate, FieldRange{.min = 0, .max = 1000});
    b.Field("duration", &ParticleEmitter::duration, FieldRange{.min = 0, .max = 600});
    b.Field("lifetime", &ParticleEmitter::lifetime, FieldRange{.min = 0, .max = 60});
    b.Field("speed", &ParticleEmitter::speed);
    b.Field("spread", &ParticleEmitter::spread);
    b.Field("radius", &ParticleEmitter::radius);
    b.Field("gravity", &ParticleEmitter::gravity);
    b.Field("drag", &ParticleEmitter::drag);
    b.Field("randomness", &ParticleEmitter::randomness, FieldRange{.min = 0, .max = 1});
    b.Field("startSize", &ParticleEmitter::startSize);
    b.Field("endSize", &ParticleEmitter::endSize);
    b.Field("startColor", &ParticleEmitter::startColor);
    b.Field("endColor", &ParticleEmitter::endColor);
    b.Field("shape", &ParticleEmitter::shape);
    b.Field("simulationSpace", &ParticleEmitter::simulationSpace);
    b.Field("look", &ParticleEmitter::look);
    b.Field("tintFromRenderer", &ParticleEmitter::tintFromRenderer);
    b.Field("playOnEnable", &ParticleEmitter::playOnEnable);
  }

  // Authored in content.
  int burstCount = 12;  // particles at once when it plays
  float rate = 0;       // particles per second after the burst, for `duration` seconds
  float duration = 0;
  float lifetime = 0.6f;    // seconds a particle lives (randomness only shortens it)
  float speed = 3;          // units per second at birth
  float spread = 180;       // degrees about the up axis (see the header comment)
  float radius = 0;         // of a Sphere or Ring start
  float gravity = 0;        // units per second², pulling towards the world's -Y
  float drag = 0;           // share of the velocity lost per second
  float randomness = 0.3f;  // 0..1: each particle's speed, lifetime and size lose up to this share
  float startSize = 0.3f;   // world units across, at birth and at death
  float endSize = 0;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  EmitterShape shape = EmitterShape::Point;
  // World: particles stay where they were born when the emitter moves on (bursts on the road).
  // Local: they travel with it (an effect held by the running character).
  SimulationSpace simulationSpace = SimulationSpace::World;
  ParticleLook look = ParticleLook::Glow;
  // The game paints effects through a MeshRenderer on the same object (a band's brick colour, a
  // tier's colour); with this set, that colour tints both colours of the particles. Disable the
  // renderer in content if only the particles should show.
  bool tintFromRenderer = false;
  bool playOnEnable = true;

  // Starts afresh: drops the live particles, emits the burst and starts the stream.
  void Play();
  // Grows the pool to what the fields call for now rather than at the first Play.
  void Reserve();
  // Stops emitting; the live particles play out.
  void Stop() { emitting_ = false; }
  // Drops every live particle.
  void Clear() { alive_ = 0; }
  // Advances the particles by `seconds`, then emits what the stream owes. Update calls it with
  // the frame's scaled time; tests and benchmarks may call it directly.
  void Step(float seconds);

  // The live particles, valid until the next Step, Play or Clear.
  std::span<const Particle> Particles() const { return {particles_.data(), alive_}; }
  std::size_t AliveCount() const { return alive_; }
  // The pool's size: the most particles this emitter can show at once.
  std::size_t Capacity() const { return particles_.size(); }
  // The pool size the fields call for, held to kMaxParticles.
  std::size_t WantedCapacity() const;
  bool IsEmitting() const { return emitting_; }
  // Colour and size of a live particle at its age, tint included.
  Color ColorOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

  ParticleEmitter() = default;
  // Leaves the drawing list even if it was never told it went out of use.
  ~ParticleEmitter() override;
  ParticleEmitter(const ParticleEmitter&) = delete;
  ParticleEmitter& operator=(const ParticleEmitter&) = delete;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void CheckContent(ContentCheck& check) const;

 private:
  friend class FxRegistry;
  void Emit(int count);
  float Random01();

  std::vector<Particle> particles_;  // the pool; only the first alive_ are live
  std::size_t alive_ = 0;
  bool emitting_ = false;
  float elapsed_ = 0;  // seconds since Play
  float owed_ = 0;     // stream particles due but not yet emitted (fraction carried over)
  Color tint_{1, 1, 1, 1};
  uint32_t random_ = 0;  // own random stream, so effects never shift the game's random numbers
  std::size_t registrySlot_ = static_cast<std::size_t>(-1);
};

}  // namespace Engine
