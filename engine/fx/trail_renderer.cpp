/*
 * Records where an object has been in a ring of aging points, and works out how wide the streak is
 * along them. Update passes the frame time to Step, which ages the points, drops expired ones at
 * first_ and may add a new one at the other end. Enabling and disabling both empty the ring, and
 * they add the trail to FxRegistry or remove it.
 */
#include "engine/fx/trail_renderer.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/content_check.h"
#include "engine/fx/fx_registry.h"

namespace Engine {

// The lower clamp keeps the ring from being empty, which the modulo arithmetic in Step relies on.
// Growing discards the recorded points; lowering maxPoints later leaves the larger ring in place.
void TrailRenderer::Reserve() {
  const auto wanted = static_cast<std::size_t>(std::clamp(maxPoints, 2, 256));
  if (points_.size() >= wanted) return;
  points_.assign(wanted, TrailPoint{});
  first_ = 0;
  count_ = 0;
}

void TrailRenderer::Clear() {
  first_ = 0;
  count_ = 0;
}

void TrailRenderer::Step(float seconds) {
  Reserve();
  const float dt = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
  const float life = std::isfinite(time) ? time : 0.0f;
  // The ring in its two straight runs: every bullet in flight ages its points each frame, and a
  // wrap-around index per point costs a division.
  const std::size_t size = points_.size();
  // With 16 slots, first_ 12 and count_ 7, the first run is slots 12 to 15 and the second is 0 to
  // 2.
  const std::size_t straight = std::min(count_, size - first_);
  for (std::size_t i = first_; i < first_ + straight; ++i) points_[i].age += dt;
  for (std::size_t i = 0; i < count_ - straight; ++i) points_[i].age += dt;
  // Points lie oldest first, so the loop can stop at the first one still young enough. A life of 0
  // empties the ring.
  while (count_ > 0 && !(points_[first_].age < life)) {
    if (++first_ == size) first_ = 0;
    --count_;
  }
  if (life <= 0) return;

  const Vector3 here = GetTransform().Position();
  if (count_ > 0) {
    const TrailPoint& newest = Point(count_ - 1);
    const float step = std::isfinite(minVertexDistance) ? std::max(0.0f, minVertexDistance) : 0;
    const Vector3 moved = here - newest.position;
    // Squared lengths avoid a root: a move of 0.2 against a step of 0.3 compares 0.04 with 0.09
    // and adds nothing. At step 0, only an object that has not moved is skipped.
    if (glm::dot(moved, moved) < step * step || (step == 0 && moved == Vector3(0))) return;
  }
  if (count_ == points_.size()) {
    // Full: the oldest point makes room, so a long streak only loses its faded tail.
    first_ = (first_ + 1) % points_.size();
    --count_;
  }
  // The slot after the newest point: first_ 12 and count_ 7 in 16 slots give 19 % 16 = 3.
  points_[(first_ + count_) % points_.size()] = TrailPoint{here, 0};
  ++count_;
}

float TrailRenderer::AgeShare(const TrailPoint& p) const {
  // A time of 0 or NaN counts as fully aged, which also avoids dividing by zero.
  return time > 0 ? std::clamp(p.age / time, 0.0f, 1.0f) : 1.0f;
}

float TrailRenderer::WidthAt(float ageShare) const {
  const float head = std::isfinite(width) ? width : 0.0f;
  const float tail = std::isfinite(endWidth) ? endWidth : 0.0f;
  // From 0.2 at the head to 0 at the tail, a share of 0.25 gives 0.15.
  return std::max(0.0f, head + (tail - head) * std::clamp(ageShare, 0.0f, 1.0f));
}

void TrailRenderer::Awake() { Reserve(); }

TrailRenderer::~TrailRenderer() { FxRegistry::Remove(this, registrySlot_); }

void TrailRenderer::OnEnable() {
  Reserve();
  Clear();
  FxRegistry::Add(this, registrySlot_);
}

void TrailRenderer::OnDisable() {
  FxRegistry::Remove(this, registrySlot_);
  Clear();
}

void TrailRenderer::Update() { Step(GetWorld().GetTime().deltaTime); }

void TrailRenderer::CheckContent(ContentCheck& check) const {
  // The negated comparisons here and below also catch NaN.
  if (!(time > 0)) check.Warning("time", fmt::format("a time of {}", time), "no streak is drawn");
  if (!(width > 0) && !(endWidth > 0))
    check.Warning("width", "neither width nor endWidth is above 0", "no streak is drawn");
  if (!(minVertexDistance >= 0))
    check.Warning("minVertexDistance", fmt::format("a distance of {}", minVertexDistance),
                  "a point is noted every frame");
}

}  // namespace Engine
