#pragma once
// AudioClip: one procedural sound effect described in content (a tone or noise burst with a
// pitch sweep and a short envelope). Headless builds only carry the description; the windowed
// audio backend synthesises the samples from it.

#include "engine/core/shared_asset.h"
#include "engine/data/enum_names.h"

namespace Engine {

// The raw shape of the synthesised wave.
enum class AudioWaveform { Sine = 0, Square = 1, Triangle = 2, Sawtooth = 3, Noise = 4 };

template <>
struct EnumNames<AudioWaveform> {
  static constexpr EnumName<AudioWaveform> kNames[] = {{AudioWaveform::Sine, "Sine"},
                                                       {AudioWaveform::Square, "Square"},
                                                       {AudioWaveform::Triangle, "Triangle"},
                                                       {AudioWaveform::Sawtooth, "Sawtooth"},
                                                       {AudioWaveform::Noise, "Noise"}};
};

class AudioClip : public SharedAsset {
 public:
  static constexpr const char* kTypeName = "AudioClip";
  template <class B>
  static void Reflect(B& b) {
    b.Field("waveform", &AudioClip::waveform);
    b.Field("frequency", &AudioClip::frequency);
    b.Field("endFrequency", &AudioClip::endFrequency);
    b.Field("duration", &AudioClip::duration);
    b.Field("volume", &AudioClip::volume);
    b.Field("attack", &AudioClip::attack);
    b.Field("release", &AudioClip::release);
  }

  AudioWaveform waveform = AudioWaveform::Sine;
  // Hz at the start of the sound; the pitch slides linearly to endFrequency over the duration.
  // Ignored for noise.
  float frequency = 440;
  float endFrequency = 440;
  float duration = 0.2f;  // seconds
  float volume = 1;       // 0..1, multiplied with the source's volume
  float attack = 0.005f;  // seconds of fade-in
  float release = 0.05f;  // seconds of fade-out at the end
};

}  // namespace Engine
