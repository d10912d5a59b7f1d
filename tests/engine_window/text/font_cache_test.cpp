// The baked-font cache: a start after the first reads the bake back, and a cache file that is
// damaged, stale or not a file at all is never used: the font is baked anew, draws exactly as a
// fresh bake, and the cache file is rewritten.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/text/font.h"
#include "support/case_name.h"

namespace {
using namespace Engine;
namespace fs = std::filesystem;

const std::string kRegular = TRACER_FONT_PATH;
// Puts "-Bold" before the extension, so "a.ttf" becomes "a-Bold.ttf". The path must contain
// ".ttf": without it rfind returns npos and replace throws.
std::string BoldPath() {
  std::string bold = kRegular;
  return bold.replace(bold.rfind(".ttf"), 4, "-Bold.ttf");
}

// A file that cannot be opened reads as an empty vector, so a missing cache file shows up as a
// failed comparison with the good bytes.
std::vector<uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// The stream is a temporary, closed at the end of the statement, so the bytes are in the file
// before the next load opens it.
void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// What a player sees of a font: its atlas, metrics and the quads of a text.
struct Drawn {
  glm::ivec2 size;
  std::vector<uint8_t> pixels;
  float ascent, descent, lineHeight;
  Vector2 measured;
  std::vector<float> quads;
  // Floats are compared exactly, with no tolerance: a font read back from the cache must match a
  // fresh bake to the last digit.
  bool operator==(const Drawn&) const = default;
};
// Results can be compared with each other because the text, size and box are fixed here. The text
// has characters outside ASCII and a line break, so layout covers multi-byte UTF-8 and a second
// line.
Drawn DrawnBy(const Font& font) {
  const std::string text = "Level 12  ×2  AVAWA 1 234 $ …\n¿?";
  std::vector<GlyphQuad> quads;
  font.Layout(text, 40, HorizontalAlignment::Center, VerticalAlignment::Middle,
              Rect{0, 0, 300, 100}, quads);
  Drawn d{font.AtlasSize(),
          font.AtlasPixels(),
          font.Ascent(40),
          font.Descent(40),
          font.LineHeight(40),
          font.Measure(text, 40),
          {}};
  for (const GlyphQuad& q : quads)
    d.quads.insert(d.quads.end(), {q.min.x, q.min.y, q.max.x, q.max.y, q.uvMin.x, q.uvMin.y,
                                   q.uvMax.x, q.uvMax.y});
  return d;
}

// Loads with an empty cache directory, to get a reference that owes nothing to a cache file. The
// directory is a static setting shared by fonts and stays empty afterwards, so a later cached load
// has to set it again, as LoadCached does.
Drawn FreshBake(const std::string& path) {
  Font::SetCacheDirectory({});
  Font font;
  EXPECT_TRUE(font.Load(path));
  return DrawnBy(font);
}

// Gives each test a folder named after its suite and test, with its own copy of the font, so a
// test can alter the font or its cache without touching the original or another test's files.
class FontCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::path(TRACER_TEST_BINARY_DIR) / "font_cache" /
          Tests::CaseIdentifier(std::string(info->test_suite_name()) + " " + info->name());
    // Clears what an earlier run left. An old cache could make the first load read it back where
    // the tests expect a bake, and copy_file below fails if the font is already there.
    fs::remove_all(dir);
    fs::create_directories(dir);
    font = (dir / "font.ttf").string();
    fs::copy_file(kRegular, font);
  }
  // The setting is static and would otherwise carry this test's folder over to the next test.
  void TearDown() override { Font::SetCacheDirectory({}); }

  // Loads the font with the cache on; the one file the cache holds afterwards.
  bool LoadCached(Font& f) {
    Font::SetCacheDirectory(dir / "cache");
    return f.Load(font);
  }
  // Call it after a cached load: SetUp does not create the cache folder, and directory_iterator
  // throws if it is missing. More or fewer than one file fails the test, and an empty folder gives
  // an empty path.
  fs::path CacheFile() const {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir / "cache")) files.push_back(e.path());
    EXPECT_EQ(files.size(), 1u);
    return files.empty() ? fs::path() : files[0];
  }

  fs::path dir;
  std::string font;
};

TEST_F(FontCacheTest, ALaterLoadReadsTheBakeBack) {
  const Drawn reference = FreshBake(font);
  Font first, second;
  ASSERT_TRUE(LoadCached(first));
  EXPECT_FALSE(first.LoadedFromCache());
  ASSERT_TRUE(LoadCached(second));
  EXPECT_TRUE(second.LoadedFromCache());
  EXPECT_EQ(DrawnBy(second), reference);
}

// The renderer lets the atlas go once the driver has its copy; the texts must lay out as before.
TEST_F(FontCacheTest, AFontWithoutItsAtlasPixelsLaysTextOutTheSame) {
  // The order matters: the first pass finds no cache and bakes, and the file it leaves is what the
  // second pass reads back.
  for (const bool cached : {false, true}) {
    SCOPED_TRACE(cached ? "read back from the cache" : "baked");
    Font f;
    ASSERT_TRUE(LoadCached(f));
    ASSERT_EQ(f.LoadedFromCache(), cached);
    // Taken while the pixels are still there. Clearing just the pixels in the expectation means
    // that atlas size, metrics and quads must survive the release unchanged.
    Drawn expected = DrawnBy(f);
    ASSERT_FALSE(expected.pixels.empty());
    f.ReleaseAtlasPixels();
    expected.pixels.clear();
    EXPECT_TRUE(f.Loaded());
    EXPECT_EQ(DrawnBy(f), expected);
  }
}

struct DamageCase {
  const char* name;
  std::function<void(const fs::path& cacheFile)> damage;
};

class DamagedCacheTest : public FontCacheTest, public ::testing::WithParamInterface<DamageCase> {};

// Keeps the good bytes before the damage, then loads twice. The first load must bake and restore
// the file byte for byte, which also requires a bake of the same font to write the same bytes each
// time; the second must accept the restored file.
TEST_P(DamagedCacheTest, IsBakedAnewAndRewritten) {
  const Drawn reference = FreshBake(font);
  Font first;
  ASSERT_TRUE(LoadCached(first));
  const fs::path cacheFile = CacheFile();
  const std::vector<uint8_t> good = ReadBytes(cacheFile);
  GetParam().damage(cacheFile);

  Font rebuilt;
  ASSERT_TRUE(LoadCached(rebuilt));
  EXPECT_FALSE(rebuilt.LoadedFromCache());
  EXPECT_EQ(DrawnBy(rebuilt), reference);
  EXPECT_EQ(ReadBytes(cacheFile), good) << "the cache file is written again";
  Font next;
  ASSERT_TRUE(LoadCached(next));
  EXPECT_TRUE(next.LoadedFromCache());
  EXPECT_EQ(DrawnBy(next), reference);
}

// The change may also resize the bytes, since the file is truncated and written whole.
void Rewrite(const fs::path& file, const std::function<void(std::vector<uint8_t>&)>& change) {
  std::vector<uint8_t> bytes = ReadBytes(file);
  change(bytes);
  WriteBytes(file, bytes);
}

// The damage covers both length and content. Cutting and appending change the length, while the
// flipped bits leave it as it was, so a length check alone would miss them. The texel case counts
// 4000 bytes back from the end and needs a cache file at least that long.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedCacheTest,
    ::testing::Values(
        DamageCase{"removed", [](const fs::path& f) { fs::remove(f); }},
        DamageCase{"emptied", [](const fs::path& f) { WriteBytes(f, {}); }},
        DamageCase{"cut in half",
                   [](const fs::path& f) { Rewrite(f, [](auto& b) { b.resize(b.size() / 2); }); }},
        DamageCase{"one byte more",
                   [](const fs::path& f) { Rewrite(f, [](auto& b) { b.push_back(0); }); }},
        DamageCase{"a header byte changed",
                   [](const fs::path& f) { Rewrite(f, [](auto& b) { b[8] ^= 1; }); }},
        DamageCase{
            "an atlas texel changed",
            [](const fs::path& f) { Rewrite(f, [](auto& b) { b[b.size() - 4000] ^= 0x40; }); }},
        DamageCase{"the checksum changed",
                   [](const fs::path& f) { Rewrite(f, [](auto& b) { b.back() ^= 1; }); }},
        DamageCase{"random bytes of the same length",
                   [](const fs::path& f) {
                     Rewrite(f, [](auto& b) {
                       // A fixed seed gives the same bytes on each run, so a failure can be
                       // repeated.
                       std::mt19937 random(7);
                       for (auto& byte : b) byte = static_cast<uint8_t>(random());
                     });
                   }}),
    Tests::ByCaseName());

TEST_F(FontCacheTest, AFolderInPlaceOfTheCacheFileOnlyCostsTheBake) {
  const Drawn reference = FreshBake(font);
  Font first;
  ASSERT_TRUE(LoadCached(first));
  const fs::path cacheFile = CacheFile();
  fs::remove(cacheFile);
  // The entry inside keeps the folder from being empty, so a plain remove cannot clear it out of
  // the way.
  fs::create_directories(cacheFile / "inside");
  // The second round bakes again too, because the first had nowhere to store its result.
  for (int i = 0; i < 2; ++i) {
    Font f;
    ASSERT_TRUE(LoadCached(f));
    EXPECT_FALSE(f.LoadedFromCache());
    EXPECT_EQ(DrawnBy(f), reference);
  }
}

struct StaleCase {
  const char* name;
  std::function<void(const std::string& font)> change;
  std::string drawnLike;  // the font file a fresh bake must match
};

class StaleCacheTest : public FontCacheTest, public ::testing::WithParamInterface<StaleCase> {};

// The first load fills the cache from the old font, then the font changes under the same path. The
// stale file must be passed over once, and the load after that must read the new bake back.
TEST_P(StaleCacheTest, IsBakedAnewFromTheFontAsItIsNow) {
  Font first;
  ASSERT_TRUE(LoadCached(first));
  GetParam().change(font);
  // Baked from the named source file rather than the changed copy, so the reference does not
  // depend on the change having worked.
  const Drawn reference = FreshBake(GetParam().drawnLike);

  Font now;
  ASSERT_TRUE(LoadCached(now));
  EXPECT_FALSE(now.LoadedFromCache());
  EXPECT_EQ(DrawnBy(now), reference);
  Font next;
  ASSERT_TRUE(LoadCached(next));
  EXPECT_TRUE(next.LoadedFromCache());
  EXPECT_EQ(DrawnBy(next), reference);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StaleCacheTest,
    ::testing::Values(StaleCase{"font file touched",
                                [](const std::string& f) {
                                  // Just the time moves. The bytes stay the same, so the font must
                                  // still draw like the regular one, yet the cache has to be
                                  // rebuilt.
                                  fs::last_write_time(
                                      f, fs::last_write_time(f) + std::chrono::seconds(5));
                                },
                                kRegular},
                      StaleCase{"another font copied over it with the old time",
                                [](const std::string& f) {
                                  // Read before the copy, which would give the file a new time.
                                  // Putting the old one back means that the time alone cannot
                                  // reveal the change.
                                  const auto time = fs::last_write_time(f);
                                  fs::copy_file(BoldPath(), f,
                                                fs::copy_options::overwrite_existing);
                                  fs::last_write_time(f, time);
                                },
                                BoldPath()}),
    Tests::ByCaseName());

}  // namespace
