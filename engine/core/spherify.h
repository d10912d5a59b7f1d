#pragma once
// Spherify: the bulge a soft mesh shows where a sphere presses it from inside. Every vertex
// closer to the centre than the radius is pushed away from the centre, toward the sphere's
// surface; vertices on or beyond the radius stay where they are, so the bulge meets the rest of
// the mesh without a seam. Pure vertex arithmetic, no scene: the deformable mesh runs it once per
// active deformer, and tests run it on plain vertex lists.

#include <span>

#include "engine/core/procedural_mesh.h"

namespace Engine {

// One bulge, in the space of the vertices it bends.
struct SpherifyBulge {
  glm::vec3 center{0.0f};
  // The sphere the vertices are pushed onto. Zero, negative or broken: no bulge.
  float radius = 1;
  // 0 leaves the mesh alone, 1 puts the vertices nearest the centre on the sphere; values
  // outside 0..1 are held to it.
  float strength = 1;
  // How fast the push fades from the centre to the rim: the weight of a vertex at distance d is
  // (1 - d / radius) ^ falloff, so 0 pushes the whole inside evenly onto the sphere and larger
  // values keep the bulge to its middle. Negative or broken counts as 0.
  float falloff = 0;
};

// Bends `vertices` by one bulge in place: a vertex at distance d inside the radius moves out
// along its direction from the centre to d + (radius - d) * strength * weight, and its normal
// turns toward that direction by the same share. A vertex exactly on the centre has no
// direction and stays. Returns whether any vertex moved.
bool Spherify(std::span<MeshVertex> vertices, const SpherifyBulge& bulge);

}  // namespace Engine
