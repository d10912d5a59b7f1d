#pragma once
// AudioSource: a component that plays clips from its object. Its volume and pitch apply to every
// clip started on it; changing them affects the next play, not sounds already playing.

#include "engine/core/component.h"

namespace Engine {

class AudioClip;

class AudioSource : public Component {
 public:
  static constexpr const char* kTypeName = "AudioSource";
  template <class B>
  static void Reflect(B& b) {
    b.Field("volume", &AudioSource::volume);
    b.Field("pitch", &AudioSource::pitch);
  }

  float volume = 1;  // 0..1
  float pitch = 1;   // playback rate: 2 is an octave up

  // Starts `clip` once at this source's pitch and volume (times volumeScale) on the installed
  // audio backend (Audio::Backend). The sound overlaps whatever this source is playing. A null
  // clip plays nothing.
  void PlayOneShot(const AudioClip* clip, float volumeScale = 1);
};

}  // namespace Engine
