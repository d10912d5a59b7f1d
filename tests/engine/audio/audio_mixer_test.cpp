#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_synthesis.h"
#include "engine/core/world.h"
#include "support/allocation_counter.h"
#include "support/case_name.h"

namespace Engine {
namespace {

constexpr int kMixRate = kClipSampleRate;

double MixLevel(const std::vector<float>& mix) {
  double sum = 0;
  for (float s : mix) sum += static_cast<double>(s) * s;
  return mix.empty() ? 0 : std::sqrt(sum / static_cast<double>(mix.size()));
}

int MixZeroCrossings(const std::vector<float>& mix) {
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

class AudioMixerTest : public ::testing::Test {
 protected:
  AudioMixerTest() {
    tone.waveform = AudioWaveform::Sine;
    tone.frequency = tone.endFrequency = 500;
    tone.duration = 0.2f;
    tone.attack = tone.release = 0.001f;
  }
  // The mix for the next `seconds`, as the output would pull it: a period at a time.
  std::vector<float> Listen(double seconds) {
    std::vector<float> mix(static_cast<std::size_t>(std::lround(seconds * kMixRate)));
    constexpr std::size_t kPeriod = 441;
    for (std::size_t at = 0; at < mix.size(); at += kPeriod)
      mixer.Mix(mix.data() + at, static_cast<int>(std::min(kPeriod, mix.size() - at)));
    return mix;
  }

  AudioMixer mixer{kMixRate};
  World world;
  AudioClip& tone = world.Assets().Create<AudioClip>("Tone");
  const AudioSource& source = *world.CreateObject("Speaker").AddComponent<AudioSource>();
};

// What is heard is the clip's own samples: exactly as authored, and at half pitch every
// other sample halfway between two of them.
TEST_F(AudioMixerTest, AKnownClipIsMixedSampleForSample) {
  const std::vector<int16_t> clip = SynthesizeClip(tone);
  ASSERT_GT(clip.size(), 100u);
  mixer.PlayOneShot(source, tone, 1, 1);
  const std::vector<float> asAuthored = Listen(0.25);
  for (std::size_t i = 0; i < asAuthored.size(); ++i) {
    const float expected = i < clip.size() ? clip[i] / 32768.0f : 0.0f;
    ASSERT_FLOAT_EQ(asAuthored[i], expected) << "sample " << i;
  }

  mixer.PlayOneShot(source, tone, 0.5f, 0.5f);
  const std::vector<float> halfPitch = Listen(0.45);
  for (std::size_t k = 0; k + 1 < clip.size(); ++k) {
    ASSERT_FLOAT_EQ(halfPitch[2 * k], 0.5f * clip[k] / 32768.0f) << "sample " << 2 * k;
    ASSERT_FLOAT_EQ(halfPitch[2 * k + 1], 0.25f * (clip[k] + clip[k + 1]) / 32768.0f)
        << "sample " << 2 * k + 1;
  }
  EXPECT_EQ(halfPitch[2 * clip.size() + 2], 0);
  EXPECT_EQ(mixer.Voices(), 0);
}

struct MixerCase {
  std::string name;
  float pitch, volume, master;
  double crossings;  // zero crossings in the first 0.1 s of the mix
  double level;      // the mix's loudness relative to the tone at full volume
};

class AudioMixerMixTest : public AudioMixerTest, public ::testing::WithParamInterface<MixerCase> {};

TEST_P(AudioMixerMixTest, PitchAndVolumeReachTheMix) {
  mixer.PlayOneShot(source, tone, 1, 1);
  const double fullLevel = MixLevel(Listen(0.1));
  Listen(0.2);  // let it end
  ASSERT_EQ(mixer.Voices(), 0);

  const MixerCase& c = GetParam();
  mixer.SetMasterVolume(c.master);
  mixer.PlayOneShot(source, tone, c.pitch, c.volume);
  const std::vector<float> mix = Listen(0.1);
  EXPECT_NEAR(MixLevel(mix) / fullLevel, c.level, 0.05);
  if (c.level > 0) {
    EXPECT_NEAR(MixZeroCrossings(mix), c.crossings, 0.05 * c.crossings + 2);
  }
}

std::string MixerCaseName(const ::testing::TestParamInfo<MixerCase>& info) {
  return Tests::CaseIdentifier(info.param.name);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AudioMixerMixTest,
    ::testing::Values(MixerCase{"as authored", 1, 1, 1, 100, 1},
                      MixerCase{"an octave up", 2, 1, 1, 200, 1},
                      MixerCase{"a ramped throw", 1.5f, 1, 1, 150, 1},
                      MixerCase{"half volume", 1, 0.5f, 1, 100, 0.5},
                      MixerCase{"half master volume", 1, 1, 0.5f, 100, 0.5},
                      MixerCase{"sound switched off", 1, 1, 0, 0, 0},
                      MixerCase{"volume above one is held at one", 1, 3, 1, 100, 1},
                      MixerCase{"volume not a number is silence", 1, NAN, 1, 0, 0},
                      MixerCase{"pitch not a number plays as authored", NAN, 1, 1, 100, 1},
                      MixerCase{"pitch zero is held low, not refused", 0, 1, 1, 10, 1}),
    MixerCaseName);

TEST_F(AudioMixerTest, MasterVolumeChangesWhatIsAlreadyPlaying) {
  mixer.PlayOneShot(source, tone, 1, 1);
  const double fullLevel = MixLevel(Listen(0.05));
  mixer.SetMasterVolume(0.25f);
  EXPECT_NEAR(MixLevel(Listen(0.05)) / fullLevel, 0.25, 0.03);
  EXPECT_EQ(mixer.MasterVolume(), 0.25f);
}

TEST_F(AudioMixerTest, PausedSoundsHoldAndResumeAndNewOnesAreDropped) {
  mixer.PlayOneShot(source, tone, 1, 1);
  EXPECT_GT(MixLevel(Listen(0.05)), 0.1);
  mixer.SetPaused(true);
  EXPECT_EQ(MixLevel(Listen(0.5)), 0);
  mixer.PlayOneShot(source, tone, 1, 1);
  EXPECT_EQ(MixLevel(Listen(0.1)), 0);
  EXPECT_EQ(mixer.Voices(), 1);
  mixer.SetPaused(false);
  // The rest of the tone (0.15 s of it) plays after the pause, and nothing more.
  EXPECT_GT(MixLevel(Listen(0.1)), 0.1);
  Listen(0.1);
  EXPECT_EQ(mixer.Voices(), 0);
  EXPECT_EQ(MixLevel(Listen(0.1)), 0);
  EXPECT_EQ(mixer.VoicesStarted(), 1);
}

TEST_F(AudioMixerTest, WhenEveryVoiceIsBusyTheOldestGivesWay) {
  mixer.PlayOneShot(source, tone, 1, 1);
  const double fullLevel = MixLevel(Listen(0.05));
  for (int i = 0; i < AudioMixer::kVoiceCount; ++i) mixer.PlayOneShot(source, tone, 1, 0.01f);
  Listen(0.01);
  EXPECT_EQ(mixer.Voices(), AudioMixer::kVoiceCount);
  // The loud first tone gave way to the last quiet one; a new loud one takes a quiet one's place.
  EXPECT_LT(MixLevel(Listen(0.05)), 0.5 * fullLevel);
  mixer.PlayOneShot(source, tone, 1, 1);
  EXPECT_GT(MixLevel(Listen(0.05)), 0.8 * fullLevel);
  EXPECT_EQ(mixer.Voices(), AudioMixer::kVoiceCount);
}

// The mixing side may fall behind the game for a moment; what the queue cannot hold is dropped,
// never written over what it holds.
TEST_F(AudioMixerTest, PlaysBeyondTheQueueWithinOnePeriodAreDropped) {
  for (int i = 0; i < AudioMixer::kQueueSize + 10; ++i) mixer.PlayOneShot(source, tone, 1, 1);
  Listen(0.01);
  EXPECT_EQ(mixer.VoicesStarted(), AudioMixer::kQueueSize);
  mixer.PlayOneShot(source, tone, 1, 1);
  Listen(0.01);
  EXPECT_EQ(mixer.VoicesStarted(), AudioMixer::kQueueSize + 1);
}

TEST_F(AudioMixerTest, AClipWithNothingToPlayStartsNoVoice) {
  tone.duration = 0;
  mixer.PlayOneShot(source, tone, 1, 1);
  Listen(0.01);
  EXPECT_EQ(mixer.Voices(), 0);
  EXPECT_EQ(mixer.VoicesStarted(), 0);
}

// The game asks for sounds from its frame, which allocates nothing once a clip has played once.
TEST_F(AudioMixerTest, PlayingAClipHeardBeforeAllocatesNothing) {
  mixer.PlayOneShot(source, tone, 1, 1);
  std::vector<float> period(441);
  mixer.Mix(period.data(), 441);
  const uint64_t allocations = Testing::AllocationsDuring([&] {
    for (int i = 0; i < 3 * AudioMixer::kQueueSize; ++i) {
      mixer.PlayOneShot(source, tone, 1 + 0.01f * static_cast<float>(i % 7), 0.5f);
      if (i % 8 == 0) mixer.Mix(period.data(), 441);
    }
  });
  EXPECT_EQ(allocations, 0u);
  mixer.Mix(period.data(), 441);
  EXPECT_EQ(mixer.VoicesStarted(), 1 + 3 * AudioMixer::kQueueSize);
}

}  // namespace
}  // namespace Engine
