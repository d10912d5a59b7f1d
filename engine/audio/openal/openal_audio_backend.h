#pragma once
// OpenAlAudioBackend: the game's sounds through OpenAL Soft. Each clip is synthesised once
// (AudioSampleCache) into a device buffer; one-shots play on a small pool of sources, so many
// hits in a row overlap, and when every source is busy the sound that started first gives way to
// the new one (a fresh hit matters more than the tail of an old one).
//
// There is one device per process: the app opens it once (DeviceAudio does, falling back to
// silence) and installs it with Audio::SetBackend. The backend keeps its AL context current
// whenever it is called.

#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/clip_synthesis.h"

namespace Engine {

class OpenAlAudioBackend final : public AudioBackend {
 public:
  // Sounds that can play at once.
  static constexpr int kSourceCount = 16;

  // Opens the named output device (nullptr: the system's default) with its own context. When
  // there is no such device or it gives no context, logs one warning saying so and returns
  // nullptr.
  static std::unique_ptr<OpenAlAudioBackend> Open(const char* deviceName = nullptr);
  // A device that mixes into memory instead of a speaker, mono at `sampleRate`; Render reads
  // the mix. For tests and tools: it works on machines without a sound card. nullptr (after one
  // warning) when the OpenAL library has no loopback devices.
  static std::unique_ptr<OpenAlAudioBackend> OpenLoopback(int sampleRate = kClipSampleRate);

  ~OpenAlAudioBackend() override;
  OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
  OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

  void PlayOneShot(const AudioSource& source, const AudioClip& clip, float pitch,
                   float volume) override;
  void SetMasterVolume(float volume) override;
  float MasterVolume() const override { return masterVolume_; }
  void SetPaused(bool paused) override;
  bool Paused() const override { return paused_; }

  // Sounds playing now (paused ones included).
  int Voices() const;
  // Loopback devices only: mixes and returns the next `frames` samples, in -1..1. Empty for a
  // device that plays to a speaker.
  std::vector<float> Render(int frames);

 private:
  struct Device;
  explicit OpenAlAudioBackend(std::unique_ptr<Device> device);
  static std::unique_ptr<OpenAlAudioBackend> Start(std::unique_ptr<Device> device,
                                                   const char* what);
  void MakeCurrent() const;
  unsigned BufferFor(const AudioClip& clip);
  unsigned FreeSource();

  std::unique_ptr<Device> device_;
  float masterVolume_ = 1;
  bool paused_ = false;
};

}  // namespace Engine
