#include "engine/fx/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/mesh_renderer.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/content_check.h"
#include "engine/fx/fx_registry.h"

namespace Engine {
namespace {

// Each emitter draws its own numbers from a seed of its own, so the effects of a run look the
// same every time the run is replayed.
uint32_t NextSeed() {
  static uint32_t counter = 0;
  uint32_t z = (++counter) * 0x9E3779B9u;
  z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
  z = (z ^ (z >> 13)) * 0xC2B2AE35u;
  z ^= z >> 16;
  return z == 0 ? 1 : z;
}

float Finite(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

Color Mix(const Color& a, const Color& b, float t) {
  return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
               a.a + (b.a - a.a) * t};
}

// A direction within `spreadDegrees` of +Y, uniform over that cap of the sphere.
Vector3 ConeDirection(float spreadDegrees, float u, float v) {
  const float spread = std::clamp(Finite(spreadDegrees, 180), 0.0f, 180.0f) * kDeg2Rad;
  const float cosTheta = 1 - u * (1 - std::cos(spread));
  const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
  const float phi = v * 2 * kPi;
  return Vector3(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
}

}  // namespace

std::size_t ParticleEmitter::WantedCapacity() const {
  const double burst = std::max(0, burstCount);
  const double life = std::max(0.0f, Finite(lifetime, 0));
  const double perSecond = std::max(0.0f, Finite(rate, 0));
  const double streaming = std::min(life, static_cast<double>(std::max(0.0f, Finite(duration, 0))));
  // A stream keeps at most rate × lifetime particles alive (fewer if it stops sooner); one more
  // covers a frame whose emission lands before that frame's oldest particle dies.
  const double stream = perSecond > 0 && streaming > 0 ? std::ceil(perSecond * streaming) + 1 : 0;
  return static_cast<std::size_t>(std::min(burst + stream, static_cast<double>(kMaxParticles)));
}

void ParticleEmitter::Reserve() {
  const std::size_t wanted = WantedCapacity();
  // The pool only grows (a copy whose fields changed); a replay reuses it as it is.
  if (particles_.size() < wanted) particles_.resize(wanted);
}

void ParticleEmitter::Play() {
  if (random_ == 0) random_ = NextSeed();
  Reserve();
  alive_ = 0;
  elapsed_ = 0;
  owed_ = 0;
  emitting_ = true;
  tint_ = Color{1, 1, 1, 1};
  if (tintFromRenderer)
    if (const auto* painted = GetSceneObject().GetComponent<MeshRenderer>())
      tint_ = painted->DrawColor();
  Emit(std::max(0, burstCount));
}

void ParticleEmitter::Step(float seconds) {
  const float dt = std::max(0.0f, Finite(seconds, 0));
  const float life = std::max(0.0f, Finite(lifetime, 0));
  Vector3 down(0, -1, 0);
  if (simulationSpace == SimulationSpace::Local)
    down = Rotate(glm::inverse(GetTransform().Rotation()), down);
  const Vector3 pull = down * Finite(gravity, 0) * dt;
  const float keep = std::max(0.0f, 1 - Finite(drag, 0) * dt);

  for (std::size_t i = 0; i < alive_;) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last live particle takes the place of the dead one.
      p = particles_[--alive_];
      continue;
    }
    p.velocity = (p.velocity + pull) * keep;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
    ++i;
  }

  if (!emitting_) return;
  elapsed_ += dt;
  const float perSecond = std::max(0.0f, Finite(rate, 0));
  const float streamFor = std::max(0.0f, Finite(duration, 0));
  if (perSecond <= 0 || life <= 0 || elapsed_ > streamFor + dt) {
    emitting_ = false;
    return;
  }
  // Only the part of this frame that falls inside the stream's duration emits.
  const float inside = std::min(dt, std::max(0.0f, streamFor - (elapsed_ - dt)));
  owed_ += perSecond * inside;
  // The small allowance keeps a rate that fills whole frames (60 a second at 60 fps) from
  // losing a particle to rounding.
  const int now = static_cast<int>(std::min(owed_ + 1e-4f, static_cast<float>(kMaxParticles)));
  owed_ -= static_cast<float>(now);
  Emit(now);
  if (elapsed_ >= streamFor) emitting_ = false;
}

void ParticleEmitter::Emit(int count) {
  if (count <= 0) return;
  const float life = std::max(0.0f, Finite(lifetime, 0));
  if (life <= 0) return;
  const float shareLost = std::clamp(Finite(randomness, 0), 0.0f, 1.0f);
  const float baseSpeed = Finite(speed, 0);
  const float ringRadius = std::max(0.0f, Finite(radius, 0));
  const bool world = simulationSpace == SimulationSpace::World;
  const Transform& transform = GetTransform();
  const Quaternion turn = transform.Rotation();

  for (int n = 0; n < count && alive_ < particles_.size(); ++n) {
    Particle& p = particles_[alive_++];
    Vector3 start(0);
    Vector3 direction(0, 1, 0);
    switch (shape) {
      case EmitterShape::Point:
        direction = ConeDirection(spread, Random01(), Random01());
        break;
      case EmitterShape::Sphere: {
        direction = ConeDirection(spread, Random01(), Random01());
        // Cube root: uniform through the ball's volume, not crowded at its centre.
        start = ConeDirection(180, Random01(), Random01()) * ringRadius * std::cbrt(Random01());
        break;
      }
      case EmitterShape::Ring: {
        const float phi = Random01() * 2 * kPi;
        const Vector3 outward(std::cos(phi), 0, std::sin(phi));
        const float tilt = std::clamp(Finite(spread, 0), -90.0f, 90.0f) * kDeg2Rad;
        start = outward * ringRadius;
        direction = outward * std::cos(tilt) + Vector3(0, std::sin(tilt), 0);
        break;
      }
    }
    const Vector3 velocity = direction * baseSpeed * (1 - shareLost * Random01());
    p.position = world ? transform.TransformPoint(start) : start;
    p.velocity = world ? Rotate(turn, velocity) : velocity;
    p.age = 0;
    p.lifetime = life * (1 - shareLost * Random01());
    p.sizeScale = 1 - shareLost * Random01();
    if (look == ParticleLook::Chip) {
      p.rotation = Random01() * 2 * kPi;
      p.spin = (Random01() * 2 - 1) * 4 * kPi;
    } else {
      p.rotation = 0;
      p.spin = 0;
    }
    // A particle given no time at all would never be seen; it still dies at its first step.
    if (p.lifetime <= 0) p.lifetime = 1e-6f;
  }
}

float ParticleEmitter::Random01() {
  // xorshift32: plenty for where a spark flies, and it keeps the game's own generator untouched.
  random_ ^= random_ << 13;
  random_ ^= random_ >> 17;
  random_ ^= random_ << 5;
  return static_cast<float>(random_ >> 8) * (1.0f / 16777216.0f);
}

Color ParticleEmitter::ColorOf(const Particle& p) const {
  const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
  const Color c = Mix(startColor, endColor, t);
  return Color{c.r * tint_.r, c.g * tint_.g, c.b * tint_.b, c.a};
}

float ParticleEmitter::SizeOf(const Particle& p) const {
  const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
  const float size = Finite(startSize, 0) + (Finite(endSize, 0) - Finite(startSize, 0)) * t;
  return std::max(0.0f, size * p.sizeScale);
}

ParticleEmitter::~ParticleEmitter() { FxRegistry::Remove(this, registrySlot_); }

void ParticleEmitter::OnEnable() {
  FxRegistry::Add(this, registrySlot_);
  if (playOnEnable) Play();
}

void ParticleEmitter::OnDisable() {
  FxRegistry::Remove(this, registrySlot_);
  // An effect switched off (given back to its pool) shows nothing left over when it comes back.
  Clear();
  emitting_ = false;
}

void ParticleEmitter::Update() { Step(GetWorld().GetTime().deltaTime); }

void ParticleEmitter::CheckContent(ContentCheck& check) const {
  const bool streams = rate > 0 && duration > 0;
  if (burstCount <= 0 && !streams)
    check.Warning("burstCount", "no burst and no stream (rate and duration)", "it shows nothing");
  if (!(lifetime > 0))
    check.Warning("lifetime", fmt::format("a lifetime of {}", lifetime), "it shows nothing");
  if (!(startSize > 0) && !(endSize > 0))
    check.Warning("startSize", "neither startSize nor endSize is above 0", "it shows nothing");
  if (!std::isfinite(speed) || !std::isfinite(gravity) || !std::isfinite(drag))
    check.Warning("speed", "speed, gravity or drag is not a finite number",
                  "that value counts as 0");
  if (!(spread >= 0 && spread <= 180) && shape != EmitterShape::Ring)
    check.Warning("spread", fmt::format("a spread of {} degrees", spread), "it is held to 0..180");
  if (shape == EmitterShape::Ring && !(spread >= -90 && spread <= 90))
    check.Warning("spread", fmt::format("a ring tilted by {} degrees", spread),
                  "the tilt is held to -90..90");
  if (!(radius >= 0))
    check.Warning("radius", fmt::format("a radius of {}", radius), "it counts as 0");
  if (WantedCapacity() >= kMaxParticles)
    check.Warning("rate", fmt::format("more than {} particles at once", kMaxParticles),
                  fmt::format("only {} are shown", kMaxParticles));
  if (tintFromRenderer && !GetSceneObject().GetComponent<MeshRenderer>())
    check.Warning("tintFromRenderer", "no MeshRenderer on the object to take the tint from",
                  "the particles keep their own colours");
}

}  // namespace Engine
