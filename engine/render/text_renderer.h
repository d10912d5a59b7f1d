#pragma once
// TextRenderer: the game's two fonts (regular and bold) as GL atlas textures, and the world-space
// labels (WorldText) drawn with them inside the 3D pass. The screen UI draws its texts with the
// same fonts and atlases (see UiRenderer).
//
// Without a usable font file the game still runs: the failure is logged once at Init
// ("Text: cannot open font ...") and texts are not drawn. A missing bold font falls back to the
// regular one.

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/shader_program.h"
#include "engine/text/font.h"
#include "engine/text/glyph_quad.h"

namespace Engine {

class World;

class TextRenderer {
 public:
  // The fonts the game ships with: the system's DejaVu Sans (not part of the repository).
  static std::string DefaultFontPath();
  static std::string DefaultBoldFontPath();

  TextRenderer() = default;
  // Releases GL objects; the GL context must still be current.
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Bakes and uploads the fonts and builds the label shader; needs a current GL context.
  // Returns whether texts can be drawn. Calling it again reloads.
  bool Init(const std::string& regularPath = DefaultFontPath(),
            const std::string& boldPath = DefaultBoldFontPath());
  bool Ready() const { return regular_.Loaded(); }

  // The font for a text; bold falls back to regular when the bold file did not load.
  const Font& FontFor(bool bold) const { return bold && bold_.Loaded() ? bold_ : regular_; }
  // Binds the regular atlas to texture unit `regularUnit` and the bold one (or the regular
  // again) to `boldUnit`.
  void BindAtlases(int regularUnit, int boldUnit) const;

  // Draws every active, enabled WorldText of the world into the current framebuffer with the
  // camera's matrices: depth-tested against what is already drawn, not writing depth, alpha
  // blended. Call after the opaque geometry. Allocates nothing once its buffers have grown.
  // Returns the draw calls made (0 or 1).
  int RenderWorldTexts(const World& world, const glm::mat4& view, const glm::mat4& proj);

 private:
  struct Vertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
    float bold;
  };
  unsigned int UploadAtlas(const Font& font);
  void Release();

  Font regular_;
  Font bold_;
  unsigned int regularTexture_ = 0, boldTexture_ = 0;
  ShaderProgram program_;
  int viewProjection_ = -1;
  unsigned int vertexArray_ = 0, vertexBuffer_ = 0;
  size_t bufferCapacity_ = 0;  // vertices the GL buffer holds
  std::vector<Vertex> vertices_;
  std::vector<GlyphQuad> quads_;
};

}  // namespace Engine
