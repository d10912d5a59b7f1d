/*
 * Evaluates keyed curves and converts them from and to JSON content. Evaluation relies on keys in
 * ascending time order, which SetKeys establishes for the constructor and direct callers alike.
 * Reading sends both accepted JSON shapes through ReadCurveKeys, where ReadKey judges each key on
 * its own, and then replaces the whole field; without a key array the field stays untouched.
 * Writing emits the object form with keys as pairs, which Read accepts.
 */
#include "engine/data/curve.h"

#include <algorithm>

#include "engine/data/field_codec.h"

namespace Engine {

void Curve::SetKeys(std::vector<CurveKey> keys) {
  // Stability matters because two keys at one time form a step: with [0,0], [1,0], [1,5], [2,5]
  // the value is 0 just before time 1 and 5 from time 1 on.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
  keys_ = std::move(keys);
}

float Curve::Tangent(std::size_t i) const {
  // Besides making the end keys flat, this keeps i - 1 and i + 1 inside the vector.
  if (i == 0 || i + 1 >= keys_.size()) return 0;
  const float span = keys_[i + 1].time - keys_[i - 1].time;
  if (span <= 0) return 0;
  // For keys (0,0), (1,2), (4,8) the slope at the middle key is (8 - 0) / (4 - 0) = 2.
  return (keys_[i + 1].value - keys_[i - 1].value) / span;
}

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  // NaN fails every comparison, so without this test the search below would return end() and
  // keys_[i] would be out of range.
  if (std::isnan(time) || time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The first key after `time`; it exists and is not the first key, by the checks above.
  const auto after = std::upper_bound(keys_.begin(), keys_.end(), time,
                                      [](float t, const CurveKey& k) { return t < k.time; });
  const std::size_t i = static_cast<std::size_t>(after - keys_.begin());
  const CurveKey& a = keys_[i - 1];
  const CurveKey& b = keys_[i];
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  const float s = (time - a.time) / span;
  if (interpolation_ == CurveInterpolation::Linear) return a.value + (b.value - a.value) * s;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // Slopes are per unit of time while s runs from 0 to 1, hence the factor span. With the keys
  // (0,0), (1,2), (4,8), time 0.5 gives 0.5 * 2 - 0.125 * 2 = 0.75, where linear gives 1.
  return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * Tangent(i - 1) +
         (-2 * s3 + 3 * s2) * b.value + (s3 - s2) * span * Tangent(i);
}

namespace {

bool ReadKey(CurveKey& key, const nlohmann::json& entry, FieldReadContext& ctx) {
  const int before = ctx.ErrorCount();
  if (entry.is_array()) {
    if (entry.size() != 2) {
      ctx.Report(ContentProblem::BadValue, "a curve key is [time, value]", "key left out");
      return false;
    }
    {
      // The inner block closes this scope before the one for index 1 opens, so the two don't nest.
      FieldReadContext::Scope at(ctx, std::size_t{0});
      FieldCodec<float>::Read(key.time, entry[0], ctx);
    }
    FieldReadContext::Scope at(ctx, std::size_t{1});
    FieldCodec<float>::Read(key.value, entry[1], ctx);
    return ctx.ErrorCount() == before;
  }
  if (!entry.is_object()) {
    ctx.Report(ContentProblem::WrongJsonType,
               std::string("expected a curve key {\"time\", \"value\"} or [time, value], found ") +
                   DescribeJsonKind(entry),
               "key left out");
    return false;
  }
  // An absent member keeps its CurveKey default: {"value": 3} becomes a key at time 0.
  for (const auto& item : entry.items()) {
    FieldReadContext::Scope at(ctx, item.key());
    if (item.key() == "time") {
      FieldCodec<float>::Read(key.time, item.value(), ctx);
    } else if (item.key() == "value") {
      FieldCodec<float>::Read(key.value, item.value(), ctx);
    } else {
      ctx.Report(ContentProblem::UnknownKey,
                 "unknown key '" + item.key() + "' in a curve key (\"time\", \"value\")",
                 "ignored");
    }
  }
  return ctx.ErrorCount() == before;
}

std::vector<CurveKey> ReadCurveKeys(const nlohmann::json& keys, FieldReadContext& ctx) {
  std::vector<CurveKey> read;
  if (!ctx.Expect(keys, JsonKind::Array)) return read;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    FieldReadContext::Scope at(ctx, i);
    CurveKey key;
    // A rejected key is dropped alone, so later keys may sit at lower positions in the result than
    // in the content.
    if (ReadKey(key, keys[i], ctx)) read.push_back(key);
  }
  return read;
}

}  // namespace

void FieldCodec<Curve>::Read(Curve& field, const nlohmann::json& value, FieldReadContext& ctx) {
  if (!value.is_object()) {
    if (!ctx.Expect(value, JsonKind::Array)) return;
    field = Curve(ReadCurveKeys(value, ctx), CurveInterpolation::Linear);
    return;
  }
  CurveInterpolation interpolation = CurveInterpolation::Linear;
  const nlohmann::json* keys = nullptr;
  for (const auto& item : value.items()) {
    FieldReadContext::Scope at(ctx, item.key());
    if (item.key() == "interpolation") {
      FieldCodec<CurveInterpolation>::Read(interpolation, item.value(), ctx);
    } else if (item.key() == "keys") {
      // Only remembered here, so "interpolation" counts whichever member comes first.
      keys = &item.value();
    } else {
      ctx.Report(ContentProblem::UnknownKey,
                 "unknown key '" + item.key() + "' in a curve (\"interpolation\", \"keys\")",
                 "ignored");
    }
  }
  if (!keys) {
    ctx.Report(ContentProblem::BadValue, "a curve needs \"keys\"", "kept the default");
    return;
  }
  FieldReadContext::Scope at(ctx, "keys");
  if (!ctx.Expect(*keys, JsonKind::Array)) return;
  field = Curve(ReadCurveKeys(*keys, ctx), interpolation);
}

bool FieldCodec<Curve>::TryDecode(Curve& field, const nlohmann::json& value) {
  return DecodeConstant(field, value);
}

void FieldCodec<Curve>::Write(const Curve& field, nlohmann::json& out, FieldWriteContext& ctx) {
  // Must be an object before it is indexed by name, since nlohmann::json throws when an array or a
  // number is.
  out = nlohmann::json::object();
  FieldCodec<CurveInterpolation>::Write(field.Interpolation(), out["interpolation"], ctx);
  nlohmann::json keys = nlohmann::json::array();
  for (const CurveKey& key : field.Keys()) {
    nlohmann::json pair = nlohmann::json::array();
    pair.push_back(detail::ShortestDouble(key.time));
    pair.push_back(detail::ShortestDouble(key.value));
    keys.push_back(std::move(pair));
  }
  out["keys"] = std::move(keys);
}

}  // namespace Engine
