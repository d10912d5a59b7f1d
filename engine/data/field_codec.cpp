/*
 * Converts floats, vectors, rotations, colours and object references between content JSON and
 * engine values. The codec Read methods lean on ReadFloatValue and ReadFloats, which check a
 * value, report problems through the FieldReadContext and hand back false. Results are gathered in
 * locals and copied to the field at the end, so a refused value leaves the field as it was.
 * References are not resolved here: ReadReference checks the shape and passes a request to the
 * context. The Write methods turn floats into short decimals, and the text helpers at the end of
 * detail build parts of error messages.
 */
#include "engine/data/field_codec.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <utility>

#include <fmt/format.h>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace Engine {
namespace {

constexpr const char* kAxes = "xyzw";

// Leaves `out` untouched on failure, which lets callers pass a value that already holds the
// default.
bool ReadFloatValue(float& out, const nlohmann::json& value, FieldReadContext& ctx) {
  if (!ctx.Expect(value, JsonKind::Number)) return false;
  const double d = value.get<double>();
  // Checked while still a double, because narrowing a value beyond the float range is undefined.
  // 1e39 is refused, since the largest float is about 3.4e38.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
    ctx.Report(ContentProblem::BadValue, "value " + value.dump() + " is out of range for a float",
               "kept the default");
    return false;
  }
  out = static_cast<float>(d);
  return true;
}

// [x, y, ...] with exactly n numbers, or {"x": .., "y": ..} where missing axes keep their value.
bool ReadFloats(float* out, std::size_t n, const nlohmann::json& value, FieldReadContext& ctx) {
  float read[4] = {0, 0, 0, 0};
  // Starting from the current values is what lets the object form set only some axes: with (1, 2,
  // 3) in the field, {"y": 5} gives (1, 5, 3).
  std::copy(out, out + n, read);
  if (value.is_array()) {
    if (value.size() != n) {
      ctx.Report(
          ContentProblem::BadValue,
          "expected " + std::to_string(n) + " numbers, found " + std::to_string(value.size()),
          "kept the default");
      return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
      FieldReadContext::Scope at(ctx, i);
      // The first bad number ends the read, so the vector is taken whole or not at all and one bad
      // list gives one report.
      if (!ReadFloatValue(read[i], value[i], ctx)) return false;
    }
  } else if (value.is_object()) {
    for (const auto& item : value.items()) {
      FieldReadContext::Scope at(ctx, item.key());
      const std::string& key = item.key();
      // strchr also matches the terminating zero, so a key holding just a zero byte gives index 4.
      // That is at least n for any vector here, so it is reported as unknown like the rest. In the
      // same way "z" gives 2 and is refused for a two-axis vector.
      const char* axis = key.size() == 1 ? std::strchr(kAxes, key[0]) : nullptr;
      const std::size_t index = axis ? static_cast<std::size_t>(axis - kAxes) : n;
      if (index >= n) {
        ctx.Report(ContentProblem::UnknownKey, "unknown key '" + key + "' in a vector", "ignored");
        continue;
      }
      if (!ReadFloatValue(read[index], item.value(), ctx)) return false;
    }
  } else {
    // Neither accepted form matched, so this check is bound to fail; it is called for the report
    // it makes.
    ctx.Expect(value, JsonKind::Array);
    return false;
  }
  std::copy(read, read + n, out);
  return true;
}

nlohmann::json WriteFloats(const float* values, std::size_t n) {
  nlohmann::json out = nlohmann::json::array();
  for (std::size_t i = 0; i < n; ++i) out.push_back(detail::ShortestDouble(values[i]));
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// `out` is set only after every digit has passed. "#FF8000" becomes 1, 128/255 (about 0.502) and
// 0, with alpha left at 1.
bool ParseHexColor(const std::string& text, Color& out) {
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  float channels[4] = {1, 1, 1, 1};
  // Two digits per channel after the '#': 7 characters give 3 channels, 9 give 4.
  const std::size_t count = (text.size() - 1) / 2;
  for (std::size_t c = 0; c < count; ++c) {
    const int hi = HexDigit(text[1 + 2 * c]);
    const int lo = HexDigit(text[2 + 2 * c]);
    if (hi < 0 || lo < 0) return false;
    channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = Color{channels[0], channels[1], channels[2], channels[3]};
  return true;
}

}  // namespace

namespace detail {

// dynamic_cast to these classes needs their full definitions, which is why the two engine/core
// headers are included here.
bool IsSceneObject(const Object& o) { return dynamic_cast<const SceneObject*>(&o) != nullptr; }
bool IsTransform(const Object& o) { return dynamic_cast<const Transform*>(&o) != nullptr; }

// Prints the float in its shortest exact form and parses that text as a double. A plain cast of
// 0.1f would be written as 0.10000000149011612. Infinity and NaN skip the detour, and if printing
// fails the plain cast is returned.
double ShortestDouble(float f) {
  if (!std::isfinite(f)) return static_cast<double>(f);
  char text[32];
  const auto printed = std::to_chars(text, text + sizeof(text), f);
  double d = static_cast<double>(f);
  if (printed.ec == std::errc()) std::from_chars(text, printed.ptr, d);
  return d;
}

// Callers deal with null before this point, so null here is a wrong type. The request is handed on
// only when exactly one permitted key is present and its value is a string.
void ReadReference(const nlohmann::json& value, FieldReadContext& ctx, bool allowObject,
                   bool allowAsset, ReferenceRequest request) {
  if (!ctx.Expect(value, JsonKind::Object)) return;
  const nlohmann::json* objectPath = nullptr;
  const nlohmann::json* assetName = nullptr;
  const char* forms = allowObject ? "{\"object\": path} or {\"asset\": name}" : "{\"asset\": name}";
  std::vector<std::string> unknown;
  for (const auto& item : value.items()) {
    if (allowObject && item.key() == "object") {
      objectPath = &item.value();
    } else if (allowAsset && item.key() == "asset") {
      assetName = &item.value();
    } else {
      // Held back until it is known whether a valid key exists, since that decides between one
      // combined report and one per key. A key the caller did not allow, such as "object" on an
      // asset field, lands here too.
      unknown.push_back(item.key());
    }
  }
  if (!objectPath && !assetName) {
    // One problem for one mistake: {"objekt": ...} is a wrong reference, not two.
    ctx.Report(ContentProblem::BadValue,
               std::string("a reference must be ") + forms +
                   (unknown.empty() ? std::string() : ", found key '" + unknown.front() + "'"),
               "the reference stays empty");
    return;
  }
  for (const std::string& key : unknown) {
    FieldReadContext::Scope at(ctx, key);
    ctx.Report(ContentProblem::UnknownKey,
               "unknown key '" + key + "' in a reference, expected " + forms, "ignored");
  }
  if (objectPath && assetName) {
    ctx.Report(ContentProblem::BadValue, "a reference names both an object and an asset",
               "the reference stays empty");
    return;
  }
  // Exactly one of the two pointers is set from here on.
  const nlohmann::json& name = objectPath ? *objectPath : *assetName;
  {
    FieldReadContext::Scope at(ctx, objectPath ? "object" : "asset");
    if (!ctx.Expect(name, JsonKind::String)) return;
  }
  if (objectPath)
    ctx.RequestObject(name.get<std::string>(), std::move(request));
  else
    ctx.RequestAsset(name.get_ref<const std::string&>(), std::move(request));
}

// An infinite bound means that side is open, so it is left out of the text.
std::string DescribeRange(const FieldRange& range) {
  const bool low = std::isfinite(range.min);
  const bool high = std::isfinite(range.max);
  if (low && high) return fmt::format("from {} to {}", range.min, range.max);
  if (high) return fmt::format("at most {}", range.max);
  if (low) return fmt::format("at least {}", range.min);
  return "any number";
}

// Edit distance worked out row by row over `a`, keeping just two rows. For "sped" and "speed" with
// bound 1 the result is 1, for the one inserted letter.
std::size_t BoundedEditDistance(std::string_view a, std::string_view b, std::size_t bound) {
  // The shorter text goes in `a`, so the length difference below cannot wrap around. Distance is
  // symmetric, so the result is the same.
  if (a.size() > b.size()) std::swap(a, b);
  bound = std::min(bound, b.size());  // no distance is larger, and bound + 1 cannot overflow
  const std::size_t beyond = bound + 1;
  // Each extra character costs at least one insertion, so the length difference alone can rule the
  // pair out.
  if (b.size() - a.size() > bound) return beyond;
  // Only cells within `bound` of the diagonal can stay within the bound; the rest count as
  // beyond it, so a row costs at most 2 * bound + 1 steps.
  const std::size_t n = b.size();
  std::vector<std::size_t> previous(n + 1, beyond);
  std::vector<std::size_t> current(n + 1, beyond);
  for (std::size_t j = 0; j <= std::min(n, bound); ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    const std::size_t low = i > bound ? i - bound : 1;
    const std::size_t high = std::min(n, i + bound);
    // Cell left of the band. When the band touches the first column it is the true cost of
    // deleting i characters; otherwise it lies outside and must count as beyond.
    current[low - 1] = low == 1 ? std::min(i, beyond) : beyond;
    std::size_t rowBest = current[low - 1];
    for (std::size_t j = low; j <= high; ++j) {
      const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
      current[j] =
          std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (same ? 0 : 1), beyond});
      rowBest = std::min(rowBest, current[j]);
    }
    // The next row reaches one cell further right and reads this one as its upper neighbour. The
    // buffers are swapped, so without this it would find a value from an older row.
    if (high < n) current[high + 1] = beyond;
    // Distances never shrink from one row to the next.
    if (rowBest > bound) return beyond;
    previous.swap(current);
  }
  // With an empty `a` the loop does not run and this is the first row's last cell, the length of
  // `b`.
  return std::min(previous[n], beyond);
}

// The tolerance grows with the length: "sped" allows 1 edit, a nine-letter name 3.
std::string Suggestion(std::string_view wrong, const std::vector<std::string>& names) {
  // A name this long is no typo of a real one, and comparing it would only cost time.
  if (wrong.size() > kMaxSuggestedNameLength) return "";
  // Only a near miss is worth suggesting; a wholly different name would mislead.
  const std::size_t allowed = std::max<std::size_t>(1, wrong.size() / 3);
  const std::string* best = nullptr;
  std::size_t bestDistance = allowed + 1;
  for (const std::string& name : names) {
    const std::size_t d = BoundedEditDistance(wrong, name, allowed);
    // Strictly less, so on a tie the name listed first wins.
    if (d < bestDistance) {
      best = &name;
      bestDistance = d;
    }
  }
  // The same name in other letter cases is no typo this can help with.
  if (!best || bestDistance == 0) return "";
  return " (did you mean '" + *best + "'?)";
}

}  // namespace detail

void FieldCodec<float>::Read(float& field, const nlohmann::json& value, FieldReadContext& ctx) {
  float read = field;
  if (ReadFloatValue(read, value, ctx)) field = read;
}

// Nothing is narrowed, so the float range limit does not apply and only non-finite values are
// refused.
void FieldCodec<double>::Read(double& field, const nlohmann::json& value, FieldReadContext& ctx) {
  if (!ctx.Expect(value, JsonKind::Number)) return;
  const double d = value.get<double>();
  if (!std::isfinite(d)) {
    ctx.Report(ContentProblem::BadValue, "value " + value.dump() + " is not a finite number",
               "kept the default");
    return;
  }
  field = d;
}

// Passes the address of x as an array, which relies on the components being adjacent floats in x,
// y order. The other vector codecs do the same.
void FieldCodec<Vector2>::Read(Vector2& field, const nlohmann::json& value, FieldReadContext& ctx) {
  ReadFloats(&field.x, 2, value, ctx);
}
void FieldCodec<Vector2>::Write(const Vector2& field, nlohmann::json& out, FieldWriteContext&) {
  out = WriteFloats(&field.x, 2);
}
void FieldCodec<Vector3>::Read(Vector3& field, const nlohmann::json& value, FieldReadContext& ctx) {
  ReadFloats(&field.x, 3, value, ctx);
}
void FieldCodec<Vector3>::Write(const Vector3& field, nlohmann::json& out, FieldWriteContext&) {
  out = WriteFloats(&field.x, 3);
}
void FieldCodec<Vector4>::Read(Vector4& field, const nlohmann::json& value, FieldReadContext& ctx) {
  ReadFloats(&field.x, 4, value, ctx);
}
void FieldCodec<Vector4>::Write(const Vector4& field, nlohmann::json& out, FieldWriteContext&) {
  out = WriteFloats(&field.x, 4);
}

// An array is three Euler angles in degrees; an object is the raw quaternion.
void FieldCodec<Quaternion>::Read(Quaternion& field, const nlohmann::json& value,
                                  FieldReadContext& ctx) {
  if (value.is_array()) {
    Vector3 degrees(0, 0, 0);
    if (ReadFloats(&degrees.x, 3, value, ctx)) field = Euler(degrees);
    return;
  }
  if (!value.is_object()) {
    ctx.Report(
        ContentProblem::WrongJsonType,
        std::string("expected Euler degrees [x, y, z] or {\"x\", \"y\", \"z\", \"w\"}, found ") +
            DescribeJsonKind(value),
        "kept the default");
    return;
  }
  // ReadFloats accepts missing axes, but a quaternion completed with made-up components would be a
  // different rotation, so all four are required first.
  for (const char* key : {"x", "y", "z", "w"})
    if (!value.contains(key)) {
      ctx.Report(ContentProblem::BadValue,
                 std::string("a quaternion needs x, y, z and w; '") + key + "' is missing",
                 "kept the default");
      return;
    }
  Vector4 xyzw(0, 0, 0, 1);
  if (!ReadFloats(&xyzw.x, 4, value, ctx)) return;
  const float length = std::sqrt(glm::dot(xyzw, xyzw));
  // Written as a negated comparison so that NaN fails too. Very large components can overflow the
  // squared sum to infinity, which the second test catches.
  if (!(length > 1e-6f) || !std::isfinite(length)) {
    ctx.Report(ContentProblem::BadValue, "a quaternion of length zero has no rotation",
               "kept the default");
    return;
  }
  // The constructor takes w first, unlike the x, y, z, w order of the vector. Normalizing accepts
  // unscaled input: (0, 0, 0, 2) becomes the identity.
  field = glm::normalize(Quaternion(xyzw.w, xyzw.x, xyzw.y, xyzw.z));
}

// Writes the array form whichever form was read, so it comes back through the Euler branch of
// Read.
void FieldCodec<Quaternion>::Write(const Quaternion& field, nlohmann::json& out,
                                   FieldWriteContext&) {
  const Vector3 degrees = EulerAngles(field);
  out = WriteFloats(&degrees.x, 3);
}

void FieldCodec<Color>::Read(Color& field, const nlohmann::json& value, FieldReadContext& ctx) {
  if (value.is_string()) {
    Color parsed;
    if (ParseHexColor(value.get_ref<const std::string&>(), parsed)) {
      field = parsed;
    } else {
      ctx.Report(ContentProblem::BadValue,
                 "colour '" + value.get_ref<const std::string&>() + "' is not #RRGGBB or #RRGGBBAA",
                 "kept the default");
    }
    return;
  }
  if (!value.is_array()) {
    ctx.Report(ContentProblem::WrongJsonType,
               std::string("expected a colour [r, g, b, a] or \"#RRGGBB\", found ") +
                   DescribeJsonKind(value),
               "kept the default");
    return;
  }
  if (value.size() != 3 && value.size() != 4) {
    ctx.Report(ContentProblem::BadValue,
               "a colour has 3 or 4 channels, found " + std::to_string(value.size()),
               "kept the default");
    return;
  }
  // Alpha starts at 1, so a three-channel colour is opaque. Reading into a local keeps the field
  // whole if a later channel is bad.
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < value.size(); ++i) {
    FieldReadContext::Scope at(ctx, i);
    if (!ReadFloatValue(channels[i], value[i], ctx)) return;
  }
  field = Color{channels[0], channels[1], channels[2], channels[3]};
}

// Alpha is written even when it is 1. Copying the channels into an array avoids depending on how
// Color lays out its members.
void FieldCodec<Color>::Write(const Color& field, nlohmann::json& out, FieldWriteContext&) {
  const float channels[4] = {field.r, field.g, field.b, field.a};
  out = WriteFloats(channels, 4);
}

}  // namespace Engine
