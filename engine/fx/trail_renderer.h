#pragma once
// TrailRenderer: the streak behind a moving object (a bullet's tracer). Each frame it notes
// where its object is, at most one point per `minVertexDistance` travelled; a point fades out
// `time` seconds after it was noted. The windowed build draws a camera-facing ribbon through
// the points and the object's current position, `width` wide at the object and `endWidth` at
// the tail, coloured along `colorGradient` (0 at the object, 1 at the tail).
//
// The points sit in a ring of `maxPoints` made once, so a frame allocates nothing. Switching
// the object on, and Clear, start the streak afresh: a pooled bullet fired again never draws a
// segment from where its last flight ended.

#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/data/field_range.h"
#include "engine/data/gradient.h"
#include "engine/math/math.h"

namespace Engine {

class ContentCheck;

struct TrailPoint {
  Vector3 position{0};  // world
  float age = 0;        // seconds since it was noted
};

class TrailRenderer : public Component {
 public:
  static constexpr const char* kTypeName = "TrailRenderer";
  template <class B>
  static void Reflect(B& b) {
    b.Field("time", &TrailRenderer::time, FieldRange{.min = 0, .max = 10});
    b.Field("width", &TrailRenderer::width);
    b.Field("endWidth", &TrailRenderer::endWidth);
    b.Field("minVertexDistance", &TrailRenderer::minVertexDistance);
    b.Field("maxPoints", &TrailRenderer::maxPoints, FieldRange{.min = 2, .max = 256});
    b.Field("colorGradient", &TrailRenderer::colorGradient);
  }

  // Authored in content; the bullet sets colorGradient to its tier's trail colours.
  float time = 0.12f;
  float width = 0.2f;
  float endWidth = 0;
  float minVertexDistance = 0.3f;
  int maxPoints = 16;
  Gradient colorGradient;

  // Forgets every point.
  void Clear();
  // Ages the points by `seconds`, drops those older than `time` and notes the object's position
  // if it moved far enough. Update calls it with the frame's scaled time.
  void Step(float seconds);

  std::size_t PointCount() const { return count_; }
  // Point i, oldest first (i < PointCount()).
  const TrailPoint& Point(std::size_t i) const { return points_[(first_ + i) % points_.size()]; }
  // The share of `time` a point has lived, 0 new .. 1 about to go.
  float AgeShare(const TrailPoint& p) const;
  float WidthAt(float ageShare) const;
  // The ring's size: the most points this trail keeps.
  std::size_t Capacity() const { return points_.size(); }

  TrailRenderer() = default;
  // Leaves the drawing list even if it was never told it went out of use.
  ~TrailRenderer() override;
  TrailRenderer(const TrailRenderer&) = delete;
  TrailRenderer& operator=(const TrailRenderer&) = delete;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void CheckContent(ContentCheck& check) const;

 private:
  friend class FxRegistry;
  void Reserve();

  std::vector<TrailPoint> points_;  // the ring
  std::size_t first_ = 0;           // oldest point
  std::size_t count_ = 0;
  std::size_t registrySlot_ = static_cast<std::size_t>(-1);
};

}  // namespace Engine
