#pragma once
// AudioBackend: where the game's sounds go. The windowed build plays them through the sound
// device; headless runs and machines without a device use SilentAudioBackend, which keeps the
// same volume and pitch state so that behaviour does not depend on the hardware.

namespace Engine {

class AudioClip;
class AudioSource;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Starts `clip` once from `source` at the given pitch (1 = as authored) and volume (0..1,
  // before the master volume). The sound plays to its end and overlaps whatever the source is
  // already playing. The backend does not keep the references past the call.
  virtual void PlayOneShot(const AudioSource& source, const AudioClip& clip, float pitch,
                           float volume) = 0;
  // The listener volume that scales every sound: 0 silences the game, 1 is full volume.
  // Values outside 0..1 are held at those ends.
  virtual void SetMasterVolume(float volume) = 0;
  virtual float MasterVolume() const = 0;
  // While paused (the window lost the focus, the game is paused) sounds that are playing hold
  // where they are and resume from there when unpaused; sounds asked for meanwhile are dropped,
  // since a late effect would belong to a moment that has passed.
  virtual void SetPaused(bool paused) = 0;
  virtual bool Paused() const = 0;
};

}  // namespace Engine
