/*
 * Blends colours between time-sorted keys and converts the key list from and to JSON. SetKeys
 * alone establishes the order and the 0..1 range that Evaluate relies on, and Read passes its keys
 * through it too. A bad key is dropped on its own, without losing the rest of the gradient.
 */
#include "engine/data/gradient.h"

#include <algorithm>

#include "engine/data/field_codec.h"

namespace Engine {

void Gradient::SetKeys(std::vector<GradientKey> keys) {
  // NaN has to go before the sort: it compares false with everything, which would break the
  // ordering stable_sort requires.
  for (GradientKey& k : keys) k.time = std::isnan(k.time) ? 0.0f : Clamp01(k.time);
  std::stable_sort(keys.begin(), keys.end(),
                   [](const GradientKey& a, const GradientKey& b) { return a.time < b.time; });
  keys_ = std::move(keys);
}

Color Gradient::Evaluate(float t) const {
  if (keys_.empty()) return Color{};
  t = std::isnan(t) ? 0.0f : Clamp01(t);
  if (t <= keys_.front().time) return keys_.front().color;
  if (t >= keys_.back().time) return keys_.back().color;
  // Finds the first key at or after t and blends from the one before it. With keys at 0, 0.5 and
  // 1, t = 0.75 passes 0.5, stops at 1 and gives s = 0.25 / 0.5 = 0.5. Two inner keys at the same
  // time make a hard step: t exactly there gives the first one's colour, later values blend from
  // the second.
  for (std::size_t i = 1; i < keys_.size(); ++i) {
    const GradientKey& b = keys_[i];
    if (t > b.time) continue;
    const GradientKey& a = keys_[i - 1];
    const float span = b.time - a.time;
    if (span <= 0) return b.color;
    const float s = (t - a.time) / span;
    return Color{a.color.r + (b.color.r - a.color.r) * s, a.color.g + (b.color.g - a.color.g) * s,
                 a.color.b + (b.color.b - a.color.b) * s, a.color.a + (b.color.a - a.color.a) * s};
  }
  return keys_.back().color;
}

namespace {

// The key list; bad keys are reported and left out.
std::vector<GradientKey> ReadGradientKeys(const nlohmann::json& keys, FieldReadContext& ctx) {
  std::vector<GradientKey> read;
  if (!ctx.Expect(keys, JsonKind::Array)) return read;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    FieldReadContext::Scope at(ctx, i);
    const nlohmann::json& entry = keys[i];
    if (!ctx.Expect(entry, JsonKind::Object)) continue;
    GradientKey key;
    bool ok = true;
    for (const auto& item : entry.items()) {
      FieldReadContext::Scope atKey(ctx, item.key());
      const int before = ctx.ErrorCount();
      if (item.key() == "time") {
        FieldCodec<float>::Read(key.time, item.value(), ctx);
        // Only a warning, so the key is kept: a time of 1.5 is stored as read and becomes 1 in
        // SetKeys.
        if (ctx.ErrorCount() == before && (key.time < 0 || key.time > 1))
          ctx.Report(DiagnosticSeverity::Warning, ContentProblem::BadValue,
                     "a gradient key's time lies in 0..1", "clamped into 0..1");
      } else if (item.key() == "color") {
        FieldCodec<Color>::Read(key.color, item.value(), ctx);
      } else {
        ctx.Report(ContentProblem::UnknownKey,
                   "unknown key '" + item.key() + "' in a gradient key (\"time\", \"color\")",
                   "ignored");
        // Skips the check below, so an unknown name does not cost the entry its valid time and
        // colour.
        continue;
      }
      ok = ok && ctx.ErrorCount() == before;
    }
    // A member left out is no error; it keeps GradientKey's default, so a missing time means 0.
    if (ok) read.push_back(key);
  }
  return read;
}

}  // namespace

void FieldCodec<Gradient>::Read(Gradient& field, const nlohmann::json& value,
                                FieldReadContext& ctx) {
  if (!value.is_object()) {
    if (!ctx.Expect(value, JsonKind::Array)) return;
    // Replaces the old keys even when none could be read, so an empty array gives a gradient
    // without keys.
    field.SetKeys(ReadGradientKeys(value, ctx));
    return;
  }
  const nlohmann::json* keys = nullptr;
  for (const auto& item : value.items()) {
    if (item.key() == "keys") {
      keys = &item.value();
    } else {
      FieldReadContext::Scope at(ctx, item.key());
      ctx.Report(ContentProblem::UnknownKey, "unknown key '" + item.key() + "' in a gradient",
                 "ignored");
    }
  }
  if (!keys) {
    ctx.Report(ContentProblem::BadValue, "a gradient needs \"keys\"", "kept the default");
    return;
  }
  FieldReadContext::Scope at(ctx, "keys");
  // Checked before SetKeys, because ReadGradientKeys returns an empty list for a non-array and
  // that would wipe the default.
  if (!ctx.Expect(*keys, JsonKind::Array)) return;
  field.SetKeys(ReadGradientKeys(*keys, ctx));
}

bool FieldCodec<Gradient>::TryDecode(Gradient& field, const nlohmann::json& value) {
  return DecodeConstant(field, value);
}

void FieldCodec<Gradient>::Write(const Gradient& field, nlohmann::json& out,
                                 FieldWriteContext& ctx) {
  // Writes the plain array form, whichever form was read; no keys gives [].
  out = nlohmann::json::array();
  for (const GradientKey& key : field.Keys()) {
    nlohmann::json entry = nlohmann::json::object();
    FieldCodec<float>::Write(key.time, entry["time"], ctx);
    FieldCodec<Color>::Write(key.color, entry["color"], ctx);
    out.push_back(std::move(entry));
  }
}

}  // namespace Engine
