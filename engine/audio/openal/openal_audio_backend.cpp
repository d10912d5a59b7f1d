#include "engine/audio/openal/openal_audio_backend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_sample_cache.h"
#include "engine/core/log.h"

namespace Engine {

struct OpenAlAudioBackend::Device {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  LPALCRENDERSAMPLESSOFT render = nullptr;  // set for loopback devices only
  std::vector<ALuint> sources;
  std::vector<long long> startedAt;  // per source, the play number it last started with
  long long plays = 0;
  std::vector<ALuint> pausedSources;  // what SetPaused(false) starts again
  AudioSampleCache cache;
  // One device buffer per cached sample block.
  std::vector<std::pair<const std::vector<int16_t>*, ALuint>> buffers;

  ~Device() {
    if (context) {
      alcMakeContextCurrent(context);
      for (ALuint source : sources) alSourceStop(source);
      if (!sources.empty()) alDeleteSources(static_cast<ALsizei>(sources.size()), sources.data());
      for (const auto& [samples, buffer] : buffers) alDeleteBuffers(1, &buffer);
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
  }
};

namespace {

// OpenAL Soft reports every device it fails to open on stderr; the game says it once, in its
// own words, so the library is asked to stay quiet unless the player set a level themselves.
void QuietLibraryLog() { setenv("ALSOFT_LOGLEVEL", "0", 0); }

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
extern "C" void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// While OpenAL probes for a device, the ALSA library prints every card it cannot find on stderr
// (eight lines on a machine without sound). The game says it once in its own words, so ALSA's
// messages go nowhere for the probe and come back afterwards. The library is the one OpenAL
// loads for itself; when it is not installed there is nothing to quiet.
class QuietAlsaProbe {
 public:
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  QuietAlsaProbe() {
    library_ = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (library_)
      setHandler_ = reinterpret_cast<SetHandler>(dlsym(library_, "snd_lib_error_set_handler"));
    if (setHandler_) setHandler_(&DropAlsaMessage);
  }
  ~QuietAlsaProbe() {
    if (setHandler_) setHandler_(nullptr);  // ALSA's own printer again
    if (library_) dlclose(library_);
  }
  QuietAlsaProbe(const QuietAlsaProbe&) = delete;
  QuietAlsaProbe& operator=(const QuietAlsaProbe&) = delete;

 private:
  void* library_ = nullptr;
  SetHandler setHandler_ = nullptr;
};
#else
struct QuietAlsaProbe {};
#endif

std::string DeviceLabel(const char* deviceName) {
  return deviceName ? std::string("\"") + deviceName + "\"" : std::string("the default device");
}

// A context with no effect sends: the game's sounds go straight to the mix, and OpenAL Soft
// otherwise keeps the state of two sends for each of its 256 voices (about 0.8 MB) whether an
// effect is ever attached or not. `attributes` are the device's own, the list's end not marked.
ALCcontext* CreateContext(ALCdevice* device, std::vector<ALCint> attributes) {
  attributes.insert(attributes.end(), {ALC_MAX_AUXILIARY_SENDS, 0, 0});
  return alcCreateContext(device, attributes.data());
}

float HeldVolume(float volume) {
  return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

// OpenAL refuses a pitch of 0 or less; far outside this range a one-shot is a click or a hum.
float HeldPitch(float pitch) { return std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.1f, 8.0f); }

}  // namespace

OpenAlAudioBackend::OpenAlAudioBackend(std::unique_ptr<Device> device)
    : device_(std::move(device)) {}

OpenAlAudioBackend::~OpenAlAudioBackend() = default;

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(const char* deviceName) {
  QuietLibraryLog();
  const QuietAlsaProbe quiet;
  auto device = std::make_unique<Device>();
  device->device = alcOpenDevice(deviceName);
  if (!device->device) {
    Log::Warningf("Audio: no sound device ({} could not be opened); the game plays without sound",
                  DeviceLabel(deviceName));
    return nullptr;
  }
  return Start(std::move(device), "the sound device");
}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::OpenLoopback(int sampleRate) {
  QuietLibraryLog();
  const auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
      alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  const auto render =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  auto device = std::make_unique<Device>();
  if (openLoopback && render) device->device = openLoopback(nullptr);
  if (!device->device) {
    Log::Warning("Audio: this OpenAL has no loopback device; nothing can be mixed into memory");
    return nullptr;
  }
  device->render = render;
  device->context =
      CreateContext(device->device, {ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                     ALC_FLOAT_SOFT, ALC_FREQUENCY, sampleRate});
  return Start(std::move(device), "the loopback device");
}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Start(std::unique_ptr<Device> device,
                                                              const char* what) {
  if (!device->context) device->context = CreateContext(device->device, {});
  if (!device->context || !alcMakeContextCurrent(device->context)) {
    Log::Warningf("Audio: {} gave no OpenAL context (error {:#x}); the game plays without sound",
                  what, alcGetError(device->device));
    return nullptr;
  }
  // Every effect is heard as if at the listener: the game's sounds are feedback, not placed in
  // the world.
  alDistanceModel(AL_NONE);
  alGetError();
  for (int i = 0; i < kSourceCount; ++i) {
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) break;
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    device->sources.push_back(source);
  }
  if (device->sources.empty()) {
    Log::Warningf("Audio: {} has no sources to play on; the game plays without sound", what);
    return nullptr;
  }
  device->startedAt.assign(device->sources.size(), 0);
  return std::unique_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(std::move(device)));
}

void OpenAlAudioBackend::MakeCurrent() const {
  if (alcGetCurrentContext() != device_->context) alcMakeContextCurrent(device_->context);
}

unsigned OpenAlAudioBackend::BufferFor(const AudioClip& clip) {
  const std::vector<int16_t>& samples = device_->cache.Samples(clip);
  if (samples.empty()) return 0;
  for (const auto& [block, buffer] : device_->buffers)
    if (block == &samples) return buffer;
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO16, samples.data(),
               static_cast<ALsizei>(samples.size() * sizeof(int16_t)), device_->cache.SampleRate());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    buffer = 0;  // played as silence; tried again on the next play
  } else {
    device_->buffers.emplace_back(&samples, buffer);
  }
  return buffer;
}

unsigned OpenAlAudioBackend::FreeSource() {
  std::size_t oldest = 0;
  for (std::size_t i = 0; i < device_->sources.size(); ++i) {
    ALint state = AL_STOPPED;
    alGetSourcei(device_->sources[i], AL_SOURCE_STATE, &state);
    if (state == AL_INITIAL || state == AL_STOPPED) return device_->sources[i];
    if (device_->startedAt[i] < device_->startedAt[oldest]) oldest = i;
  }
  alSourceStop(device_->sources[oldest]);
  return device_->sources[oldest];
}

void OpenAlAudioBackend::PlayOneShot(const AudioSource&, const AudioClip& clip, float pitch,
                                     float volume) {
  if (paused_) return;
  MakeCurrent();
  const ALuint buffer = BufferFor(clip);
  if (buffer == 0) return;
  const ALuint source = FreeSource();
  const auto slot =
      static_cast<std::size_t>(std::find(device_->sources.begin(), device_->sources.end(), source) -
                               device_->sources.begin());
  device_->startedAt[slot] = ++device_->plays;
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcef(source, AL_PITCH, HeldPitch(pitch));
  alSourcef(source, AL_GAIN, HeldVolume(volume));
  alSourcePlay(source);
}

void OpenAlAudioBackend::SetMasterVolume(float volume) {
  masterVolume_ = HeldVolume(volume);
  MakeCurrent();
  alListenerf(AL_GAIN, masterVolume_);
}

void OpenAlAudioBackend::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  MakeCurrent();
  if (paused) {
    device_->pausedSources.clear();
    for (ALuint source : device_->sources) {
      ALint state = AL_STOPPED;
      alGetSourcei(source, AL_SOURCE_STATE, &state);
      if (state == AL_PLAYING) device_->pausedSources.push_back(source);
    }
    if (!device_->pausedSources.empty())
      alSourcePausev(static_cast<ALsizei>(device_->pausedSources.size()),
                     device_->pausedSources.data());
  } else if (!device_->pausedSources.empty()) {
    alSourcePlayv(static_cast<ALsizei>(device_->pausedSources.size()),
                  device_->pausedSources.data());
    device_->pausedSources.clear();
  }
}

int OpenAlAudioBackend::Voices() const {
  MakeCurrent();
  int voices = 0;
  for (ALuint source : device_->sources) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    voices += state == AL_PLAYING || state == AL_PAUSED ? 1 : 0;
  }
  return voices;
}

std::vector<float> OpenAlAudioBackend::Render(int frames) {
  if (!device_->render || frames <= 0) return {};
  MakeCurrent();
  std::vector<float> mix(static_cast<std::size_t>(frames));
  device_->render(device_->device, mix.data(), frames);
  return mix;
}

}  // namespace Engine
