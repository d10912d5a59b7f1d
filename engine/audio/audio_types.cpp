#include "engine/audio/audio_types.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"

namespace Engine {

void RegisterAudioTypes() {
  RegisterType<AudioClip>();
  RegisterType<AudioSource>();
}

}  // namespace Engine
