#pragma once
// Gradient: colours keyed along 0..1 — a bullet trail's colour over its length, a zone's tint over
// its progress. Between two keys the colour blends linearly (alpha too); before the first key it
// is the first key's colour, after the last the last key's. A gradient without keys is white.
//
// Content: an array of keys, [{"time": 0, "color": "#FF8000"}, {"time": 1, "color": [1, 1, 0, 0]}],
// or the same array under "keys": {"keys": [...]}. Times outside 0..1 are clamped (and reported).

#include <cstddef>
#include <vector>

#include "engine/data/field_codec_fwd.h"
#include "engine/math/math.h"

namespace Engine {

struct GradientKey {
  float time = 0;
  Color color;
  friend bool operator==(const GradientKey&, const GradientKey&) = default;
};

class Gradient {
 public:
  Gradient() = default;
  // Keys are sorted by time (equal times keep their order) and clamped to 0..1.
  explicit Gradient(std::vector<GradientKey> keys) { SetKeys(std::move(keys)); }

  // The colour at t; t is clamped to 0..1 (NaN reads as 0).
  Color Evaluate(float t) const;
  const std::vector<GradientKey>& Keys() const { return keys_; }
  void SetKeys(std::vector<GradientKey> keys);
  // Room for `count` keys: a gradient of up to that many copied into this one then takes no
  // new storage.
  void ReserveKeys(std::size_t count) { keys_.reserve(count); }
  friend bool operator==(const Gradient&, const Gradient&) = default;

 private:
  std::vector<GradientKey> keys_;
};

template <>
struct FieldCodec<Gradient> {
  static constexpr FieldKind kKind = FieldKind::Gradient;
  static void Read(Gradient& field, const nlohmann::json& value, FieldReadContext& ctx);
  static void Write(const Gradient& field, nlohmann::json& out, FieldWriteContext& ctx);
  static bool TryDecode(Gradient& field, const nlohmann::json& value);
};

}  // namespace Engine
