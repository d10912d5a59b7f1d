#pragma once
// ScopedAudioBackend: installs an audio backend for one scope (a test, a tool run) and puts the
// one before it back afterwards.

#include "engine/audio/audio.h"

namespace Engine {

// Installs a backend for the lifetime of the object and puts the previous one back after.
class ScopedAudioBackend {
 public:
  explicit ScopedAudioBackend(AudioBackend& backend) : previous_(Audio::SetBackend(&backend)) {}
  ~ScopedAudioBackend() { Audio::SetBackend(previous_); }
  ScopedAudioBackend(const ScopedAudioBackend&) = delete;
  ScopedAudioBackend& operator=(const ScopedAudioBackend&) = delete;

 private:
  AudioBackend* previous_;
};

}  // namespace Engine
