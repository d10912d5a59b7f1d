#pragma once
// AudioMixer: the game's own mix of its one-shots into a single mono stream, which an output
// (the ALSA output on the desktop) pulls from its own thread. Each clip is synthesised once
// (AudioSampleCache) into 16-bit samples; a voice plays them at its pitch by linear resampling,
// scaled by its volume and the master volume.
//
// At most kVoiceCount sounds play at once. When all are busy the sound that started first gives
// way to the new one: a fresh hit matters more than the tail of an old one.
//
// Threads: PlayOneShot, SetMasterVolume and SetPaused are called from the game thread, Mix from
// the output's thread. Plays go through a fixed queue the mixing side empties at the start of
// each Mix, so the game thread neither waits for the mix nor allocates (once a clip has been
// synthesised). A play that finds the queue full (more than kQueueSize sounds asked for within
// one mix period) is dropped.

#include <array>
#include <atomic>
#include <cstdint>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_sample_cache.h"
#include "engine/audio/clip_synthesis.h"

namespace Engine {

class AudioMixer final : public AudioBackend {
 public:
  static constexpr int kVoiceCount = 16;
  static constexpr int kQueueSize = 64;

  // Mixes at `outputRate` frames a second; the clips are synthesised at kClipSampleRate.
  explicit AudioMixer(int outputRate = kClipSampleRate);

  void PlayOneShot(const AudioSource& source, const AudioClip& clip, float pitch,
                   float volume) override;
  void SetMasterVolume(float volume) override;
  float MasterVolume() const override { return masterVolume_.load(std::memory_order_relaxed); }
  void SetPaused(bool paused) override;
  bool Paused() const override { return paused_.load(std::memory_order_relaxed); }

  // The output's side: takes the plays asked for since the last call, then writes the next
  // `frames` samples of the mix, in -1..1, to `out`. While paused it writes silence and the
  // voices hold where they are.
  void Mix(float* out, int frames);

  int OutputRate() const { return outputRate_; }
  // Sounds playing (paused ones included) as of the end of the last Mix.
  int Voices() const { return voicesPlaying_.load(std::memory_order_relaxed); }
  // Sounds started by Mix since construction, the ones given way included.
  long long VoicesStarted() const { return voicesStarted_.load(std::memory_order_relaxed); }

 private:
  struct Play {
    const int16_t* samples = nullptr;
    int count = 0;
    double step = 1;  // clip samples per output frame
    float gain = 1;
  };
  struct Voice {
    Play play;
    double position = 0;  // in clip samples
    long long startedAt = 0;
    bool active = false;
  };

  void Start(const Play& play);

  int outputRate_;
  AudioSampleCache cache_;  // game thread only; its sample blocks never move
  std::atomic<float> masterVolume_{1};
  std::atomic<bool> paused_{false};

  // Single producer (the game thread), single consumer (Mix). Indices count up forever; the slot
  // is the index modulo kQueueSize.
  std::array<Play, kQueueSize> queue_{};
  std::atomic<uint32_t> queueHead_{0};  // next slot Mix reads
  std::atomic<uint32_t> queueTail_{0};  // next slot PlayOneShot writes

  // Mix's own.
  std::array<Voice, kVoiceCount> voices_{};
  long long starts_ = 0;
  std::atomic<int> voicesPlaying_{0};
  std::atomic<long long> voicesStarted_{0};
};

}  // namespace Engine
