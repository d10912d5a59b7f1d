/*
 * Turns the laid-out UI nodes into one triangle list and draws it with a single shader.
 * RenderScreenUi rebuilds the layout, walks its nodes in order and lets AppendImage, AppendRadial
 * and AppendText push into the shared vertices_, which is then uploaded and drawn. Every vertex
 * carries its own shape and kind, so rects, radial fills and glyphs can share that call, and later
 * vertices paint over earlier ones. Init must have succeeded first, since RenderScreenUi returns 0
 * without a valid program.
 */
#include "engine/render/ui_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/core/log.h"
#include "engine/render/glyph_shader.h"
#include "engine/render/text_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace Engine {
namespace {

// Maps pixels counted from the lower left to clip space: with a viewport 800 wide, x = 600 becomes
// 600 / 800 * 2 - 1 = 0.5. The four locations must match the attribute calls in Init.
constexpr const char* kScreenUiVertexBody = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
void main() {
  vUv = aUv;
  vColor = aColor;
  vShape = aShape;
  gl_Position = vec4(aPosition / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Shapes are cut by the distance to a rounded rect around the element's centre, so a fill that
// only covers part of a rounded bar keeps the bar's rounded ends.
constexpr const char* kScreenUiFragmentMain = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vShape;
layout(location = 0) out vec4 fragColor;
float RoundedRectDistance(vec2 p, vec2 halfSize, float radius) {
  vec2 q = abs(p) - halfSize + radius;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
void main() {
  float glyph = GlyphCoverage(vUv, step(1.5, vShape.w));
  float box = clamp(0.5 - RoundedRectDistance(vUv, vShape.xy, vShape.z), 0.0, 1.0);
  float coverage = vShape.w < 0.5 ? box : glyph;
  fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

constexpr float kTwoPi = 2.0f * kPi;

glm::vec4 ToVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// Where a ray from the rect's centre at `angle` (radians, counter-clockwise from +X) leaves it.
glm::vec2 EdgePoint(glm::vec2 half, float angle) {
  const glm::vec2 dir(std::cos(angle), std::sin(angle));
  // A ray parallel to a side never meets it, so that distance becomes huge and the minimum picks
  // the other one. For half = (50, 10) and angle 0, tx is 50 and ty is 1e30, which gives the point
  // (50, 0).
  const float tx = std::fabs(dir.x) > 1e-6f ? half.x / std::fabs(dir.x) : 1e30f;
  const float ty = std::fabs(dir.y) > 1e-6f ? half.y / std::fabs(dir.y) : 1e30f;
  return dir * std::min(tx, ty);
}

}  // namespace

UiRenderer::~UiRenderer() {
  // A zero handle means Init did not create the object, so no delete is issued for it.
  if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
  if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
}

bool UiRenderer::Init() {
  // GLSL needs a function declared ahead of its use, so the coverage function goes before the main
  // that calls it.
  const std::string fragment = std::string(GlyphShader::kCoverageFunction) + kScreenUiFragmentMain;
  if (!program_.Build("screen ui", kScreenUiVertexBody, fragment)) {
    Log::Error("UI: the screen UI shader is not usable, see above, drawing no screen UI");
    return false;
  }
  viewportUniform_ = program_.Uniform("uViewport");
  // glUniform1i acts on the program in use. The sampler units are kept by the program, so setting
  // them once here is enough; 0 and 1 must match the BindAtlases call in RenderScreenUi.
  program_.Use();
  glUniform1i(program_.Uniform("uRegular"), 0);
  glUniform1i(program_.Uniform("uBold"), 1);
  glUseProgram(0);

  // The checks let a repeated Init reuse the objects instead of leaking the earlier ones.
  if (!vertexArray_) glGenVertexArrays(1, &vertexArray_);
  if (!vertexBuffer_) glGenBuffers(1, &vertexBuffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // glVertexAttribPointer records the buffer bound at that moment in the bound vertex array, so
  // both binds must come first. The buffer keeps its name when RenderScreenUi enlarges it, so
  // these attributes stay valid.
  const auto attribute = [](GLuint index, GLint size, size_t offset) {
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
  };
  attribute(0, 2, offsetof(Vertex, position));
  attribute(1, 2, offsetof(Vertex, uv));
  attribute(2, 4, offsetof(Vertex, color));
  attribute(3, 4, offsetof(Vertex, shape));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return true;
}

void UiRenderer::AppendImage(const UiNode& node, const Image& image, const glm::vec4& color) {
  const Rect full = node.frame.rect;
  // Written as negated comparisons so that a NaN size is rejected too.
  if (!(full.width > 0) || !(full.height > 0) || color.a <= 0) return;
  const glm::vec2 half = full.Size() * 0.5f;
  // Scales the radius to pixels and limits it to half the shorter side: radius 20 at scale 2 on a
  // 100 by 30 rect gives 40, cut to 15. A radius that is not finite gives square corners.
  const float radius =
      std::isfinite(image.cornerRadius)
          ? Clamp(image.cornerRadius * node.frame.unitScale.y, 0.0f, std::min(half.x, half.y))
          : 0.0f;
  const glm::vec4 shape(half, radius, 0.0f);
  if (image.type == ImageType::Filled && image.fillMethod == FillMethod::Radial360) {
    AppendRadial(full, image, color, shape);
    return;
  }
  const Rect r = image.FilledRect(full);
  if (!(r.width > 0) || !(r.height > 0)) return;
  // Offsets are taken from the centre of the full rect, not of the filled part. A 100 pixel bar
  // filled from the left to half gets offsets from -50 to 0, so its left end is rounded and the
  // cut edge stays straight.
  const glm::vec2 centre = full.Center();
  const glm::vec2 a = r.Min(), b = r.Max();
  Push(a, a - centre, color, shape);
  Push({b.x, a.y}, glm::vec2(b.x, a.y) - centre, color, shape);
  Push(b, b - centre, color, shape);
  Push(a, a - centre, color, shape);
  Push(b, b - centre, color, shape);
  Push({a.x, b.y}, glm::vec2(a.x, b.y) - centre, color, shape);
}

void UiRenderer::AppendRadial(const Rect& rect, const Image& image, const glm::vec4& color,
                              const glm::vec4& shape) {
  const float sweep = image.FillAmount() * kTwoPi;
  if (sweep <= 0) return;
  const glm::vec2 centre = rect.Center();
  const glm::vec2 half = rect.Size() * 0.5f;
  // Origins bottom, right, top, left, as angles counter-clockwise from +X.
  const float origins[] = {-0.5f * kPi, 0.0f, 0.5f * kPi, kPi};
  // FillOrigin() indexes the table directly, so it must be 0 to 3 in the order listed above.
  const float start = origins[image.FillOrigin()];
  const float turn = image.fillClockwise ? -1.0f : 1.0f;

  // Between two corners the rect's edge is straight, so one triangle per stretch between
  // breakpoints (the ends of the sweep and every corner inside it) covers the sector exactly.
  float breaks[6];
  int count = 0;
  breaks[count++] = 0.0f;
  const float corners[] = {std::atan2(half.y, half.x), std::atan2(half.y, -half.x),
                           std::atan2(-half.y, -half.x), std::atan2(-half.y, half.x)};
  for (float corner : corners) {
    // Distance from the start to the corner along the sweep, wrapped into one turn. For a square
    // filled clockwise from the top to one half, the right-hand corners lie at pi/4 and 3pi/4 and
    // are kept; the left-hand ones lie beyond the sweep of pi. The breaks 0, pi/4, 3pi/4, pi then
    // make three triangles.
    float along = std::fmod((corner - start) * turn, kTwoPi);
    if (along < 0) along += kTwoPi;
    // Strict comparisons leave out a corner that coincides with either end, which would only add
    // an empty triangle.
    if (along > 0 && along < sweep) breaks[count++] = along;
  }
  breaks[count++] = sweep;
  // At most six entries; a plain insertion sort (std::sort here trips a false array-bounds
  // warning in GCC 12 at -O3).
  for (int i = 1; i < count; ++i)
    for (int j = i; j > 0 && breaks[j] < breaks[j - 1]; --j) std::swap(breaks[j], breaks[j - 1]);
  // The winding of these triangles follows the fill direction, so RenderScreenUi has to draw with
  // face culling off.
  for (int i = 0; i + 1 < count; ++i) {
    const glm::vec2 p0 = EdgePoint(half, start + turn * breaks[i]);
    const glm::vec2 p1 = EdgePoint(half, start + turn * breaks[i + 1]);
    Push(centre, {0, 0}, color, shape);
    Push(centre + p0, p0, color, shape);
    Push(centre + p1, p1, color, shape);
  }
}

void UiRenderer::AppendText(const UiNode& node, const glm::vec4& tint) {
  const Text& text = *node.text;
  if (text.text.empty() || !text_.Ready()) return;
  const float size = text.fontSize * node.frame.unitScale.y;
  if (!(size > 0) || !std::isfinite(size)) return;
  const glm::vec4 color = ToVec4(text.color) * tint;
  if (color.a <= 0) return;
  const Font& font = text_.FontFor(text.bold);
  // Layout appends to its output, so glyphs of the previous text must be dropped first.
  quads_.clear();
  font.Layout(text.text, size, text.horizontalAlignment, text.verticalAlignment, node.frame.rect,
              quads_);
  // Without a bold font the bold unit holds the regular atlas, so kind 2 still reads a font.
  const glm::vec4 shape(0, 0, 0, text.bold ? 2.0f : 1.0f);
  for (const GlyphQuad& q : quads_) {
    Push(q.min, q.uvMin, color, shape);
    Push({q.max.x, q.min.y}, {q.uvMax.x, q.uvMin.y}, color, shape);
    Push(q.max, q.uvMax, color, shape);
    Push(q.min, q.uvMin, color, shape);
    Push(q.max, q.uvMax, color, shape);
    Push({q.min.x, q.max.y}, {q.uvMin.x, q.uvMax.y}, color, shape);
  }
}

int UiRenderer::RenderScreenUi(const World& world, glm::ivec2 viewport) {
  if (viewport.x <= 0 || viewport.y <= 0 || !program_.Valid()) return 0;
  UiScreen screen = UiSystem::ScreenOf(world);
  if (screen.size != glm::vec2(viewport)) screen = UiScreen::Full(glm::vec2(viewport));
  layout_.Build(world, screen);

  vertices_.clear();
  for (const UiNode& node : layout_.Nodes()) {
    glm::vec4 tint(1, 1, 1, node.alpha);
    // The button's tint goes into the node's shared tint, so it colours both the image and the
    // text of that node.
    if (node.button) tint *= ToVec4(node.button->Tint(node.interactable));
    // The image goes in before the text; without a depth test this order is what puts a label on
    // top of its background.
    if (node.image) AppendImage(node, *node.image, ToVec4(node.image->color) * tint);
    if (node.text) AppendText(node, tint);
  }
  // Returns before any GL state is touched.
  if (vertices_.empty()) return 0;

  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // The capacity counts vertices, not bytes. At least doubling it keeps reallocations rare: from
  // 600, a need of 700 gives 1200, while a need of 2000 gives 2000.
  if (vertices_.size() > bufferCapacity_) {
    bufferCapacity_ = std::max(vertices_.size(), bufferCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferCapacity_ * sizeof(Vertex)),
                 nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                  vertices_.data());

  glViewport(0, 0, viewport.x, viewport.y);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // The shader writes colour not multiplied by alpha, so the source factor has to apply it here.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  program_.Use();
  glUniform2f(viewportUniform_, static_cast<float>(viewport.x), static_cast<float>(viewport.y));
  text_.BindAtlases(0, 1);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));

  // The depth mask also governs glClear, so leaving it off would stop a later depth clear from
  // working. Depth test and face culling remain disabled on return.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return 1;
}

}  // namespace Engine
