#include "engine/audio/alsa/alsa_audio_output.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"

namespace Engine {

namespace {

// About 50 ms of sound in the device: short enough that a hit is heard with its frame, long
// enough that a busy machine does not starve the device.
constexpr unsigned kLatencyMicroseconds = 50000;
// A period longer than this is mixed in pieces of it.
constexpr int kMaxPeriodFrames = 2048;
// The longest the thread waits for room in the device before it looks again whether the game
// is quitting: a sound server that stops taking sound never holds the game's exit.
constexpr int kWaitMilliseconds = 100;

extern "C" void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// While a device is opened the ALSA library prints every card it cannot find on stderr (eight
// lines on a machine without sound). The game says it once in its own words, so the library's
// messages go nowhere for the opening and come back afterwards.
class QuietAlsaOpening {
 public:
  QuietAlsaOpening() { snd_lib_error_set_handler(&DropAlsaMessage); }
  ~QuietAlsaOpening() { snd_lib_error_set_handler(nullptr); }
  QuietAlsaOpening(const QuietAlsaOpening&) = delete;
  QuietAlsaOpening& operator=(const QuietAlsaOpening&) = delete;
};

std::string AlsaDeviceLabel(const char* deviceName) {
  std::string label = "\"";
  label += deviceName;
  label += "\"";
  return label;
}

}  // namespace

std::unique_ptr<AlsaAudioOutput> AlsaAudioOutput::Open(AudioMixer& mixer, const char* deviceName) {
  if (!deviceName) deviceName = "default";
  snd_pcm_t* pcm = nullptr;
  snd_pcm_uframes_t buffer = 0;
  snd_pcm_uframes_t period = 0;
  int error = 0;
  {
    const QuietAlsaOpening quiet;
    // Non-blocking, so that neither the opening nor a write can hang on a stuck sound server.
    error = snd_pcm_open(&pcm, deviceName, SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    if (error >= 0)
      error =
          snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1,
                             static_cast<unsigned>(mixer.OutputRate()), 1, kLatencyMicroseconds);
    if (error >= 0) error = snd_pcm_get_params(pcm, &buffer, &period);
    // The parsed configuration is only needed to open a device; it is a few hundred KB.
    snd_config_update_free_global();
  }
  if (error < 0 || period == 0) {
    if (pcm) snd_pcm_close(pcm);
    Log::Warningf(
        "Audio: no sound device ({} could not be opened: {}); the game plays without "
        "sound",
        AlsaDeviceLabel(deviceName), snd_strerror(error));
    return nullptr;
  }
  const int periodFrames = std::min(static_cast<int>(period), kMaxPeriodFrames);
  return std::unique_ptr<AlsaAudioOutput>(
      new AlsaAudioOutput(mixer, pcm, periodFrames, static_cast<int>(buffer)));
}

AlsaAudioOutput::AlsaAudioOutput(AudioMixer& mixer, snd_pcm_t* pcm, int periodFrames,
                                 int bufferFrames)
    : mixer_(mixer),
      pcm_(pcm),
      bufferFrames_(bufferFrames),
      mix_(static_cast<std::size_t>(periodFrames)),
      samples_(static_cast<std::size_t>(periodFrames)) {
  thread_ = std::thread([this] { Run(); });
}

AlsaAudioOutput::~AlsaAudioOutput() {
  running_.store(false, std::memory_order_relaxed);
  thread_.join();
  snd_pcm_drop(pcm_);
  snd_pcm_close(pcm_);
}

void AlsaAudioOutput::Run() {
  using Clock = std::chrono::steady_clock;
  const auto frames = static_cast<int>(mix_.size());
  const double rate = mixer_.OutputRate();
  const auto seconds = [](double s) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
  };
  const Clock::duration buffered = seconds(bufferFrames_ / rate);
  // A device that plays in real time holds the thread back once its buffer is full. One that
  // takes everything at once (the null device, a file) would have the thread mix as fast as it
  // can, so the thread keeps its own clock too and waits when it is more than a buffer ahead.
  Clock::time_point origin = Clock::now();
  long long written = 0;
  while (running_.load(std::memory_order_relaxed)) {
    mixer_.Mix(mix_.data(), frames);
    for (int i = 0; i < frames; ++i)
      samples_[static_cast<std::size_t>(i)] =
          static_cast<short>(std::lround(mix_[static_cast<std::size_t>(i)] * 32767.0f));
    const Clock::time_point before = Clock::now();
    int done = 0;
    while (done < frames && running_.load(std::memory_order_relaxed)) {
      snd_pcm_sframes_t n = snd_pcm_writei(pcm_, samples_.data() + done,
                                           static_cast<snd_pcm_uframes_t>(frames - done));
      if (n == -EAGAIN) {
        // The device is full: wait for room, a bounded time, then look at running_ again.
        snd_pcm_wait(pcm_, kWaitMilliseconds);
        continue;
      }
      if (n < 0) n = snd_pcm_recover(pcm_, static_cast<int>(n), 1);
      if (n < 0) return;  // the device is gone; the game plays on without sound
      done += static_cast<int>(n);
    }
    written += done;
    framesWritten_.store(written, std::memory_order_relaxed);
    const Clock::time_point after = Clock::now();
    const Clock::duration played = seconds(static_cast<double>(written) / rate);
    // The device held the thread back: its clock is the one to follow.
    if (after - before > seconds(frames / rate / 2)) origin = after - played + buffered;
    const Clock::duration lead = played - (after - origin);
    if (lead > buffered) std::this_thread::sleep_for(lead - buffered);
  }
}

}  // namespace Engine
