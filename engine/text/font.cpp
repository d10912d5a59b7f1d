/*
 * Turns a TrueType font into a signed distance field atlas with metrics and kerning, and lays text
 * out as quads that refer to it. Load first tries a cache file, which ReadCacheBytes accepts only
 * if it is intact and matches; otherwise Bake fills the same members and CacheBytes stores them
 * for next time. From then on glyphs are addressed by slot, their index in glyphs_, which is also
 * their row and column in kerning_. Metrics are in units of text size, so Measure and Layout just
 * multiply them by the requested size.
 */
#include "engine/text/font.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fmt/format.h>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/core/log.h"

namespace Engine {
namespace {

// Its slot becomes fallbackSlot_, which stands in for characters the font or the atlas lacks.
constexpr uint32_t kReplacement = '?';
// Beyond ASCII: the multiplication sign of "×2" walls, degrees, bullets and the ellipsis.
constexpr uint32_t kExtraCharacters[] = {0x00D7, 0x00B0, 0x2022, 0x2026};
// The width is fixed and the height grows with the glyphs; ReadCacheBytes refuses an atlas of
// another width.
constexpr int kAtlasWidth = 1024;
constexpr int kGlyphGap = 1;  // texels between glyphs so linear filtering never bleeds across
// Field value on the glyph's outline; larger values lie inside, smaller ones outside.
constexpr unsigned char kOnEdge = 128;

// Decodes one UTF-8 character at text[i] and moves i past it. A broken sequence yields U+FFFD
// and skips one byte, so bad text shows as '?' instead of stopping the line.
uint32_t NextCodepoint(std::string_view text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  int extra = 0;
  uint32_t cp = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    // A stray continuation byte or an invalid lead byte.
    ++i;
    return 0xFFFD;
  }
  // i + extra is the index of the sequence's last byte, so reaching size() means the text ends in
  // the middle of a character.
  if (i + static_cast<size_t>(extra) >= text.size()) {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k <= extra; ++k) {
    const unsigned char c = byte(i + static_cast<size_t>(k));
    // Skips the lead byte alone, so the byte that broke the sequence is decoded afresh as a
    // possible start of the next character.
    if ((c & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    // Each continuation byte adds six bits. For the multiplication sign, bytes C3 97, the lead
    // leaves 3 and the next byte gives (3 << 6) | 0x17 = 0xD7.
    cp = (cp << 6) | (c & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

// Rounds up and leaves exact powers alone: 300 gives 512, 512 stays 512, 0 gives 1. The value must
// not exceed 2^31, above which p would wrap to 0 and the loop would not end.
uint32_t NextPowerOfTwo(uint32_t v) {
  uint32_t p = 1;
  while (p < v) p <<= 1;
  return p;
}

// The baked-font cache. A file is: the magic and layout version, the bake settings, the key
// naming the font file, the metrics, the glyphs, the kerning table, the atlas, and a checksum of
// all of it. Bump kCacheVersion whenever the bake or this layout changes.
constexpr char kCacheMagic[8] = {'T', 'R', 'A', 'T', 'L', 'A', 'S', '\n'};
constexpr uint32_t kCacheVersion = 1;
// These limits bound what a cache file can make the reader allocate: 1024 glyphs mean a kerning
// table of 1024 * 1024 floats, 4 MiB, and the tallest atlas takes 1024 * 8192 bytes, 8 MiB. A file
// above 64 MiB is not read at all.
constexpr uint32_t kMostCachedGlyphs = 1024;
constexpr uint32_t kTallestAtlas = 8192;
constexpr std::uintmax_t kLargestCacheFile = 64u << 20;

// Starts as an empty path, which Load takes to mean that nothing is cached.
std::filesystem::path& CacheDirectory() {
  static std::filesystem::path* directory = new std::filesystem::path();  // outlives statics
  return *directory;
}

// What a bake depends on besides the font file; a cache made with other settings is stale.
std::vector<uint32_t> BakeSettings() {
  // ReadCacheBytes compares these one by one in this order, after comparing their number, so
  // adding a single extra character is enough to make older caches stale.
  std::vector<uint32_t> settings{static_cast<uint32_t>(Font::kBasePixelSize),
                                 static_cast<uint32_t>(Font::kSdfPadding),
                                 static_cast<uint32_t>(kAtlasWidth),
                                 static_cast<uint32_t>(kGlyphGap),
                                 kOnEdge,
                                 kReplacement};
  for (uint32_t c : kExtraCharacters) settings.push_back(c);
  return settings;
}

// FNV-1a over 8-byte words, then the tail: damage anywhere in the file changes it.
uint64_t Checksum(const uint8_t* data, size_t size) {
  // Words are read in the machine's byte order through memcpy, which also allows unaligned data. A
  // block of 20 bytes is hashed as two words and then four single bytes. Load uses the same
  // function to name cache files.
  uint64_t h = 1469598103934665603ull;
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    std::memcpy(&word, data + i, 8);
    h = (h ^ word) * 1099511628211ull;
  }
  for (; i < size; ++i) h = (h ^ data[i]) * 1099511628211ull;
  return h;
}

class ByteWriter {
 public:
  // Copies the raw bytes of the value, so T must be a plain value such as a number, not a type
  // that owns memory.
  template <class T>
  void Put(const T& value) {
    PutBytes(&value, sizeof(T));
  }
  void PutBytes(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), p, p + size);
  }
  std::vector<uint8_t> bytes;
};

// Reads fixed-size values; once a read runs past the end every later one fails too.
class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  template <class T>
  T Get() {
    // A failed read returns zero, so a caller may do several reads in a row and check Ok() once
    // afterwards.
    T value{};
    GetBytes(&value, sizeof(T));
    return value;
  }
  bool GetBytes(void* out, size_t size) {
    // at_ never passes size_, so the subtraction cannot wrap, whereas at_ + size could for a huge
    // size.
    if (!ok_ || size_ - at_ < size) return ok_ = false;
    std::memcpy(out, data_ + at_, size);
    at_ += size;
    return true;
  }
  size_t Left() const { return ok_ ? size_ - at_ : 0; }
  bool Ok() const { return ok_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
  bool ok_ = true;
};

bool ReadWholeFile(const std::filesystem::path& path, std::vector<uint8_t>& out) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  // Checked before the buffer is sized, so an oversized file costs no memory.
  if (ec || size > kLargestCacheFile) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.resize(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size));
  // Fewer bytes than announced counts as a failure. An empty file passes here and is turned down
  // by the length check in ReadCacheBytes.
  return static_cast<std::uintmax_t>(in.gcount()) == size;
}

// Written beside the final name and moved over it, so that a reader never sees half a file.
bool WriteFileAtomically(const std::filesystem::path& path, const std::vector<uint8_t>& bytes,
                         std::string& why) {
  std::error_code ec;
  // The result is not looked at here, because a missing directory shows up as a failed open just
  // below.
  std::filesystem::create_directories(path.parent_path(), ec);
  std::filesystem::path temporary = path;
  // The process id keeps two running processes from writing into the same temporary file.
  temporary += fmt::format(".{}.tmp", getpid());
  {
    // The inner scope closes the stream, which flushes its buffer, before the file is renamed.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (out)
      out.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      why = std::strerror(errno);
      std::filesystem::remove(temporary, ec);
      return false;
    }
  }
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    why = ec.message();
    std::filesystem::remove(temporary, ec);
    return false;
  }
  return true;
}

}  // namespace

// Affects later Load calls; fonts already loaded stay as they are.
void Font::SetCacheDirectory(std::filesystem::path directory) {
  CacheDirectory() = std::move(directory);
}

// A relative XDG_CACHE_HOME is ignored in favour of HOME. With neither usable the result is empty,
// and handing that to SetCacheDirectory leaves caching off.
std::filesystem::path Font::DefaultCacheDirectory() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / "tracer-run" / "fonts";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".cache" / "tracer-run" / "fonts";
  return {};
}

Font::Font() { std::fill(std::begin(asciiSlots_), std::end(asciiSlots_), 0); }
Font::~Font() = default;

// path_ is not reset, so the Clear calls further down in Load keep the name of the font being
// loaded.
void Font::Clear() {
  glyphs_.clear();
  kerning_.clear();
  atlas_.clear();
  atlasSize_ = {0, 0};
  std::fill(std::begin(asciiSlots_), std::end(asciiSlots_), 0);
  fallbackSlot_ = 0;
  ascent_ = descent_ = lineHeight_ = 0;
  fromCache_ = false;
}

// The consequence is text added to the error messages, telling the reader of the log what the
// failure leads to. On failure the font is left empty.
bool Font::Load(const std::string& path, std::string_view consequence) {
  Clear();
  path_ = path;

  // One cache file per font path, so that a font replaced or touched since is baked anew over
  // it; the key inside names this very file.
  std::string key;
  // Stays empty when caching is off or the font's size, time or absolute path cannot be read; the
  // baked result is then not written either.
  std::filesystem::path cacheFile;
  if (const std::filesystem::path& directory = CacheDirectory(); !directory.empty()) {
    std::error_code sizeError, timeError, pathError;
    const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
    const auto modified = std::filesystem::last_write_time(path, timeError);
    const std::filesystem::path absolute = std::filesystem::absolute(path, pathError);
    if (!sizeError && !timeError && !pathError) {
      const std::string name = absolute.string();
      // Size and modification time are part of the key but not of the file name, so a changed font
      // finds its old cache file, fails the key comparison and overwrites it.
      key = fmt::format("{}\n{}\n{}", name, size, modified.time_since_epoch().count());
      cacheFile = directory /
                  fmt::format("{:016x}.atlas",
                              Checksum(reinterpret_cast<const uint8_t*>(name.data()), name.size()));
      std::vector<uint8_t> bytes;
      if (ReadWholeFile(cacheFile, bytes) && ReadCacheBytes(bytes, key)) {
        fromCache_ = true;
        return true;
      }
      Clear();  // a stale or damaged cache leaves nothing behind
    }
  }

  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Errorf("Text: cannot open font {}, {}, {}", path, std::strerror(errno), consequence);
    return false;
  }
  const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  if (file.empty()) {
    Log::Errorf("Text: cannot open font {}, the file is empty, {}", path, consequence);
    return false;
  }
  // Bake may already have set metrics by the time it fails, hence the Clear.
  if (!Bake(file)) {
    Clear();
    Log::Errorf("Text: cannot open font {}, it is not a TrueType font stb_truetype can read, {}",
                path, consequence);
    return false;
  }
  // A cache that cannot be written is only logged; the font is ready to use, so Load still
  // succeeds.
  if (!cacheFile.empty()) {
    std::string why;
    if (!WriteFileAtomically(cacheFile, CacheBytes(key), why))
      Log::Infof("Text: cannot keep the baked font {} in {}, {}, it is baked again next time", path,
                 cacheFile.string(), why);
  }
  return true;
}

// The order and width of these fields must match the reads in ReadCacheBytes exactly.
std::vector<uint8_t> Font::CacheBytes(std::string_view key) const {
  ByteWriter w;
  w.PutBytes(kCacheMagic, sizeof(kCacheMagic));
  w.Put(kCacheVersion);
  const std::vector<uint32_t> settings = BakeSettings();
  w.Put(static_cast<uint32_t>(settings.size()));
  w.PutBytes(settings.data(), settings.size() * sizeof(uint32_t));
  w.Put(static_cast<uint32_t>(key.size()));
  w.PutBytes(key.data(), key.size());
  w.Put(ascent_);
  w.Put(descent_);
  w.Put(lineHeight_);
  w.Put(static_cast<uint32_t>(glyphs_.size()));
  for (const Glyph& g : glyphs_) {
    w.Put(g.codepoint);
    w.Put(static_cast<int32_t>(g.index));
    for (float f :
         {g.advance, g.left, g.top, g.width, g.height, g.uvMin.x, g.uvMin.y, g.uvMax.x, g.uvMax.y})
      w.Put(f);
  }
  // No length is stored for the kerning table, since it follows from the glyph count n as n * n
  // floats.
  w.PutBytes(kerning_.data(), kerning_.size() * sizeof(float));
  w.Put(static_cast<int32_t>(atlasSize_.x));
  w.Put(static_cast<int32_t>(atlasSize_.y));
  w.PutBytes(atlas_.data(), atlas_.size());
  // The argument is evaluated before Put appends it, so the checksum covers everything ahead of it
  // but not itself.
  w.Put(Checksum(w.bytes.data(), w.bytes.size()));
  // Returning a member of a local object would copy it without the explicit move.
  return std::move(w.bytes);
}

// Parses into local variables and assigns the members only after the last check, so a refused file
// leaves the font unchanged.
bool Font::ReadCacheBytes(const std::vector<uint8_t>& bytes, std::string_view key) {
  if (bytes.size() < sizeof(uint64_t)) return false;
  // The last eight bytes are the checksum; the reader below sees only what comes before them.
  const size_t body = bytes.size() - sizeof(uint64_t);
  uint64_t stored;
  std::memcpy(&stored, bytes.data() + body, sizeof(stored));
  if (stored != Checksum(bytes.data(), body)) return false;

  ByteReader r(bytes.data(), body);
  char magic[sizeof(kCacheMagic)];
  if (!r.GetBytes(magic, sizeof(magic)) || std::memcmp(magic, kCacheMagic, sizeof(magic)) != 0 ||
      r.Get<uint32_t>() != kCacheVersion)
    return false;
  const std::vector<uint32_t> settings = BakeSettings();
  if (r.Get<uint32_t>() != settings.size()) return false;
  for (uint32_t s : settings)
    if (r.Get<uint32_t>() != s) return false;
  const uint32_t keySize = r.Get<uint32_t>();
  // The length is compared with the expected key before a string of that length is allocated.
  if (!r.Ok() || keySize != key.size() || r.Left() < keySize) return false;
  std::string storedKey(keySize, '\0');
  if (!r.GetBytes(storedKey.data(), keySize) || storedKey != key) return false;

  // Only finite metrics and glyphs that stay inside the atlas: a file that slipped past the
  // checksum must still not draw garbage or read out of bounds.
  const auto finite = [](float f) { return std::isfinite(f); };
  const float ascent = r.Get<float>(), descent = r.Get<float>(), lineHeight = r.Get<float>();
  const uint32_t count = r.Get<uint32_t>();
  // At least one glyph is required, because slot 0 is the last resort of every lookup and must
  // exist.
  if (!r.Ok() || !finite(ascent) || !finite(descent) || !finite(lineHeight) || count == 0 ||
      count > kMostCachedGlyphs)
    return false;
  std::vector<Glyph> glyphs(count);
  for (Glyph& g : glyphs) {
    g.codepoint = r.Get<uint32_t>();
    g.index = r.Get<int32_t>();
    for (float* f : {&g.advance, &g.left, &g.top, &g.width, &g.height, &g.uvMin.x, &g.uvMin.y,
                     &g.uvMax.x, &g.uvMax.y}) {
      *f = r.Get<float>();
      if (!finite(*f)) return false;
    }
    const auto inUnit = [](const Vector2& uv) {
      return uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1;
    };
    if (!r.Ok() || g.codepoint > 0x10FFFF || g.width < 0 || g.height < 0 || !inUnit(g.uvMin) ||
        !inUnit(g.uvMax))
      return false;
  }
  std::vector<float> kerning(static_cast<size_t>(count) * count);
  if (!r.GetBytes(kerning.data(), kerning.size() * sizeof(float)) ||
      !std::all_of(kerning.begin(), kerning.end(), finite))
    return false;
  const int32_t width = r.Get<int32_t>(), height = r.Get<int32_t>();
  // The range tests come first so that NextPowerOfTwo gets a small positive value. What is left
  // must be exactly the atlas, so surplus bytes at the end are refused as well.
  if (!r.Ok() || width != kAtlasWidth || height <= 0 ||
      static_cast<uint32_t>(height) > kTallestAtlas ||
      NextPowerOfTwo(static_cast<uint32_t>(height)) != static_cast<uint32_t>(height) ||
      r.Left() != static_cast<size_t>(width) * static_cast<size_t>(height))
    return false;
  std::vector<uint8_t> atlas(r.Left());
  if (!r.GetBytes(atlas.data(), atlas.size())) return false;

  glyphs_ = std::move(glyphs);
  kerning_ = std::move(kerning);
  atlas_ = std::move(atlas);
  atlasSize_ = {width, height};
  ascent_ = ascent;
  descent_ = descent;
  lineHeight_ = lineHeight;
  std::fill(std::begin(asciiSlots_), std::end(asciiSlots_), 0);
  // The ASCII table is not stored in the file but rebuilt from the codepoints, as Bake does it.
  for (size_t i = 0; i < glyphs_.size(); ++i)
    if (glyphs_[i].codepoint < 128) asciiSlots_[glyphs_[i].codepoint] = static_cast<int>(i);
  fallbackSlot_ = asciiSlots_[kReplacement];
  return true;
}

bool Font::Bake(const std::vector<uint8_t>& file) {
  stbtt_fontinfo info;
  // Index 0 picks the first font when the file is a collection; a negative offset means the data
  // is not a font.
  const int offset = stbtt_GetFontOffsetForIndex(file.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&info, file.data(), offset)) return false;

  const float scale = stbtt_ScaleForPixelHeight(&info, kBasePixelSize);
  if (!(scale > 0)) return false;
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  // stb scales so that ascent minus descent spans kBasePixelSize, which makes that span 1 in units
  // of text size. With ascent 800, descent -200 and line gap 100, perUnit is 0.001, giving ascent_
  // 0.8, descent_ -0.2 and lineHeight_ 1.1.
  const float perUnit = scale / kBasePixelSize;  // font units to units of text size
  ascent_ = static_cast<float>(ascent) * perUnit;
  descent_ = static_cast<float>(descent) * perUnit;
  lineHeight_ = static_cast<float>(ascent - descent + lineGap) * perUnit;

  std::vector<uint32_t> wanted;
  // The space must come first: SlotOf relies on it being slot 0.
  for (uint32_t c = 32; c < 127; ++c) wanted.push_back(c);
  for (uint32_t c : kExtraCharacters) wanted.push_back(c);

  // One per glyph, at the same index as in glyphs_. It holds stb's allocation until the pixels
  // have been copied into the atlas and freed.
  struct Bitmap {
    unsigned char* pixels = nullptr;
    int w = 0, h = 0, x = 0, y = 0;
  };
  std::vector<Bitmap> bitmaps;
  for (uint32_t c : wanted) {
    const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
    // The space is kept even if the font lacks it, so that slot 0 stays the space.
    if (index == 0 && c != ' ') continue;  // the font lacks it; it falls back to '?'
    Glyph g;
    g.codepoint = c;
    g.index = index;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    g.advance = static_cast<float>(advance) * perUnit;
    Bitmap b;
    // The scale argument makes the field fall from kOnEdge at the outline to 0 at kSdfPadding
    // pixels outside it, so the fade just fits the padding.
    b.pixels = stbtt_GetGlyphSDF(&info, scale, index, kSdfPadding, kOnEdge,
                                 static_cast<float>(kOnEdge) / kSdfPadding, &b.w, &b.h, &b.x, &b.y);
    // A glyph without an outline, such as the space, has no bitmap. It keeps its advance, and
    // Layout emits no quad for it.
    if (!b.pixels) b.w = b.h = 0;
    glyphs_.push_back(g);
    bitmaps.push_back(b);
  }
  if (glyphs_.empty()) return false;

  // Shelves, tallest glyphs first so that rows waste little height.
  std::vector<size_t> order(glyphs_.size());
  // Sorts indices instead of the glyphs, because moving glyphs would change their slots.
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](size_t a, size_t b) { return bitmaps[a].h > bitmaps[b].h; });
  std::vector<glm::ivec2> place(glyphs_.size(), glm::ivec2(0));
  int penX = kGlyphGap, penY = kGlyphGap, rowHeight = 0;
  for (size_t i : order) {
    const Bitmap& b = bitmaps[i];
    if (b.w == 0) continue;
    // Starts a new shelf when the glyph and the gap after it do not fit: at penX 1000 a glyph 24
    // wide needs 1000 + 24 + 1 = 1025, more than 1024.
    if (penX + b.w + kGlyphGap > kAtlasWidth) {
      penX = kGlyphGap;
      penY += rowHeight + kGlyphGap;
      rowHeight = 0;
    }
    place[i] = {penX, penY};
    penX += b.w + kGlyphGap;
    rowHeight = std::max(rowHeight, b.h);
  }
  const int height =
      static_cast<int>(NextPowerOfTwo(static_cast<uint32_t>(penY + rowHeight + kGlyphGap)));
  atlasSize_ = {kAtlasWidth, height};
  atlas_.assign(static_cast<size_t>(kAtlasWidth) * static_cast<size_t>(height), 0);

  const glm::vec2 texel(1.0f / static_cast<float>(kAtlasWidth), 1.0f / static_cast<float>(height));
  for (size_t i = 0; i < glyphs_.size(); ++i) {
    Bitmap& b = bitmaps[i];
    Glyph& g = glyphs_[i];
    if (b.pixels) {
      for (int row = 0; row < b.h; ++row)
        std::memcpy(&atlas_[static_cast<size_t>(place[i].y + row) * kAtlasWidth +
                            static_cast<size_t>(place[i].x)],
                    b.pixels + static_cast<size_t>(row) * static_cast<size_t>(b.w),
                    static_cast<size_t>(b.w));
      stbtt_FreeSDF(b.pixels, nullptr);
      b.pixels = nullptr;
    }
    // stb gives the bitmap's top-left offset from the pen with y down, in base pixels.
    g.left = static_cast<float>(b.x) / kBasePixelSize;
    // Negated because stb counts y downwards while text is laid out with y upwards.
    g.top = static_cast<float>(-b.y) / kBasePixelSize;
    g.width = static_cast<float>(b.w) / kBasePixelSize;
    g.height = static_cast<float>(b.h) / kBasePixelSize;
    // uvMin belongs to the quad's lower left corner and atlas rows run from a glyph's top down, so
    // uvMin.y is the larger one. A glyph 40 high placed at row 1 has uvMin at row 41 and uvMax at
    // row 1.
    g.uvMin = glm::vec2(place[i].x, place[i].y + b.h) * texel;
    g.uvMax = glm::vec2(place[i].x + b.w, place[i].y) * texel;
    if (g.codepoint < 128) asciiSlots_[g.codepoint] = static_cast<int>(i);
  }
  fallbackSlot_ = asciiSlots_[kReplacement];

  const size_t n = glyphs_.size();
  // Rows are the left glyph, columns the right one. With at most 95 + 4 = 99 baked glyphs the full
  // table stays below 10,000 entries.
  kerning_.assign(n * n, 0.0f);
  for (size_t a = 0; a < n; ++a)
    for (size_t b = 0; b < n; ++b)
      kerning_[a * n + b] =
          static_cast<float>(stbtt_GetGlyphKernAdvance(&info, glyphs_[a].index, glyphs_[b].index)) *
          perUnit;
  return true;
}

int Font::SlotOf(uint32_t codepoint) const {
  if (codepoint < 128) {
    const int slot = asciiSlots_[codepoint];
    // Slot 0 is the space; any other ASCII character mapped there is one the font lacks.
    return slot != 0 || codepoint == ' ' ? slot : fallbackSlot_;
  }
  // Few characters lie beyond ASCII, so a linear search serves instead of a map.
  for (size_t i = 0; i < glyphs_.size(); ++i)
    if (glyphs_[i].codepoint == codepoint) return static_cast<int>(i);
  // If the font has no '?' either, the fallback is slot 0 and the character shows as a space.
  return fallbackSlot_;
}

// Returns 0 for a slot out of range; LineWidth and Layout pass -1 as the left slot at the start of
// a line, where there is no pair to kern.
float Font::Kerning(int leftSlot, int rightSlot) const {
  const size_t n = glyphs_.size();
  if (leftSlot < 0 || rightSlot < 0 || static_cast<size_t>(leftSlot) >= n ||
      static_cast<size_t>(rightSlot) >= n)
    return 0.0f;
  return kerning_[static_cast<size_t>(leftSlot) * n + static_cast<size_t>(rightSlot)];
}

// Must advance the same way as the pen in Layout, or centred and right-aligned lines would be off.
// Advances 0.6 and 0.5 with kerning -0.05 at size 20 give (0.6 + 0.5 - 0.05) * 20 = 21. The font
// must be loaded, since the slot is used as an index unchecked.
float Font::LineWidth(std::string_view line, float size) const {
  float width = 0;
  int previous = -1;
  for (size_t i = 0; i < line.size();) {
    const int slot = SlotOf(NextCodepoint(line, i));
    width += (glyphs_[static_cast<size_t>(slot)].advance + Kerning(previous, slot)) * size;
    previous = slot;
  }
  return width;
}

Vector2 Font::Measure(std::string_view text, float size) const {
  if (!Loaded() || !(size > 0)) return {0, 0};
  float widest = 0;
  int lines = 1;
  size_t start = 0;
  // Handles the lines that end in a newline; the rest is measured after the loop, so a trailing
  // newline counts as one more, empty line.
  for (size_t end; (end = text.find('\n', start)) != std::string_view::npos;
       start = end + 1, ++lines)
    widest = std::max(widest, LineWidth(text.substr(start, end - start), size));
  widest = std::max(widest, LineWidth(text.substr(start), size));
  // The first line takes the span from ascent to descent, and each further line adds one line
  // height.
  return {widest, (ascent_ - descent_) * size + static_cast<float>(lines - 1) * LineHeight(size)};
}

void Font::Layout(std::string_view text, float size, HorizontalAlignment horizontal,
                  VerticalAlignment vertical, const Rect& box, std::vector<GlyphQuad>& out) const {
  if (!Loaded() || !(size > 0) || !std::isfinite(size) || text.empty()) return;
  const float blockHeight = Measure(text, size).y;
  // y grows upwards, so the top of the box is y + height. For Middle, a block 20 high in a box
  // from 0 to 100 gets top = (100 + 20) / 2 = 60 and spans 40 to 60.
  float top = box.y + box.height;
  if (vertical == VerticalAlignment::Middle) top = box.y + (box.height + blockHeight) * 0.5f;
  if (vertical == VerticalAlignment::Bottom) top = box.y + blockHeight;
  float baseline = top - Ascent(size);

  size_t start = 0;
  // The <= admits the empty line after a trailing newline. The last line sets end to size(), so
  // start becomes size() + 1 and the loop ends.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    const float width = LineWidth(line, size);
    // Text is neither wrapped nor cut to the box: a centred line wider than the box sticks out on
    // both sides.
    float x = box.x;
    if (horizontal == HorizontalAlignment::Center) x = box.x + (box.width - width) * 0.5f;
    if (horizontal == HorizontalAlignment::Right) x = box.x + box.width - width;
    int previous = -1;
    for (size_t i = 0; i < line.size();) {
      const int slot = SlotOf(NextCodepoint(line, i));
      const Glyph& g = glyphs_[static_cast<size_t>(slot)];
      // Kerning moves the pen before the glyph is placed, the advance after it.
      x += Kerning(previous, slot) * size;
      previous = slot;
      if (g.width > 0 && g.height > 0) {
        GlyphQuad q;
        q.min = {x + g.left * size, baseline + (g.top - g.height) * size};
        q.max = {x + (g.left + g.width) * size, baseline + g.top * size};
        q.uvMin = g.uvMin;
        q.uvMax = g.uvMax;
        // Appends without clearing, so the caller decides whether quads of several texts collect
        // in one list.
        out.push_back(q);
      }
      x += g.advance * size;
    }
    start = end + 1;
    // Down one line, since y grows upwards.
    baseline -= LineHeight(size);
  }
}

}  // namespace Engine
