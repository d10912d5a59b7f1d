#pragma once
// DeviceAudio: the app's sound for as long as the object lives. It opens the sound device, starts
// the game's mixer on it and installs the mixer as the audio backend; without a device (a
// server, a CI machine under Xvfb, a broken driver) it says so once and installs a silent backend
// instead, so the game plays the same, only without sound. The master volume already set (the
// saved sound switch) carries over. The backend installed before comes back when the object goes.

#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/audio/silent_audio_backend.h"

namespace Engine {

class AlsaAudioOutput;
class AudioMixer;

class DeviceAudio {
 public:
  // `deviceName` picks an output device by its ALSA name; nullptr is the system's default.
  explicit DeviceAudio(const char* deviceName = nullptr);
  ~DeviceAudio();
  DeviceAudio(const DeviceAudio&) = delete;
  DeviceAudio& operator=(const DeviceAudio&) = delete;

  // True when sounds reach a device; false when the silent backend stands in.
  bool HasDevice() const { return output_ != nullptr; }
  AudioBackend& Backend();
  // The mixer that feeds the device; nullptr without one.
  const AudioMixer* Mixer() const { return mixer_.get(); }
  const AlsaAudioOutput* Output() const { return output_.get(); }

 private:
  std::unique_ptr<AudioMixer> mixer_;
  std::unique_ptr<AlsaAudioOutput> output_;  // stops before the mixer it reads goes
  SilentAudioBackend silent_{false};         // a whole run of plays is not worth recording
  AudioBackend* previous_ = nullptr;
};

}  // namespace Engine
