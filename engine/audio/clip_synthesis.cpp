#include "engine/audio/clip_synthesis.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/assert.h"

namespace Engine {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Below this a tone is a rumble no phone speaker plays.
constexpr float kMinFrequency = 20;

float Finite(float value) { return std::isfinite(value) ? value : 0.0f; }

// The band-limiting step of a wave that jumps at phase 0: it rounds the jump off over one sample
// on each side, which takes the harsh aliasing out of bright square and sawtooth sweeps.
double PolyBlep(double phase, double step) {
  if (phase < step) {
    const double t = phase / step;
    return t + t - t * t - 1;
  }
  if (phase > 1 - step) {
    const double t = (phase - 1) / step;
    return t * t + t + t + 1;
  }
  return 0;
}

// A small xorshift generator: the same noise on every platform, unlike std distributions.
class NoiseGenerator {
 public:
  // Uniform in [-1, 1).
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }

 private:
  uint32_t state_ = 0x9E3779B9u;
};

// The wave at `phase` (0..1) for a tone advancing `step` of a period per sample.
double ToneAt(AudioWaveform waveform, double phase, double step) {
  switch (waveform) {
    case AudioWaveform::Sine:
      return std::sin(kTwoPi * phase);
    case AudioWaveform::Square: {
      const double naive = phase < 0.5 ? 1.0 : -1.0;
      return naive + PolyBlep(phase, step) - PolyBlep(std::fmod(phase + 0.5, 1.0), step);
    }
    case AudioWaveform::Triangle:
      // Starts at 0 and rises, like the sine.
      if (phase < 0.25) return 4 * phase;
      if (phase < 0.75) return 2 - 4 * phase;
      return 4 * phase - 4;
    case AudioWaveform::Sawtooth:
      return 2 * phase - 1 - PolyBlep(phase, step);
    case AudioWaveform::Noise:
      break;
  }
  return 0;
}

}  // namespace

ClipShape ShapeOf(const AudioClip& clip, int sampleRate) {
  const float nyquist = 0.5f * static_cast<float>(sampleRate);
  const auto frequency = [nyquist](float hz) {
    return std::clamp(Finite(hz), kMinFrequency, nyquist);
  };
  ClipShape shape;
  shape.waveform = clip.waveform;
  shape.frequency = frequency(clip.frequency);
  shape.endFrequency = frequency(clip.endFrequency);
  shape.duration = std::clamp(Finite(clip.duration), 0.0f, kMaxClipSeconds);
  shape.volume = std::clamp(Finite(clip.volume), 0.0f, 1.0f);
  shape.attack = std::max(Finite(clip.attack), kMinClipFadeSeconds);
  shape.release = std::max(Finite(clip.release), kMinClipFadeSeconds);
  return shape;
}

std::vector<int16_t> SynthesizeClip(const ClipShape& shape, int sampleRate) {
  TRACER_ASSERT(sampleRate >= 8000 && sampleRate <= 192000,
                "SynthesizeClip: the sample rate must be in 8000..192000");
  const double rate = sampleRate;
  const auto count = static_cast<std::size_t>(std::lround(shape.duration * rate));
  std::vector<int16_t> samples(count);
  if (count < 2) return std::vector<int16_t>(count, 0);

  // Fades longer than the clip share it in their authored proportion.
  double attack = shape.attack * rate;
  double release = shape.release * rate;
  const double last = static_cast<double>(count - 1);
  if (attack + release > last) {
    const double scale = last / (attack + release);
    attack *= scale;
    release *= scale;
  }

  const double amplitude = static_cast<double>(shape.volume) * kClipPeak * 32767.0;
  const double sweep = static_cast<double>(shape.endFrequency) - shape.frequency;
  NoiseGenerator noise;
  double phase = 0;
  double lowPassed = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double at = static_cast<double>(i);
    const double hz = shape.frequency + sweep * (at / last);
    double value;
    if (shape.waveform == AudioWaveform::Noise) {
      // A one-pole low-pass; its gain is made up so that a dark noise is as loud as a bright
      // one, and tanh rounds off the rare peaks instead of clipping them.
      const double a = 1 - std::exp(-kTwoPi * hz / rate);
      lowPassed += a * (noise.Next() - lowPassed);
      value = std::tanh(1.2 * lowPassed * std::sqrt((2 - a) / a));
    } else {
      const double step = hz / rate;
      value = ToneAt(shape.waveform, phase, step);
      phase += step;
      phase -= std::floor(phase);
    }
    // Linear in, and out along a square curve, which sounds like a natural decay.
    const double in = std::min(1.0, at / attack);
    const double out = std::min(1.0, (last - at) / release);
    const double envelope = in * out * out;
    samples[i] =
        static_cast<int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * envelope * amplitude));
  }
  return samples;
}

}  // namespace Engine
