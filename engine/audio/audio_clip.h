#pragma once
// AudioClip: one procedural sound effect described in content (a tone or noise burst with a
// pitch sweep and a short envelope). No sample files: the samples are synthesised from the
// description (clip_synthesis.h) the first time the clip plays on a sound device.

#include "engine/core/shared_asset.h"
#include "engine/data/enum_names.h"
#include "engine/data/field_range.h"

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
    b.Field("frequency", &AudioClip::frequency, kAudible);
    b.Field("endFrequency", &AudioClip::endFrequency, kAudible);
    b.Field("duration", &AudioClip::duration, FieldRange{.min = 0, .max = kMaxDuration});
    b.Field("volume", &AudioClip::volume, FieldRange{.min = 0, .max = 1});
    b.Field("attack", &AudioClip::attack, FieldRange{.min = 0, .max = kMaxDuration});
    b.Field("release", &AudioClip::release, FieldRange{.min = 0, .max = kMaxDuration});
  }

  // The longest sound synthesised: a slip of the keyboard in content should not cost seconds of
  // start-up or megabytes of samples.
  static constexpr float kMaxDuration = 10;
  // Frequencies a speaker plays and a 44.1 kHz clip can carry.
  static constexpr FieldRange kAudible{.min = 20, .max = 20000};

  AudioWaveform waveform = AudioWaveform::Sine;
  // Hz at the start of the sound; the pitch slides linearly to endFrequency over the duration.
  // For noise the two are the cutoff of its low-pass filter: high is a bright hiss, low a thud.
  float frequency = 440;
  float endFrequency = 440;
  float duration = 0.2f;  // seconds
  float volume = 1;       // 0..1, multiplied with the source's volume
  float attack = 0.005f;  // seconds of fade-in
  float release = 0.05f;  // seconds of fade-out at the end
};

}  // namespace Engine
