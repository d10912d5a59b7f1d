#pragma once
// Font: a TrueType font baked once into a single-channel signed-distance atlas, for the screen
// UI and the world labels. The atlas holds printable ASCII and the few other characters the
// game writes (× ° • …); anything else is drawn as '?'. Texts are UTF-8.
//
// Each atlas texel holds the distance to the glyph's outline: 0.5 (128) on the edge, more
// inside, falling to 0 at kSdfPadding base pixels outside. So one bake at kBasePixelSize draws
// crisp text at any size with linear filtering, and the shader finds the edge at 0.5.
//
// Sizes: a text's size is the height from the font's lowest descender to its highest ascender,
// the distance between lines when the font has no extra line gap.
//
// Baking takes tens of milliseconds per font, most of the game's start-up, so a baked font can
// be kept in a cache folder (SetCacheDirectory) and read back on the next start. A cache file
// is used only when it matches the font file (path, size, modification time) and this bake's
// settings, and its checksum holds; anything else is baked anew and the file rewritten.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/text/glyph_quad.h"
#include "engine/ui/rect.h"
#include "engine/ui/text_alignment.h"

namespace Engine {

class Font {
 public:
  static constexpr float kBasePixelSize = 48;
  static constexpr int kSdfPadding = 8;

  Font();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Reads and bakes a .ttf file, replacing what was loaded. On failure logs
  // "Text: cannot open font <path>, <why>, <consequence>" with the given consequence and
  // returns false, leaving the font empty: measuring gives zero and layout gives no quads.
  bool Load(const std::string& path, std::string_view consequence = "texts are not drawn");
  bool Loaded() const { return !glyphs_.empty(); }
  // Whether the last Load read the bake from the cache instead of baking.
  bool LoadedFromCache() const { return fromCache_; }

  // Where every Font keeps its baked atlas between runs; empty (the default) bakes each time.
  // The folder is made when first written to. A cache that cannot be read or written only
  // costs the bake.
  static void SetCacheDirectory(std::filesystem::path directory);
  // $XDG_CACHE_HOME/tracer-run/fonts when $XDG_CACHE_HOME is an absolute path, else
  // $HOME/.cache/tracer-run/fonts; empty when neither is set.
  static std::filesystem::path DefaultCacheDirectory();
  const std::string& Path() const { return path_; }

  // The atlas, AtlasSize().x * AtlasSize().y bytes, top row first. Empty when not loaded or
  // once released.
  const std::vector<uint8_t>& AtlasPixels() const { return atlas_; }
  // Lets the atlas go once it is uploaded: the texture draws the text and layout needs only the
  // glyph table, so a font drawn on the GPU need not keep its pixels too. AtlasSize() stays.
  void ReleaseAtlasPixels() { std::vector<uint8_t>().swap(atlas_); }
  glm::ivec2 AtlasSize() const { return atlasSize_; }

  // Metrics at a text size (see the file comment); descent is negative.
  float Ascent(float size) const { return ascent_ * size; }
  float Descent(float size) const { return descent_ * size; }
  float LineHeight(float size) const { return lineHeight_ * size; }

  // Width of the widest line and height of all lines of `text` at `size`.
  Vector2 Measure(std::string_view text, float size) const;

  // Lays `text` out at `size` inside `box` (y up) with the given alignment, one quad per
  // visible character, appended to `out`. Lines are not wrapped and may overflow the box; a box
  // of no size aligns the text around its position. Allocates nothing once `out` has room.
  void Layout(std::string_view text, float size, HorizontalAlignment horizontal,
              VerticalAlignment vertical, const Rect& box, std::vector<GlyphQuad>& out) const;

 private:
  struct Glyph {
    uint32_t codepoint = 0;
    int index = 0;      // the font's own glyph number
    float advance = 0;  // per unit of size
    // Bitmap placement relative to the pen on the baseline, per unit of size, y up.
    float left = 0, top = 0, width = 0, height = 0;
    Vector2 uvMin{0, 0}, uvMax{0, 0};
  };
  // Slot of a character in glyphs_, or of '?' when the font lacks it.
  int SlotOf(uint32_t codepoint) const;
  float Kerning(int leftSlot, int rightSlot) const;
  float LineWidth(std::string_view line, float size) const;
  bool Bake(const std::vector<uint8_t>& file);
  void Clear();
  // The cache file's bytes for this bake under `key` (the font file's identity), and back.
  std::vector<uint8_t> CacheBytes(std::string_view key) const;
  bool ReadCacheBytes(const std::vector<uint8_t>& bytes, std::string_view key);

  std::string path_;
  std::vector<Glyph> glyphs_;
  std::vector<float> kerning_;  // glyphs_.size() squared, per unit of size
  int asciiSlots_[128];
  int fallbackSlot_ = 0;
  std::vector<uint8_t> atlas_;
  glm::ivec2 atlasSize_{0, 0};
  float ascent_ = 0, descent_ = 0, lineHeight_ = 0;
  bool fromCache_ = false;
};

}  // namespace Engine
