#include "engine/render/renderer.h"

#include <epoxy/gl.h>

#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"

namespace Engine {
namespace {

constexpr const char* kVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uView;
uniform mat4 uProjection;
out vec3 vNormal;
// The view-space position, not its length: a length interpolated across a big triangle (the
// ground, the road) would fog its near end as if it were far away.
out vec3 vViewPosition;
void main() {
  vec4 viewPosition = uView * (uModel * vec4(aPosition, 1.0));
  vNormal = uNormalMatrix * aNormal;
  vViewPosition = viewPosition.xyz;
  gl_Position = uProjection * viewPosition;
}
)";

// Sun plus a sky-tinted ambient that is a little brighter on upward faces, so the three
// visible faces of a box never come out the same shade.
constexpr const char* kFragmentBody = R"(
in vec3 vNormal;
in vec3 vViewPosition;
uniform vec4 uColor;
uniform vec3 uToLight;
uniform float uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFog;
layout(location = 0) out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  float sun = max(dot(n, uToLight), 0.0);
  float sky = uAmbient * mix(0.6, 1.0, n.y * 0.5 + 0.5);
  vec3 lit = uColor.rgb * (sky + (1.0 - uAmbient) * sun);
  float fog = clamp((length(vViewPosition) - uFog.x) * uFog.y, 0.0, 1.0);
  fragColor = vec4(mix(lit, uFogColor, fog), uColor.a);
}
)";

}  // namespace

bool Renderer::Init() {
  if (!program_.Build("world", kVertexBody, kFragmentBody)) {
    Log::Error("Renderer: the world shader is not usable, see above, only clearing the screen");
    return false;
  }
  const auto at = [this](const char* name) { return program_.Uniform(name); };
  uniforms_ = {at("uModel"),      at("uNormalMatrix"), at("uView"),
               at("uProjection"), at("uColor"),        at("uToLight"),
               at("uAmbient"),    at("uFogColor"),     at("uFog")};
  for (int i = 0; i < kMeshShapeCount; ++i)
    meshes_[static_cast<size_t>(i)].Upload(MakeUnitMesh(static_cast<MeshShape>(i)));
  return true;
}

void Renderer::Render(const RenderView& view, std::span<const DrawItem> items) {
  if (view.viewport.x <= 0 || view.viewport.y <= 0) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, view.viewport.x, view.viewport.y);
  glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, view.clearColor.a);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!Ready()) return;

  // Other passes (UI, particles) change this state, so the world sets all of it each frame.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);

  const float lightLength = glm::length(view.lightDirection);
  const glm::vec3 toLight = lightLength > 1e-6f && std::isfinite(lightLength)
                                ? -view.lightDirection / lightLength
                                : glm::vec3(0, 1, 0);
  const float fogRange = view.fogEnd - view.fogStart;
  const glm::vec2 fog(view.fogStart, fogRange > 1e-4f ? 1.0f / fogRange : 0.0f);

  program_.Use();
  glUniformMatrix4fv(uniforms_.view, 1, GL_FALSE, glm::value_ptr(view.view));
  glUniformMatrix4fv(uniforms_.projection, 1, GL_FALSE, glm::value_ptr(view.projection));
  glUniform3fv(uniforms_.toLight, 1, glm::value_ptr(toLight));
  glUniform1f(uniforms_.ambient, glm::clamp(view.ambient, 0.0f, 1.0f));
  glUniform3fv(uniforms_.fogColor, 1, glm::value_ptr(glm::vec3(view.clearColor)));
  glUniform2fv(uniforms_.fog, 1, glm::value_ptr(fog));

  for (const DrawItem& item : items) {
    const auto shape = static_cast<size_t>(item.shape);
    const GpuMesh* mesh =
        item.mesh ? item.mesh : (shape < meshes_.size() ? &meshes_[shape] : nullptr);
    if (!mesh) continue;
    const glm::mat3 linear(item.model);
    const float det = glm::determinant(linear);
    if (!(std::fabs(det) > 1e-12f)) continue;  // flat or broken: nothing to see, no normals
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    // A mirrored item (one negative scale) turns its triangles the other way round.
    glFrontFace(det > 0.0f ? GL_CW : GL_CCW);
    glUniformMatrix4fv(uniforms_.model, 1, GL_FALSE, glm::value_ptr(item.model));
    glUniformMatrix3fv(uniforms_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    glUniform4fv(uniforms_.color, 1, glm::value_ptr(item.color));
    mesh->Draw();
  }
  glFrontFace(GL_CW);
  glBindVertexArray(0);
}

}  // namespace Engine
