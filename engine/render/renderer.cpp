#include "engine/render/renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/render/draw_batches.h"

namespace Engine {
namespace {

// Attribute slots: the mesh's own two, then the instance's model matrix (four columns), colour
// and normal matrix (three columns, the first carrying the tile size in w).
constexpr GLuint kModelSlot = 2, kColorSlot = 6, kNormalSlot = 7;

constexpr const char* kInstanceInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aNormal0;
layout(location = 8) in vec4 aNormal1;
layout(location = 9) in vec4 aNormal2;
)";

constexpr const char* kVertexMain = R"(
uniform mat4 uView;
uniform mat4 uProjection;
out vec3 vNormal;
// The view-space position, not its length: a length interpolated across a big triangle (the
// ground, the road) would fog its near end as if it were far away.
out vec3 vViewPosition;
out vec4 vColor;
out vec3 vTile;  // world x and z in tiles, and whether the item is tiled
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vec4 viewPosition = uView * world;
  vNormal = mat3(aNormal0.xyz, aNormal1.xyz, aNormal2.xyz) * aNormal;
  vViewPosition = viewPosition.xyz;
  vColor = aColor;
  float tileSize = aNormal0.w;
  vTile = vec3(world.xz / max(tileSize, 0.0001), step(0.0001, tileSize));
  gl_Position = uProjection * viewPosition;
}
)";

// Sun plus a sky-tinted ambient that is a little brighter on upward faces, so the three
// visible faces of a box never come out the same shade.
constexpr const char* kFragmentBody = R"(
in vec3 vNormal;
in vec3 vViewPosition;
in vec4 vColor;
in vec3 vTile;
uniform vec3 uToLight;
uniform float uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFog;
layout(location = 0) out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  float sun = max(dot(n, uToLight), 0.0);
  float sky = uAmbient * mix(0.6, 1.0, n.y * 0.5 + 0.5);
  // The ground's checker, faded out where a tile shrinks to a few pixels so it never shimmers.
  vec2 cell = floor(vTile.xy);
  float checker = mod(cell.x + cell.y, 2.0);
  vec2 footprint = fwidth(vTile.xy);
  float sharp = clamp(1.5 - 3.0 * max(footprint.x, footprint.y), 0.0, 1.0);
  float tile = 1.0 - 0.08 * checker * sharp * vTile.z;
  vec3 lit = vColor.rgb * tile * (sky + (1.0 - uAmbient) * sun);
  float fog = clamp((length(vViewPosition) - uFog.x) * uFog.y, 0.0, 1.0);
  fragColor = vec4(mix(lit, uFogColor, fog), vColor.a);
}
)";

// Each caster squashed along the sun's rays onto the ground plane. Points below the plane
// stay where they are, so a box standing on the road throws its shadow from its foot.
constexpr const char* kShadowVertexMain = R"(
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec3 uLight;  // the way the light travels, pointing down
uniform float uPlane;
out vec3 vViewPosition;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  float above = max(world.y - uPlane, 0.0);
  world.xz += uLight.xz * (above / -uLight.y);
  world.y = min(world.y, uPlane);
  vec4 viewPosition = uView * world;
  vViewPosition = viewPosition.xyz;
  gl_Position = uProjection * viewPosition;
}
)";

// Multiplies what is under it (blending zero + source colour), fading out with the fog.
constexpr const char* kShadowFragment = R"(
in vec3 vViewPosition;
uniform vec3 uShade;
uniform vec2 uFog;
layout(location = 0) out vec4 fragColor;
void main() {
  float fog = clamp((length(vViewPosition) - uFog.x) * uFog.y, 0.0, 1.0);
  fragColor = vec4(mix(uShade, vec3(1.0), fog), 1.0);
}
)";

// One triangle that covers the screen at the far plane; each corner carries the view ray
// through it, so the sky follows the camera's turn and field of view.
constexpr const char* kSkyVertex = R"(
uniform vec3 uCorners[3];
out vec3 vDirection;
void main() {
  vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vDirection = uCorners[gl_VertexID];
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// A deep zenith paling to the horizon, with a band of soft clouds low down that the zone's
// turn moves round the horizon.
constexpr const char* kSkyFragment = R"(
in vec3 vDirection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform float uRotation;
layout(location = 0) out vec4 fragColor;
void main() {
  vec3 d = normalize(vDirection);
  float up = clamp(d.y, 0.0, 1.0);
  vec3 sky = mix(uHorizon, uZenith, sqrt(up));
  float around = atan(d.x, d.z) + uRotation;
  float puffs = sin(around * 5.0 + sin(around * 3.0) * 1.7) * 0.5 + 0.5;
  puffs *= sin(around * 11.0 + 1.3) * 0.25 + 0.75;
  float band = smoothstep(0.02, 0.1, up) * (1.0 - smoothstep(0.12, 0.34, up));
  float cloud = smoothstep(0.45, 0.8, puffs) * band;
  fragColor = vec4(mix(sky, vec3(1.0), cloud * 0.6), 1.0);
}
)";

}  // namespace

Renderer::Renderer() : batches_(std::make_unique<DrawBatches>()) {}

Renderer::~Renderer() {
  if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
  if (emptyVertexArray_) glDeleteVertexArrays(1, &emptyVertexArray_);
}

bool Renderer::Init() {
  const std::string vertex = std::string(kInstanceInputs) + kVertexMain;
  if (!program_.Build("world", vertex, kFragmentBody)) {
    Log::Error("Renderer: the world shader is not usable, see above, only clearing the screen");
    return false;
  }
  const auto at = [this](const char* name) { return program_.Uniform(name); };
  uniforms_ = {at("uView"),    at("uProjection"), at("uToLight"),
               at("uAmbient"), at("uFogColor"),   at("uFog")};
  for (int i = 0; i < kMeshShapeCount; ++i)
    meshes_[static_cast<size_t>(i)].Upload(MakeUnitMesh(static_cast<MeshShape>(i)));
  // A shadow is a flat dark patch: a quarter of the detail draws the same outline, and the
  // software GPU shades vertices on one thread.
  shadowMeshes_[static_cast<size_t>(MeshShape::Box)].Upload(MakeUnitMesh(MeshShape::Box));
  shadowMeshes_[static_cast<size_t>(MeshShape::Sphere)].Upload(MakeSphere(0.5f, 12, 6));
  shadowMeshes_[static_cast<size_t>(MeshShape::Cylinder)].Upload(MakeCylinder(0.5f, 1.0f, 12));
  if (!instanceBuffer_) glGenBuffers(1, &instanceBuffer_);
  if (!emptyVertexArray_) glGenVertexArrays(1, &emptyVertexArray_);

  if (shadowProgram_.Build("shadow", std::string(kInstanceInputs) + kShadowVertexMain,
                           kShadowFragment)) {
    const auto in = [this](const char* name) { return shadowProgram_.Uniform(name); };
    shadowUniforms_ = {in("uView"),  in("uProjection"), in("uLight"),
                       in("uPlane"), in("uShade"),      in("uFog")};
  } else {
    Log::Error("Renderer: drawing without shadows, see above");
  }
  if (skyProgram_.Build("sky", kSkyVertex, kSkyFragment)) {
    skyCorners_ = skyProgram_.Uniform("uCorners");
    skyZenith_ = skyProgram_.Uniform("uZenith");
    skyHorizon_ = skyProgram_.Uniform("uHorizon");
    skyRotation_ = skyProgram_.Uniform("uRotation");
  } else {
    Log::Error("Renderer: drawing the sky as a flat colour, see above");
  }
  return true;
}

void Renderer::UploadInstances() {
  const auto instances = batches_->Instances();
  if (instances.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  // A fresh store each frame, so the driver need not wait for last frame's draws to finish.
  if (instances.size() > instanceCapacity_)
    instanceCapacity_ = std::max(instances.size(), instanceCapacity_ * 2);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(DrawInstance)),
               nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0,
                  static_cast<GLsizeiptr>(instances.size() * sizeof(DrawInstance)),
                  instances.data());
}

void Renderer::DrawBatchList(bool castersOnly) {
  constexpr auto kStride = static_cast<GLsizei>(sizeof(DrawInstance));
  const auto& shapes = castersOnly ? shadowMeshes_ : meshes_;
  for (const DrawBatch& batch : batches_->Batches()) {
    const auto shape = static_cast<size_t>(batch.shape);
    const GpuMesh* mesh =
        batch.mesh ? batch.mesh : (shape < shapes.size() ? &shapes[shape] : nullptr);
    const uint32_t count = castersOnly ? batch.casters : batch.count;
    if (!mesh || mesh->Empty() || count == 0) continue;
    mesh->Bind();
    // GLES 3.0 has no base instance, so each batch points the instance attributes at its run.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t base = static_cast<size_t>(batch.first) * sizeof(DrawInstance);
    const auto attribute = [&](GLuint slot, size_t offset) {
      glEnableVertexAttribArray(slot);
      glVertexAttribPointer(slot, 4, GL_FLOAT, GL_FALSE, kStride,
                            reinterpret_cast<const void*>(base + offset));
      glVertexAttribDivisor(slot, 1);
    };
    for (GLuint c = 0; c < 4; ++c)
      attribute(kModelSlot + c, offsetof(DrawInstance, model) + c * sizeof(glm::vec4));
    attribute(kColorSlot, offsetof(DrawInstance, color));
    for (GLuint c = 0; c < 3; ++c)
      attribute(kNormalSlot + c, offsetof(DrawInstance, normal) + c * sizeof(glm::vec4));
    // A mirrored item (one negative scale) turns its triangles the other way round.
    glFrontFace(batch.mirrored ? GL_CCW : GL_CW);
    mesh->DrawBoundInstances(static_cast<int>(count));
    ++drawCalls_;
  }
  glFrontFace(GL_CW);
  glBindVertexArray(0);
}

void Renderer::Render(const RenderView& view, std::span<const DrawItem> items) {
  drawCalls_ = 0;
  if (view.viewport.x <= 0 || view.viewport.y <= 0) return;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, view.viewport.x, view.viewport.y);
  glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, view.clearColor.a);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  if (!Ready()) return;
  batches_->Build(items);
  UploadInstances();

  // Other passes (UI, particles) change this state, so the world sets all of it each frame.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  glDisable(GL_STENCIL_TEST);

  const float lightLength = glm::length(view.lightDirection);
  glm::vec3 light = lightLength > 1e-6f && std::isfinite(lightLength)
                        ? view.lightDirection / lightLength
                        : glm::vec3(0, -1, 0);
  const glm::vec3 toLight = -light;
  const float fogRange = view.fogEnd - view.fogStart;
  const glm::vec2 fog(view.fogStart, fogRange > 1e-4f ? 1.0f / fogRange : 0.0f);

  program_.Use();
  glUniformMatrix4fv(uniforms_.view, 1, GL_FALSE, glm::value_ptr(view.view));
  glUniformMatrix4fv(uniforms_.projection, 1, GL_FALSE, glm::value_ptr(view.projection));
  glUniform3fv(uniforms_.toLight, 1, glm::value_ptr(toLight));
  glUniform1f(uniforms_.ambient, glm::clamp(view.ambient, 0.0f, 1.0f));
  glUniform3fv(uniforms_.fogColor, 1, glm::value_ptr(glm::vec3(view.clearColor)));
  glUniform2fv(uniforms_.fog, 1, glm::value_ptr(fog));
  DrawBatchList(false);

  if (view.shadows && shadowProgram_.Valid()) {
    // A sun low on the horizon would stretch shadows across the whole road.
    light.y = std::min(light.y, -0.35f * glm::length(glm::vec2(light.x, light.z)) - 1e-3f);
    light = glm::normalize(light);
    // Only the faces turned to the sun, which cover a convex caster's shadow once; where
    // shadows overlap the stencil lets the first one darken the ground and no other. On the
    // plane just above the road, so the road and its lines take them and taller things hide them.
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, 0, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ZERO, GL_SRC_COLOR);
    shadowProgram_.Use();
    glUniformMatrix4fv(shadowUniforms_.view, 1, GL_FALSE, glm::value_ptr(view.view));
    glUniformMatrix4fv(shadowUniforms_.projection, 1, GL_FALSE, glm::value_ptr(view.projection));
    glUniform3fv(shadowUniforms_.light, 1, glm::value_ptr(light));
    glUniform1f(shadowUniforms_.plane, view.shadowPlaneHeight);
    glUniform3fv(shadowUniforms_.shade, 1, glm::value_ptr(view.shadowShade));
    glUniform2fv(shadowUniforms_.fog, 1, glm::value_ptr(fog));
    DrawBatchList(true);
    glDisable(GL_BLEND);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
  }

  if (view.drawSky && skyProgram_.Valid()) {
    // Painted after the geometry at the far plane, so only the pixels nothing covered pay.
    const glm::mat4 turnOnly(glm::mat3(view.view));
    const glm::mat4 toWorld = glm::inverse(view.projection * turnOnly);
    glm::vec3 corners[3];
    const glm::vec2 ndc[3] = {{-1, -1}, {3, -1}, {-1, 3}};
    for (int i = 0; i < 3; ++i) {
      const glm::vec4 p = toWorld * glm::vec4(ndc[i], 1, 1);
      corners[i] = glm::vec3(p) / p.w;
    }
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    skyProgram_.Use();
    glUniform3fv(skyCorners_, 3, glm::value_ptr(corners[0]));
    glUniform3fv(skyZenith_, 1, glm::value_ptr(view.sky.zenith));
    glUniform3fv(skyHorizon_, 1, glm::value_ptr(view.sky.horizon));
    glUniform1f(skyRotation_, view.sky.rotation);
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls_;
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
  }
}

}  // namespace Engine
