#pragma once
// UiRenderer: draws the world's screen UI over the finished 3D frame. Canvases go by sortOrder,
// each tree parent first (see UiLayout); images are colour quads, rounded by their corner radius
// and cut to their fill; texts use the TextRenderer's fonts. CanvasGroup alpha and button tints
// multiply in. Everything is alpha blended with no depth test, in one draw call built from
// buffers kept between frames, so a steady frame allocates nothing.

#include <glm/glm.hpp>
#include <vector>

#include "engine/render/shader_program.h"
#include "engine/text/glyph_quad.h"
#include "engine/ui/ui_layout.h"

namespace Engine {

class World;
class TextRenderer;
class Image;
struct UiNode;

class UiRenderer {
 public:
  // Texts are drawn with `text`'s fonts; it must outlive this renderer.
  explicit UiRenderer(const TextRenderer& text) : text_(text) {}
  // Releases GL objects; the GL context must still be current.
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Builds the shader and buffers; needs a current GL context. Returns false, after logging,
  // when the shader fails; RenderScreenUi then draws nothing.
  bool Init();

  // Draws every active canvas of the world into a framebuffer of `viewport` pixels. The layout
  // uses the world's UiSystem screen (size and safe area) when it matches the viewport, else the
  // viewport with no unsafe edges. Returns the draw calls made (0 or 1).
  int RenderScreenUi(const World& world, glm::ivec2 viewport);

 private:
  struct Vertex {
    glm::vec2 position;  // pixels from the lower left
    glm::vec2 uv;        // atlas coordinates for glyphs; offset from the rect centre for shapes
    glm::vec4 color;
    glm::vec4 shape;  // half width, half height, corner radius, kind (0 shape, 1 text, 2 bold)
  };
  void AppendImage(const UiNode& node, const Image& image, const glm::vec4& color);
  void AppendRadial(const Rect& rect, const Image& image, const glm::vec4& color,
                    const glm::vec4& shape);
  void AppendText(const UiNode& node, const glm::vec4& tint);
  void Push(glm::vec2 position, glm::vec2 uv, const glm::vec4& color, const glm::vec4& shape) {
    vertices_.push_back(Vertex{position, uv, color, shape});
  }

  const TextRenderer& text_;
  ShaderProgram program_;
  int viewportUniform_ = -1;
  unsigned int vertexArray_ = 0, vertexBuffer_ = 0;
  size_t bufferCapacity_ = 0;
  UiLayout layout_;
  std::vector<Vertex> vertices_;
  std::vector<GlyphQuad> quads_;
};

}  // namespace Engine
