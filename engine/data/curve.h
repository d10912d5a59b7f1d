#pragma once
// Curve: a value keyed over time — a floating text's opacity over its normalised lifetime, an
// easing shape. Between keys the value is interpolated linearly, or smoothly (cubic Hermite:
// flat at the first and last key, Catmull-Rom slopes at the keys between). Before the first key
// the curve holds the first value, after the last the last one. A curve without keys is 0.
//
// Content: {"interpolation": "smooth", "keys": [{"time": 0, "value": 1}, [1, 0]]} — a key is an
// object or a [time, value] pair; a bare array of keys is a linear curve.

#include <vector>

#include "engine/data/enum_names.h"
#include "engine/data/field_codec_fwd.h"

namespace Engine {

enum class CurveInterpolation { Linear, Smooth };

template <>
struct EnumNames<CurveInterpolation> {
  static constexpr EnumName<CurveInterpolation> kNames[] = {{CurveInterpolation::Linear, "linear"},
                                                            {CurveInterpolation::Smooth, "smooth"}};
};

struct CurveKey {
  float time = 0;
  float value = 0;
  friend bool operator==(const CurveKey&, const CurveKey&) = default;
};

class Curve {
 public:
  Curve() = default;
  // Keys are sorted by time (equal times keep their order).
  explicit Curve(std::vector<CurveKey> keys,
                 CurveInterpolation interpolation = CurveInterpolation::Linear)
      : interpolation_(interpolation) {
    SetKeys(std::move(keys));
  }

  // The value at `time` (NaN reads as the first key's time).
  float Evaluate(float time) const;
  const std::vector<CurveKey>& Keys() const { return keys_; }
  void SetKeys(std::vector<CurveKey> keys);
  CurveInterpolation Interpolation() const { return interpolation_; }
  void SetInterpolation(CurveInterpolation interpolation) { interpolation_ = interpolation; }
  friend bool operator==(const Curve&, const Curve&) = default;

 private:
  // Slope at key i for smooth curves.
  float Tangent(std::size_t i) const;

  std::vector<CurveKey> keys_;
  CurveInterpolation interpolation_ = CurveInterpolation::Linear;
};

template <>
struct FieldCodec<Curve> {
  static constexpr FieldKind kKind = FieldKind::Curve;
  static void Read(Curve& field, const nlohmann::json& value, FieldReadContext& ctx);
  static void Write(const Curve& field, nlohmann::json& out, FieldWriteContext& ctx);
  static bool TryDecode(Curve& field, const nlohmann::json& value);
};

}  // namespace Engine
