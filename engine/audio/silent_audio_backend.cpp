#include "engine/audio/silent_audio_backend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"

namespace Engine {

void SilentAudioBackend::PlayOneShot(const AudioSource& source, const AudioClip& clip, float pitch,
                                     float volume) {
  ++playCount_;
  if (recordPlays_ && !paused_)
    plays_.push_back(Play{clip.Name(), source.Id(), pitch, volume, masterVolume_});
}

void SilentAudioBackend::SetMasterVolume(float volume) {
  // NaN would silence nothing and everything at once; read it as silence.
  masterVolume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace Engine
