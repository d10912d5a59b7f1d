/*
 * Writes one AudioClip asset per case to disk, loads it through ContentLoader and checks whether
 * its numbers were accepted. A refused number must be reported once and leave the clip loaded with
 * its default values.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/audio_types.h"
#include "engine/core/world.h"
#include "engine/data/content_loader.h"
#include "support/case_name.h"

namespace Engine {
namespace {

struct ClipCase {
  std::string name;
  std::string fields;  // the clip's "fields" object
  bool refused;        // the field is reported and keeps its default
};

class AudioClipContentTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(AudioClipContentTest, NumbersASoundCannotHaveAreRefusedWhereTheyAre) {
  // Comes before loading, so that the type name "AudioClip" in the file is known.
  RegisterAudioTypes();
  const ClipCase& c = GetParam();
  // Each case gets its own folder, so cases cannot read each other's Pop.json.
  const std::filesystem::path dir = std::filesystem::path(TRACER_TEST_BINARY_DIR) /
                                    "audio_clip_content" / Tests::CaseIdentifier(c.name);
  std::filesystem::create_directories(dir / "assets");
  std::ofstream(dir / "assets" / "Pop.json")
      << R"({"type": "AudioClip", "fields": )" << c.fields << "}";

  World world;
  ContentLoader loader(world, dir);
  loader.Diagnostics().SetLogging(false);
  loader.LoadAssets();
  const AudioClip* clip = world.Assets().Find<AudioClip>("Pop");
  // A refused field must not cost the whole clip, so it has to be found in both kinds of case.
  ASSERT_NE(clip, nullptr);
  // Each refused row holds a single bad field, which is why exactly one report is expected.
  EXPECT_EQ(loader.Diagnostics().All().size(), c.refused ? 1u : 0u) << c.fields;
  if (c.refused) {
    const AudioClip defaults;
    EXPECT_EQ(clip->duration, defaults.duration);
    EXPECT_EQ(clip->volume, defaults.volume);
    EXPECT_EQ(clip->frequency, defaults.frequency);
  }
}

// GoogleTest takes only letters, digits and underscores in a test name, so the readable case name
// is converted first.
std::string ClipCaseName(const ::testing::TestParamInfo<ClipCase>& info) {
  return Tests::CaseIdentifier(info.param.name);
}

// The accepted rows include edge values: volume 1 passes while 2 is refused, and a duration of 0
// passes while -0.1 is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioClipContentTest,
    ::testing::Values(
        ClipCase{"a punchy hit", R"({"duration": 0.1, "volume": 1, "frequency": 20000})", false},
        ClipCase{"silent and instant", R"({"duration": 0, "volume": 0, "attack": 0})", false},
        ClipCase{"a minute long", R"({"duration": 60})", true},
        ClipCase{"negative duration", R"({"duration": -0.1})", true},
        ClipCase{"louder than full", R"({"volume": 2})", true},
        ClipCase{"below hearing", R"({"frequency": 5})", true},
        ClipCase{"above hearing", R"({"endFrequency": 40000})", true},
        ClipCase{"negative fade", R"({"release": -1})", true}),
    ClipCaseName);

}  // namespace
}  // namespace Engine
