/*
 * Loads two fonts into GL atlas textures and draws the world's text labels with them as one batch
 * of triangles. Init loads the fonts, uploads the atlases, builds the shader and records the
 * vertex layout; RenderWorldTexts returns 0 until that has worked. Each frame it lays out every
 * visible label into glyph quads, moves their corners to world space on the CPU and draws them in
 * one call. BindAtlases and FontFor both fall back to the regular font when there is no bold one.
 */
#include "engine/render/text_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/world.h"
#include "engine/render/glyph_shader.h"
#include "engine/ui/world_text.h"

#ifndef TRACER_FONT_PATH
#define TRACER_FONT_PATH "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace Engine {
namespace {

// Positions arrive in world space already, so one matrix serves every label in the batch.
constexpr const char* kLabelVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aBold;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out float vBold;
void main() {
  vUv = aUv;
  vColor = aColor;
  vBold = aBold;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// GlyphCoverage is not defined in this body; Init puts its source in front.
constexpr const char* kLabelFragmentMain = R"(
in vec2 vUv;
in vec4 vColor;
in float vBold;
layout(location = 0) out vec4 fragColor;
void main() {
  float coverage = GlyphCoverage(vUv, vBold);
  if (coverage <= 0.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

}  // namespace

std::string TextRenderer::DefaultFontPath() { return TRACER_FONT_PATH; }

std::string TextRenderer::DefaultBoldFontPath() {
  // Inserts "-Bold" before the extension: "DejaVuSans.ttf" gives "DejaVuSans-Bold.ttf". A path
  // without ".ttf" comes back unchanged, so both weights then name the same file.
  std::string path = DefaultFontPath();
  const size_t dot = path.rfind(".ttf");
  return dot == std::string::npos ? path : path.substr(0, dot) + "-Bold.ttf";
}

TextRenderer::~TextRenderer() { Release(); }

// Zeroing the names makes a second call harmless, which lets Init start with it. The capacity must
// drop to 0 too: a new buffer has no storage, and a stale capacity would make the next frame skip
// glBufferData.
void TextRenderer::Release() {
  if (regularTexture_) glDeleteTextures(1, &regularTexture_);
  if (boldTexture_) glDeleteTextures(1, &boldTexture_);
  if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
  if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
  regularTexture_ = boldTexture_ = vertexBuffer_ = vertexArray_ = 0;
  bufferCapacity_ = 0;
}

// Returns 0 for a font that did not load; BindAtlases tests for that 0 to pick the fallback.
unsigned int TextRenderer::UploadAtlas(const Font& font) {
  if (!font.Loaded()) return 0;
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Rows hold one byte per pixel without padding. Under GL's default alignment of 4, a width that
  // is not a multiple of 4 would be read skewed.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.AtlasSize().x, font.AtlasSize().y, 0, GL_RED,
               GL_UNSIGNED_BYTE, font.AtlasPixels().data());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // No mipmaps: averaging the distance field eats the narrow gaps of an 'm' at small sizes.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  return texture;
}

bool TextRenderer::Init(const std::string& regularPath, const std::string& boldPath) {
  Release();
  regular_.Load(regularPath);
  if (regular_.Loaded()) bold_.Load(boldPath, "bold texts use the regular font");
  regularTexture_ = UploadAtlas(regular_);
  boldTexture_ = UploadAtlas(bold_);
  // The driver keeps its own copy of each atlas.
  regular_.ReleaseAtlasPixels();
  bold_.ReleaseAtlasPixels();

  // GLSL needs a function declared before its use, so the coverage code goes ahead of main.
  const std::string fragment = std::string(GlyphShader::kCoverageFunction) + kLabelFragmentMain;
  if (program_.Build("world labels", kLabelVertexBody, fragment)) {
    viewProjection_ = program_.Uniform("uViewProjection");
    // glUniform1i writes to the program in use, hence Use first. The program keeps these values,
    // so they are set once; units 0 and 1 must match the BindAtlases call in RenderWorldTexts.
    program_.Use();
    glUniform1i(program_.Uniform("uRegular"), 0);
    glUniform1i(program_.Uniform("uBold"), 1);
    glUseProgram(0);
  }

  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  // The vertex array records each attribute's layout and the buffer bound when its pointer is set,
  // so the buffer is bound before them and drawing needs no attribute setup.
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, bold)));
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return Ready() && program_.Valid();
}

void TextRenderer::BindAtlases(int regularUnit, int boldUnit) const {
  glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + regularUnit));
  glBindTexture(GL_TEXTURE_2D, regularTexture_);
  glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + boldUnit));
  glBindTexture(GL_TEXTURE_2D, boldTexture_ ? boldTexture_ : regularTexture_);
  glActiveTexture(GL_TEXTURE0);
}

int TextRenderer::RenderWorldTexts(const World& world, const glm::mat4& view,
                                   const glm::mat4& proj) {
  if (!Ready() || !program_.Valid() || !vertexArray_) return 0;
  vertices_.clear();
  // The camera's right and up in the world, for labels that turn to face it.
  const glm::vec3 cameraRight(view[0][0], view[1][0], view[2][0]);
  const glm::vec3 cameraUp(view[0][1], view[1][1], view[2][1]);

  for (const auto& object : world.Objects()) {
    if (!object->ActiveInHierarchy() || object->IsDestroyed()) continue;
    for (const auto& c : object->Components()) {
      const auto* label = dynamic_cast<const WorldText*>(c.get());
      if (!label || !label->Enabled() || label->ShownText().empty()) continue;
      const Font& font = FontFor(label->bold);
      quads_.clear();
      font.Layout(label->ShownText(), label->fontSize, label->horizontalAlignment,
                  label->verticalAlignment, Rect{}, quads_);
      if (quads_.empty()) continue;

      const Transform& t = object->GetTransform();
      glm::mat4 toWorld = t.LocalToWorldMatrix();
      if (label->billboard) {
        // The matrix is rebuilt from the camera's axes with the object's scale and position,
        // dropping its rotation. The third column can be zero because glyph corners all have z =
        // 0.
        const glm::vec3 scale = t.LossyScale();
        toWorld = glm::mat4(glm::vec4(cameraRight * scale.x, 0), glm::vec4(cameraUp * scale.y, 0),
                            glm::vec4(0, 0, 0, 0), glm::vec4(t.Position(), 1));
      }
      const glm::vec4 color(label->color.r, label->color.g, label->color.b, label->color.a);
      const float bold = label->bold ? 1.0f : 0.0f;
      // Each quad becomes two triangles sharing the min-to-max diagonal, six vertices in all.
      // Transforming the corners here, and storing colour and weight per vertex, lets labels with
      // different transforms and fonts share one draw call.
      for (const GlyphQuad& q : quads_) {
        const auto at = [&](float x, float y, float u, float v) {
          vertices_.push_back(
              Vertex{glm::vec3(toWorld * glm::vec4(x, y, 0, 1)), {u, v}, color, bold});
        };
        at(q.min.x, q.min.y, q.uvMin.x, q.uvMin.y);
        at(q.max.x, q.min.y, q.uvMax.x, q.uvMin.y);
        at(q.max.x, q.max.y, q.uvMax.x, q.uvMax.y);
        at(q.min.x, q.min.y, q.uvMin.x, q.uvMin.y);
        at(q.max.x, q.max.y, q.uvMax.x, q.uvMax.y);
        at(q.min.x, q.max.y, q.uvMin.x, q.uvMax.y);
      }
    }
  }
  // Leaves before any GL state is touched when there is nothing to draw.
  if (vertices_.empty()) return 0;

  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // Doubling keeps reallocations rare as the text grows: with room for 600 vertices, 606 needed
  // makes it 1200, while 2000 needed makes it 2000. The storage is created empty and filled by
  // glBufferSubData, which cannot enlarge a buffer.
  if (vertices_.size() > bufferCapacity_) {
    bufferCapacity_ = std::max(vertices_.size(), bufferCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferCapacity_ * sizeof(Vertex)),
                 nullptr, GL_DYNAMIC_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                  vertices_.data());

  // Labels sit on the faces of blocks and walls: the offset wins the depth tie with the face,
  // and not writing depth keeps one label's transparent margin from hiding another.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1.0f, -1.0f);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  program_.Use();
  const glm::mat4 viewProjection = proj * view;
  glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  BindAtlases(0, 1);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));

  // Depth writing must come back on: while it is off, glClear leaves the depth buffer as it was,
  // and later geometry would record no depth.
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return 1;
}

}  // namespace Engine
