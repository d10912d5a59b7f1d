/*
 * Rebuilds the vertex list on each Build from the registry's emitters and trails that belong to
 * the given world. A visible particle becomes a square facing the camera; a trail becomes a chain
 * of quads joining its points, widened sideways to the eye. Both go through PushQuad, so the list
 * holds six vertices for each particle and segment counted.
 */
#include "engine/fx/fx_batch.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/fx/fx_registry.h"
#include "engine/fx/particle_emitter.h"
#include "engine/fx/trail_renderer.h"

namespace Engine {
namespace {

constexpr float kTiny = 1e-6f;

Vector4 ToVector(const Color& c) { return Vector4(c.r, c.g, c.b, c.a); }

void PushQuad(std::vector<FxVertex>& out, const FxVertex& a, const FxVertex& b, const FxVertex& c,
              const FxVertex& d) {
  // Two triangles, a-b-c and a-c-d; culling is off for effects, so the winding is free.
  out.push_back(a);
  out.push_back(b);
  out.push_back(c);
  out.push_back(a);
  out.push_back(c);
  out.push_back(d);
}

}  // namespace

void FxBatch::Build(const World& world, const Matrix4& view) {
  vertices_.clear();
  particles_ = 0;
  segments_ = 0;
  // Matrices are indexed column first, so these three values are the view's top row: the camera's
  // right axis in world space. The next row is its up axis.
  const Vector3 right(view[0][0], view[1][0], view[2][0]);
  const Vector3 up(view[0][1], view[1][1], view[2][1]);
  const Vector3 eye = Vector3(glm::inverse(view)[3]);

  for (const ParticleEmitter* emitter : FxRegistry::Emitters()) {
    if (&emitter->GetWorld() != &world || emitter->AliveCount() == 0) continue;
    const bool local = emitter->simulationSpace == SimulationSpace::Local;
    const Matrix4& toWorld = emitter->GetTransform().LocalToWorldMatrix();
    const float look = emitter->look == ParticleLook::Chip ? static_cast<float>(FxLook::Chip)
                                                           : static_cast<float>(FxLook::Glow);
    for (const Particle& p : emitter->Particles()) {
      const float half = emitter->SizeOf(p) * 0.5f;
      const Color color = emitter->ColorOf(p);
      if (half <= kTiny || color.a <= 0) continue;
      // Just the centre goes through the emitter's matrix, so scaling the emitter's object does
      // not scale the quad here.
      const Vector3 centre = local ? Vector3(toWorld * Vector4(p.position, 1)) : p.position;
      // Half the size is folded into the turn. With size 2 and a quarter turn, c is about 0 and s
      // is 1, so across becomes up and along becomes minus right.
      const float c = std::cos(p.rotation) * half;
      const float s = std::sin(p.rotation) * half;
      const Vector3 across = right * c + up * s;
      const Vector3 along = up * c - right * s;
      const Vector4 tint = ToVector(color);
      PushQuad(vertices_, FxVertex{centre - across - along, {-1, -1}, tint, look},
               FxVertex{centre + across - along, {1, -1}, tint, look},
               FxVertex{centre + across + along, {1, 1}, tint, look},
               FxVertex{centre - across + along, {-1, 1}, tint, look});
      ++particles_;
    }
  }

  const float ribbon = static_cast<float>(FxLook::Ribbon);
  for (const TrailRenderer* trail : FxRegistry::Trails()) {
    if (&trail->GetWorld() != &world || trail->PointCount() == 0) continue;
    // The ribbon runs from the oldest point to the object where it stands now.
    const std::size_t nodes = trail->PointCount() + 1;
    // The extra last node is the object itself with an age share of 0, so a single stored point
    // still gives one stretch.
    const auto nodeAt = [&](std::size_t i, float& share) {
      if (i + 1 == nodes) {
        share = 0;
        return trail->GetTransform().Position();
      }
      const TrailPoint& point = trail->Point(i);
      share = trail->AgeShare(point);
      return point.position;
    };
    float shareA = 0;
    Vector3 a = nodeAt(0, shareA);
    for (std::size_t i = 1; i < nodes; ++i) {
      float shareB = 0;
      const Vector3 b = nodeAt(i, shareB);
      const Vector3 run = b - a;
      const Vector3 toEye = eye - (a + b) * 0.5f;
      // Perpendicular to both the stretch and the line to the eye. It shrinks to zero when the
      // nodes coincide or the stretch points at the eye; dividing then would give NaN, so that
      // stretch is left out.
      Vector3 side = glm::cross(run, toEye);
      const float length = glm::length(side);
      if (length > kTiny) {
        side /= length;
        const Vector3 sideA = side * (trail->WidthAt(shareA) * 0.5f);
        const Vector3 sideB = side * (trail->WidthAt(shareB) * 0.5f);
        const Vector4 colorA = ToVector(trail->colorGradient.Evaluate(shareA));
        const Vector4 colorB = ToVector(trail->colorGradient.Evaluate(shareB));
        PushQuad(vertices_, FxVertex{a - sideA, {-1, 0}, colorA, ribbon},
                 FxVertex{a + sideA, {1, 0}, colorA, ribbon},
                 FxVertex{b + sideB, {1, 0}, colorB, ribbon},
                 FxVertex{b - sideB, {-1, 0}, colorB, ribbon});
        ++segments_;
      }
      // Moves on even past a skipped stretch, so the next one starts at its own node.
      a = b;
      shareA = shareB;
    }
  }
}

}  // namespace Engine
