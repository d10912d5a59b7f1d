#include "engine/audio/audio_source.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_backend.h"

namespace Engine {

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
  // Content may leave a clip slot empty; a missing sound is not worth stopping the game for.
  if (!clip) return;
  Audio::Backend().PlayOneShot(*this, *clip, pitch, volume * volumeScale);
}

}  // namespace Engine
