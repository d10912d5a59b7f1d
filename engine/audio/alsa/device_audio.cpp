#include "engine/audio/alsa/device_audio.h"

#include "engine/audio/alsa/alsa_audio_output.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_mixer.h"

namespace Engine {

DeviceAudio::DeviceAudio(const char* deviceName) : mixer_(std::make_unique<AudioMixer>()) {
  output_ = AlsaAudioOutput::Open(*mixer_, deviceName);
  if (!output_) mixer_.reset();
  AudioBackend& now = Backend();
  now.SetMasterVolume(Audio::MasterVolume());
  now.SetPaused(Audio::Paused());
  previous_ = Audio::SetBackend(&now);
}

DeviceAudio::~DeviceAudio() {
  // Put the previous backend back only if this one is still the installed one; a later scope
  // that installed its own owns the route then.
  if (&Audio::Backend() == &Backend()) Audio::SetBackend(previous_);
}

AudioBackend& DeviceAudio::Backend() {
  if (mixer_) return *mixer_;
  return silent_;
}

}  // namespace Engine
