#include "engine/audio/audio_types.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/data/type_builder.h"

namespace Engine {

void RegisterAudioTypes() {
  RegisterType<AudioClip>();
  RegisterType<AudioSource>();
}

}  // namespace Engine

// The TypeInfo of each type registered above, made here for every file that uses the type.
TRACER_TYPE_INFO(Engine::AudioClip);
TRACER_TYPE_INFO(Engine::AudioSource);
