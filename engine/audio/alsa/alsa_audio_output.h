#pragma once
// AlsaAudioOutput: plays an AudioMixer's stream on an ALSA device. A thread of its own pulls the
// mix a period at a time and writes it to the device, which holds the thread back once its
// buffer is full; the game thread never waits for it. On a desktop the "default" device reaches
// PulseAudio or PipeWire through their ALSA plugins.

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

struct _snd_pcm;

namespace Engine {

class AudioMixer;

class AlsaAudioOutput {
 public:
  // Opens the named ALSA device (nullptr: "default") for the mixer's rate, mono, and starts
  // playing. nullptr, after one warning that says the game plays without sound, when there is no
  // such device or it takes no such stream. `mixer` must outlive the output.
  static std::unique_ptr<AlsaAudioOutput> Open(AudioMixer& mixer, const char* deviceName = nullptr);

  ~AlsaAudioOutput();
  AlsaAudioOutput(const AlsaAudioOutput&) = delete;
  AlsaAudioOutput& operator=(const AlsaAudioOutput&) = delete;

  // Frames handed to the device so far.
  long long FramesWritten() const { return framesWritten_.load(std::memory_order_relaxed); }

 private:
  AlsaAudioOutput(AudioMixer& mixer, _snd_pcm* pcm, int periodFrames, int bufferFrames);
  void Run();

  AudioMixer& mixer_;
  _snd_pcm* pcm_;
  int bufferFrames_;
  std::vector<float> mix_;  // one period
  std::vector<short> samples_;
  std::atomic<bool> running_{true};
  std::atomic<long long> framesWritten_{0};
  std::thread thread_;
};

}  // namespace Engine
