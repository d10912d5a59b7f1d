#pragma once
// SilentAudioBackend: an audio backend without a device. It keeps the master volume and records
// every one-shot with the pitch and volume it was asked for, so tests can check what would have
// been heard. Like a device it drops the one-shots asked for while paused: they are counted, not
// recorded.

#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/object.h"

namespace Engine {

class SilentAudioBackend final : public AudioBackend {
 public:
  // One recorded one-shot. The clip and source are named by value, so a record stays readable
  // after they are gone.
  struct Play {
    std::string clipName;
    ObjectId source;
    float pitch = 1;
    float volume = 1;
    float masterVolume = 1;  // the master volume when the play was asked for
  };

  // With recordPlays off only PlayCount grows, so a long run without a sound device does not
  // collect a record of every sound.
  explicit SilentAudioBackend(bool recordPlays = true) : recordPlays_(recordPlays) {}

  void PlayOneShot(const AudioSource& source, const AudioClip& clip, float pitch,
                   float volume) override;
  void SetMasterVolume(float volume) override;
  float MasterVolume() const override { return masterVolume_; }
  void SetPaused(bool paused) override { paused_ = paused; }
  bool Paused() const override { return paused_; }

  // Every play since construction or the last ClearPlays, oldest first (empty when not
  // recording).
  const std::vector<Play>& Plays() const { return plays_; }
  void ClearPlays() { plays_.clear(); }
  // Plays asked for since construction, recorded or not.
  long long PlayCount() const { return playCount_; }

 private:
  bool recordPlays_;
  long long playCount_ = 0;
  float masterVolume_ = 1;
  bool paused_ = false;
  std::vector<Play> plays_;
};

}  // namespace Engine
