/*
 * Forwards each static call to one process-wide pointer and, while that is null, to a silent
 * backend built on first use.
 */
#include "engine/audio/audio.h"

#include "engine/audio/silent_audio_backend.h"

namespace Engine {
namespace {

SilentAudioBackend& BuiltInBackend() {
  // It lives for the whole process, so it only counts its plays.
  static SilentAudioBackend backend(false);
  return backend;
}

AudioBackend* g_installed = nullptr;

}  // namespace

AudioBackend& Audio::Backend() { return g_installed ? *g_installed : BuiltInBackend(); }

// Volume and pause state stay with each backend, so an installer copies them across first, as
// DeviceAudio does.
AudioBackend* Audio::SetBackend(AudioBackend* backend) {
  AudioBackend* previous = g_installed;
  g_installed = backend;
  return previous;
}

void Audio::SetMasterVolume(float volume) { Backend().SetMasterVolume(volume); }
float Audio::MasterVolume() { return Backend().MasterVolume(); }
void Audio::SetPaused(bool paused) { Backend().SetPaused(paused); }
bool Audio::Paused() { return Backend().Paused(); }

}  // namespace Engine
