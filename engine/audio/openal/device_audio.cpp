#include "engine/audio/openal/device_audio.h"

#include "engine/audio/audio.h"
#include "engine/audio/openal/openal_audio_backend.h"

namespace Engine {

DeviceAudio::DeviceAudio(const char* deviceName) : device_(OpenAlAudioBackend::Open(deviceName)) {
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
  if (device_) return *device_;
  return silent_;
}

}  // namespace Engine
