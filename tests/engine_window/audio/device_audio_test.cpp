#include "engine/audio/openal/openal_audio_backend.h"

#include <gtest/gtest.h>

#include <AL/alc.h>
#include <AL/efx.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/openal/device_audio.h"
#include "engine/audio/scoped_audio_backend.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "support/case_name.h"

namespace Engine {
namespace {

constexpr const char* kNoSuchDevice = "Tracer Run test: no such device";
constexpr int kRate = 44100;

double Level(const std::vector<float>& mix) {
  double sum = 0;
  for (float s : mix) sum += static_cast<double>(s) * s;
  return mix.empty() ? 0 : std::sqrt(sum / static_cast<double>(mix.size()));
}

int ZeroCrossings(const std::vector<float>& mix) {
  int crossings = 0;
  int previous = 0;
  for (float s : mix) {
    const int sign = (s > 1e-4f) - (s < -1e-4f);
    if (sign == 0) continue;
    if (previous != 0 && sign != previous) ++crossings;
    previous = sign;
  }
  return crossings;
}

TEST(DeviceAudioTest, AMissingDeviceIsOneWarningAndASilentGameWithTheSameVolume) {
  SilentAudioBackend outer;
  ScopedAudioBackend installOuter(outer);
  Audio::SetMasterVolume(0);  // the saved sound switch is off
  World world;
  const AudioClip& clip = world.Assets().Create<AudioClip>("Pop");
  const AudioSource& source = *world.CreateObject("Speaker").AddComponent<AudioSource>();
  ScopedLogCapture log;
  {
    DeviceAudio audio(kNoSuchDevice);
    EXPECT_FALSE(audio.HasDevice());
    EXPECT_EQ(&Audio::Backend(), &audio.Backend());
    EXPECT_EQ(Audio::MasterVolume(), 0);
    Audio::Backend().PlayOneShot(source, clip, 1, 1);
    Audio::SetPaused(true);
    Audio::SetMasterVolume(1);
  }
  EXPECT_EQ(&Audio::Backend(), &outer);
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
  EXPECT_NE(log.Entries()[0].text.find(kNoSuchDevice), std::string::npos) << log.Entries()[0].text;
  EXPECT_NE(log.Entries()[0].text.find("without sound"), std::string::npos);
  EXPECT_TRUE(outer.Plays().empty());
}

// What the code under test wrote straight to the stderr file descriptor, past the game's log.
template <class F>
std::string RawStderrOf(F&& run) {
  const std::filesystem::path file =
      std::filesystem::path(TRACER_TEST_BINARY_DIR) / "openal_probe_stderr.txt";
  std::fflush(stderr);
  const int saved = dup(2);
  const int sink = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(sink, 2);
  close(sink);
  run();
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(DeviceAudioTest, ProbingTheDefaultDeviceWritesNothingButTheGamesOwnLog) {
  ScopedLogCapture log;
  bool found = false;
  const std::string raw = RawStderrOf([&found] { found = OpenAlAudioBackend::Open() != nullptr; });
  EXPECT_EQ(raw, "");
  // Either a device, or one line that says there is none.
  EXPECT_EQ(log.Entries().size(), found ? 0u : 1u);
}

// A loopback device mixes into memory, so what the player would hear can be read back on a
// machine without a sound card.
class LoopbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend = OpenAlAudioBackend::OpenLoopback(kRate);
    if (!backend) GTEST_SKIP() << "this OpenAL has no loopback device";
    tone.waveform = AudioWaveform::Sine;
    tone.frequency = tone.endFrequency = 500;
    tone.duration = 0.2f;
    tone.attack = tone.release = 0.001f;
  }
  // The mix for the next `seconds`.
  std::vector<float> Listen(double seconds) {
    return backend->Render(static_cast<int>(std::lround(seconds * kRate)));
  }

  std::unique_ptr<OpenAlAudioBackend> backend;
  World world;
  AudioClip& tone = world.Assets().Create<AudioClip>("Tone");
  const AudioSource& source = *world.CreateObject("Speaker").AddComponent<AudioSource>();
};

struct MixCase {
  std::string name;
  float pitch, volume, master;
  double crossings;  // zero crossings in the first 0.1 s of the mix
  double level;      // the mix's loudness relative to the tone at full volume
};

class LoopbackMixTest : public LoopbackTest, public ::testing::WithParamInterface<MixCase> {};

TEST_P(LoopbackMixTest, PitchAndVolumeReachTheMix) {
  backend->PlayOneShot(source, tone, 1, 1);
  const double fullLevel = Level(Listen(0.1));
  Listen(0.2);  // let it end
  ASSERT_EQ(backend->Voices(), 0);

  const MixCase& c = GetParam();
  backend->SetMasterVolume(c.master);
  backend->PlayOneShot(source, tone, c.pitch, c.volume);
  const std::vector<float> mix = Listen(0.1);
  EXPECT_NEAR(Level(mix) / fullLevel, c.level, 0.05);
  if (c.level > 0) {
    EXPECT_NEAR(ZeroCrossings(mix), c.crossings, 0.05 * c.crossings + 2);
  }
}

std::string MixCaseName(const ::testing::TestParamInfo<MixCase>& info) {
  return Tests::CaseIdentifier(info.param.name);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoopbackMixTest,
    ::testing::Values(MixCase{"as authored", 1, 1, 1, 100, 1},
                      MixCase{"an octave up", 2, 1, 1, 200, 1},
                      MixCase{"a ramped throw", 1.5f, 1, 1, 150, 1},
                      MixCase{"half volume", 1, 0.5f, 1, 100, 0.5},
                      MixCase{"half master volume", 1, 1, 0.5f, 100, 0.5},
                      MixCase{"sound switched off", 1, 1, 0, 0, 0},
                      MixCase{"pitch not a number plays as authored", NAN, 1, 1, 100, 1},
                      MixCase{"pitch zero is held low, not refused", 0, 1, 1, 10, 1}),
    MixCaseName);

TEST_F(LoopbackTest, PausedSoundsHoldAndResumeAndNewOnesAreDropped) {
  backend->PlayOneShot(source, tone, 1, 1);
  EXPECT_GT(Level(Listen(0.05)), 0.1);
  backend->SetPaused(true);
  EXPECT_EQ(Level(Listen(0.5)), 0);
  backend->PlayOneShot(source, tone, 1, 1);
  EXPECT_EQ(backend->Voices(), 1);
  backend->SetPaused(false);
  // The rest of the tone (0.15 s of it) plays after the pause, and nothing more.
  EXPECT_GT(Level(Listen(0.1)), 0.1);
  Listen(0.1);
  EXPECT_EQ(backend->Voices(), 0);
  EXPECT_EQ(Level(Listen(0.1)), 0);
}

TEST_F(LoopbackTest, ANewSoundIsHeardWhenThePoolIsFull) {
  backend->PlayOneShot(source, tone, 1, 1);
  const double fullLevel = Level(Listen(0.05));
  for (int i = 0; i < OpenAlAudioBackend::kSourceCount; ++i)
    backend->PlayOneShot(source, tone, 1, 0.01f);
  EXPECT_EQ(backend->Voices(), OpenAlAudioBackend::kSourceCount);
  // The loud first tone gave way to the last quiet one; a new loud one takes a quiet one's place.
  EXPECT_LT(Level(Listen(0.05)), 0.5 * fullLevel);
  backend->PlayOneShot(source, tone, 1, 1);
  EXPECT_GT(Level(Listen(0.05)), 0.8 * fullLevel);
  EXPECT_EQ(backend->Voices(), OpenAlAudioBackend::kSourceCount);
}

// Every send is per-voice state OpenAL keeps for each of its voices, and the game attaches no
// effects.
TEST_F(LoopbackTest, TheContextKeepsNoEffectSends) {
  ALCdevice* device = alcGetContextsDevice(alcGetCurrentContext());
  ASSERT_NE(device, nullptr);
  ALCint sends = -1;
  alcGetIntegerv(device, ALC_MAX_AUXILIARY_SENDS, 1, &sends);
  EXPECT_EQ(sends, 0);
}

TEST_F(LoopbackTest, AClipWithNothingToPlayStartsNoVoice) {
  tone.duration = 0;
  backend->PlayOneShot(source, tone, 1, 1);
  EXPECT_EQ(backend->Voices(), 0);
}

}  // namespace
}  // namespace Engine
