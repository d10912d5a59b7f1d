/*
 * Checks the samples synthesised from a clip description, and the cache that keeps them. Each
 * synthesis test builds a clip with one helper, synthesises it, and measures the result by length,
 * by peak or by counted sign changes, so no reference recordings are needed. The cache test
 * compares addresses as well as contents, because callers hold on to the sample vectors it
 * returns.
 */
#include "engine/audio/clip_synthesis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/audio/audio_sample_cache.h"

namespace Engine {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Sets short fades of 0.01 s in and 0.05 s out; a test that is about fades overwrites them
// afterwards.
AudioClip Clip(AudioWaveform waveform, float from, float to, float duration, float volume = 1) {
  AudioClip clip;
  clip.waveform = waveform;
  clip.frequency = from;
  clip.endFrequency = to;
  clip.duration = duration;
  clip.volume = volume;
  clip.attack = 0.01f;
  clip.release = 0.05f;
  return clip;
}

// The loudest absolute sample in [from, to). The end is clamped to the vector's size, so the
// default means "to the end"; an empty range gives 0.
int Peak(const std::vector<int16_t>& samples, std::size_t from = 0,
         std::size_t to = std::numeric_limits<std::size_t>::max()) {
  int peak = 0;
  // Widened to int first, as the magnitude of -32768 does not fit in 16 bits.
  for (std::size_t i = from; i < std::min(to, samples.size()); ++i)
    peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
  return peak;
}

// Sign changes between non-zero samples: twice the periods a tone went through.
int ZeroCrossings(const std::vector<int16_t>& samples, std::size_t from, std::size_t to) {
  // Unlike the peak helper, this does not clamp its range: the caller must keep `to` within the
  // vector.
  int crossings = 0;
  int previous = 0;
  for (std::size_t i = from; i < to; ++i) {
    const int sign = (samples[i] > 0) - (samples[i] < 0);
    // Zeros are skipped without touching the previous sign, so +5, 0, -5 counts as one crossing,
    // and the silent ends of a fade add none.
    if (sign == 0) continue;
    if (previous != 0 && sign != previous) ++crossings;
    previous = sign;
  }
  return crossings;
}

const char* NameOf(AudioWaveform waveform) {
  for (const auto& entry : EnumNames<AudioWaveform>::kNames)
    if (entry.value == waveform) return entry.name;
  return "?";
}

// Listed by hand: a waveform added to the enum is covered by the loops below once it is added here
// too.
const AudioWaveform kWaveforms[] = {AudioWaveform::Sine, AudioWaveform::Square,
                                    AudioWaveform::Triangle, AudioWaveform::Sawtooth,
                                    AudioWaveform::Noise};

TEST(ClipSynthesisTest, LengthIsTheDurationInSamplesHeldToWhatCanPlay) {
  struct Case {
    float duration;
    int rate;
    std::size_t samples;
  };
  // 0.25 s at 22050 Hz is 5512.5 samples and rounds up to 5513. Zero, negative and NaN durations
  // give an empty clip, and 30 s at 8000 Hz is held to 80000 samples, which is 10 s.
  const Case cases[] = {{0.1f, 44100, 4410},     {0.25f, 22050, 5513}, {0, 44100, 0},
                        {-1, 44100, 0},          {kNaN, 44100, 0},     {30, 8000, 80000},
                        {1.0f / 44100, 44100, 1}};
  for (const Case& c : cases) {
    const AudioClip clip = Clip(AudioWaveform::Sine, 440, 440, c.duration);
    EXPECT_EQ(SynthesizeClip(clip, c.rate).size(), c.samples) << c.duration << " s at " << c.rate;
  }
}

TEST(ClipSynthesisTest, EveryWaveformFadesInFromAndOutToSilence) {
  for (AudioWaveform waveform : kWaveforms) {
    AudioClip clip = Clip(waveform, 2000, 3000, 0.2f);
    for (float fade : {0.0f, 0.02f, 5.0f}) {  // none authored, authored, longer than the clip
      clip.attack = clip.release = fade;
      const std::vector<int16_t> s = SynthesizeClip(clip);
      const std::string what = std::string(NameOf(waveform)) + " fades " + std::to_string(fade);
      // 0.2 s at the default rate of 44100 Hz. Fades of 5 s must not lengthen the clip.
      ASSERT_EQ(s.size(), 8820u) << what;
      EXPECT_EQ(s.front(), 0) << what;
      EXPECT_EQ(s.back(), 0) << what;
      // Neither end jumps: the first and last few samples stay far below the body's level.
      EXPECT_LT(Peak(s, 0, 4), Peak(s) / 4) << what;
      // The length asserted above keeps this unsigned subtraction from wrapping.
      EXPECT_LT(Peak(s, s.size() - 4), Peak(s) / 4) << what;
    }
  }
}

TEST(ClipSynthesisTest, PeakFollowsTheVolumeWithHeadroomAndNeverClips) {
  struct Case {
    float volume;
    float peak;  // the loudest sample as a fraction of kClipPeak × full scale
  };
  // Volumes above one are held at one; negative and NaN volumes must give silence.
  const Case cases[] = {{1, 1}, {0.5f, 0.5f}, {4, 1}, {0, 0}, {-1, 0}, {kNaN, 0}};
  for (AudioWaveform waveform : kWaveforms) {
    for (const Case& c : cases) {
      const std::vector<int16_t> s = SynthesizeClip(Clip(waveform, 300, 3000, 0.3f, c.volume));
      // The expected ceiling in sample units; half volume, for example, allows half of kClipPeak ×
      // 32767.
      const double most = c.peak * kClipPeak * 32767;
      const std::string what = std::string(NameOf(waveform)) + " at " + std::to_string(c.volume);
      // One unit of slack for rounding to whole samples.
      EXPECT_LE(Peak(s), most + 1) << what;
      // The lower bound is looser, since the samples need not land on the waveform's exact peak.
      // For the silent rows it is zero, so there the upper bound does the checking.
      EXPECT_GE(Peak(s), 0.7 * most) << what;
    }
  }
}

TEST(ClipSynthesisTest, TonesSweepFromTheStartToTheEndFrequency) {
  // A linear slide over 0.5 s passes through the integral of its frequency in periods: 200 → 800
  // Hz gives 87.5 periods in the first quarter second and 162.5 in the second.
  struct Case {
    float from, to;
    int firstHalf, secondHalf;  // zero crossings
  };
  // Two crossings per period: 87.5 periods give 175 and 162.5 give 325. The falling sweep swaps
  // the halves, and a steady 500 Hz makes 125 periods, or 250 crossings, in each.
  const Case cases[] = {{200, 800, 175, 325}, {800, 200, 325, 175}, {500, 500, 250, 250}};
  for (AudioWaveform waveform : {AudioWaveform::Sine, AudioWaveform::Triangle}) {
    for (const Case& c : cases) {
      const std::vector<int16_t> s = SynthesizeClip(Clip(waveform, c.from, c.to, 0.5f));
      const std::size_t half = s.size() / 2;
      const std::string what = std::string(NameOf(waveform)) + " " + std::to_string(c.from) + "->" +
                               std::to_string(c.to);
      // The tolerance covers a crossing that falls on the split between the halves or gets lost in
      // the quiet ends.
      EXPECT_NEAR(ZeroCrossings(s, 0, half), c.firstHalf, 3) << what;
      EXPECT_NEAR(ZeroCrossings(s, half, s.size()), c.secondHalf, 3) << what;
    }
  }
}

TEST(ClipSynthesisTest, NoiseIsTheSameEveryTimeAndItsFrequenciesSetItsBrightness) {
  const AudioClip bright = Clip(AudioWaveform::Noise, 8000, 8000, 0.2f);
  const AudioClip dark = Clip(AudioWaveform::Noise, 300, 300, 0.2f);
  const std::vector<int16_t> once = SynthesizeClip(bright);
  // Two separate syntheses must match sample for sample, so the noise may not depend on state
  // carried over from an earlier call.
  EXPECT_EQ(SynthesizeClip(bright), once);
  const std::vector<int16_t> low = SynthesizeClip(dark);
  const int brightCrossings = ZeroCrossings(once, 0, once.size());
  const int darkCrossings = ZeroCrossings(low, 0, low.size());
  EXPECT_GT(darkCrossings, 20);  // noise, not a constant
  // The frequencies differ by a factor of about 27; asking for four times the crossings leaves
  // wide room for randomness.
  EXPECT_GT(brightCrossings, 4 * darkCrossings);
}

TEST(AudioSampleCacheTest, EachShapeIsSynthesisedOnceAndKeptWhereItWas) {
  AudioSampleCache cache;
  AudioClip pop = Clip(AudioWaveform::Sine, 600, 900, 0.1f);
  // A copy at another address with equal fields, which must find the same entry: lookup goes by
  // the clip's contents, not its identity.
  const AudioClip twin = pop;
  const std::vector<int16_t>* first = &cache.Samples(pop);
  EXPECT_EQ(*first, SynthesizeClip(pop));
  EXPECT_EQ(&cache.Samples(pop), first);
  EXPECT_EQ(&cache.Samples(twin), first);
  EXPECT_EQ(cache.Size(), 1);

  pop.endFrequency = 1200;  // a changed description is a new sound
  const std::vector<int16_t>& changed = cache.Samples(pop);
  EXPECT_EQ(cache.Size(), 2);
  EXPECT_EQ(changed, SynthesizeClip(pop));
  // Adding the second entry must not move the first, or pointers already handed out would dangle.
  EXPECT_EQ(&cache.Samples(twin), first);

  AudioClip broken = pop;  // numbers content cannot play share the shape they are held to
  broken.duration = kNaN;
  cache.Samples(broken);
  cache.Samples(broken);
  // The first shape, the changed one and the broken one. NaN does not equal itself, so a lookup
  // comparing the raw duration would miss on the second call and make a fourth entry.
  EXPECT_EQ(cache.Size(), 3);
}

}  // namespace
}  // namespace Engine
