#pragma once
// Clip synthesis: turns an AudioClip's description into the mono 16-bit samples a sound device
// plays. Pure and deterministic (the noise comes from a generator with a fixed seed), so the same
// description always gives the same samples, on every machine and in every test.

#include <cstdint>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace Engine {

// Samples per second of every synthesised clip.
inline constexpr int kClipSampleRate = 44100;
// Longest clip synthesised; a longer duration (from a clip made in code) is cut to it.
inline constexpr float kMaxClipSeconds = AudioClip::kMaxDuration;
// The loudest sample as a fraction of full scale: a clip at volume 1 leaves headroom, so the
// device's mix of a few overlapping effects does not clip at once.
inline constexpr float kClipPeak = 0.9f;
// The shortest fade in and out: a sound that starts or stops at full amplitude clicks.
inline constexpr float kMinClipFadeSeconds = 0.001f;

// A clip's description with every value made playable: non-finite numbers read as 0, and
// duration, volume, frequencies and fades are held in the ranges synthesis can honour. Two clips
// with the same shape sound the same, so the shape is also what caches are keyed by.
struct ClipShape {
  AudioWaveform waveform = AudioWaveform::Sine;
  float frequency = 440;
  float endFrequency = 440;
  float duration = 0;
  float volume = 1;
  float attack = kMinClipFadeSeconds;
  float release = kMinClipFadeSeconds;
  friend bool operator==(const ClipShape&, const ClipShape&) = default;
};

ClipShape ShapeOf(const AudioClip& clip, int sampleRate = kClipSampleRate);

// The clip's samples at `sampleRate` (8000..192000): round(duration × sampleRate) of them, the
// first and the last exactly 0. Tones slide linearly from frequency to endFrequency; noise is
// low-passed with a cutoff sliding the same way, so the two frequencies set its brightness.
std::vector<int16_t> SynthesizeClip(const ClipShape& shape, int sampleRate = kClipSampleRate);
inline std::vector<int16_t> SynthesizeClip(const AudioClip& clip,
                                           int sampleRate = kClipSampleRate) {
  return SynthesizeClip(ShapeOf(clip, sampleRate), sampleRate);
}

}  // namespace Engine
