#pragma once
// GlyphShader: the GLSL both text passes share to turn a distance-field atlas sample into
// coverage, so screen texts and world labels have the same edge.

namespace Engine::GlyphShader {

// Declares the samplers uRegular and uBold and
//   float GlyphCoverage(vec2 uv, float bold)
// where bold above 0.5 reads the bold atlas. Both atlases are sampled every time, so the
// texture reads and derivatives stay in uniform control flow, as GLSL ES requires.
inline constexpr const char* kCoverageFunction = R"(
uniform sampler2D uRegular;
uniform sampler2D uBold;
float GlyphCoverage(vec2 uv, float bold) {
  float regular = texture(uRegular, uv).r;
  float heavy = texture(uBold, uv).r;
  float distance = mix(regular, heavy, step(0.5, bold));
  // About one screen pixel of soft edge at any size.
  float edge = clamp(fwidth(distance) * 0.7, 0.004, 0.25);
  return smoothstep(0.5 - edge, 0.5 + edge, distance);
}
)";

}  // namespace Engine::GlyphShader
