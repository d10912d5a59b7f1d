/*
 * Draws the world's effects as one list of triangles. Init builds the shader program and records
 * the vertex layout in a vertex array; each Render has batch_ rebuild the vertices on the CPU,
 * copies them into a GL buffer that grows on demand, and draws them all at once. The look value in
 * each vertex picks the fragment shader's branch, so glows, chips and ribbons can share that draw.
 * The GL context must still be current at destruction if Init made the buffers.
 */
#include "engine/fx/gl/fx_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

namespace Engine {
namespace {

// The attribute locations here must match the indices Init passes to glVertexAttribPointer.
constexpr const char* kEffectsVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aLook;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
out float vLook;
void main() {
  vCorner = aCorner;
  vColor = aColor;
  vLook = aLook;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Glow: a round dot, solid in the middle and soft at the rim, with a white-hot core so small
// sparks read as light. Chip: a flat square. Ribbon: solid along its spine, soft at both edges.
constexpr const char* kEffectsFragmentBody = R"(
in vec2 vCorner;
in vec4 vColor;
in float vLook;
layout(location = 0) out vec4 fragColor;
void main() {
  vec3 rgb = vColor.rgb;
  float alpha = vColor.a;
  if (vLook < 0.5) {
    float d = length(vCorner);
    if (d > 1.0) discard;
    alpha *= 1.0 - smoothstep(0.45, 1.0, d);
    rgb = mix(rgb, vec3(1.0), 0.45 * (1.0 - smoothstep(0.0, 0.4, d)));
  } else if (vLook > 1.5) {
    alpha *= 1.0 - smoothstep(0.55, 1.0, abs(vCorner.x));
  }
  if (alpha <= 0.004) discard;
  fragColor = vec4(rgb, alpha);
}
)";

}  // namespace

FxRenderer::~FxRenderer() { Release(); }

// Zeroing the names lets this run twice without deleting anything again. The capacity must drop to
// 0 with the buffer, or the next Render would write into a new buffer that has no storage.
void FxRenderer::Release() {
  if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
  if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
  vertexBuffer_ = vertexArray_ = 0;
  bufferCapacity_ = 0;
}

bool FxRenderer::Init() {
  Release();
  if (!program_.Build("effects", kEffectsVertexBody, kEffectsFragmentBody)) return false;
  viewProjection_ = program_.Uniform("uViewProjection");

  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // Each attribute pointer captures the buffer bound at the time of the call, so vertexBuffer_ has
  // to be bound before these lines. One stride serves all four because the fields are interleaved
  // in FxVertex.
  const auto stride = static_cast<GLsizei>(sizeof(FxVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(FxVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(FxVertex, corner)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(FxVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(FxVertex, look)));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return true;
}

void FxRenderer::Render(const World& world, const Matrix4& view, const Matrix4& projection) {
  if (!program_.Valid() || !vertexArray_) return;
  batch_.Build(world, view);
  const auto vertices = batch_.Vertices();
  if (vertices.empty()) return;

  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // Doubling keeps reallocations rare: with room for 1000, a frame of 1200 vertices makes room for
  // 2000, while one of 5000 gets exactly 5000.
  if (vertices.size() > bufferCapacity_) {
    bufferCapacity_ = std::max(vertices.size(), bufferCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferCapacity_ * sizeof(FxVertex)),
                 nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(FxVertex)),
                  vertices.data());

  // Effects are see-through and overlap each other: they are hidden by the scene in front of
  // them but write no depth, so one spark's soft rim never cuts a hole in the next.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  // With culling off, the winding of the batch's triangles does not matter.
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  program_.Use();
  const Matrix4 viewProjection = projection * view;
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));

  // Depth writes must come back on, since a later glClear of the depth buffer obeys this mask too.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace Engine
