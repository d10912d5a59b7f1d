#pragma once
// Audio: the process-wide route from game code to the audio backend. There is one sound device
// (or none) per process, so the backend is not owned by a World; the app installs the device
// backend at start-up and tests install their own SilentAudioBackend.

namespace Engine {

class AudioBackend;

class Audio {
 public:
  // The backend every sound goes to. Never null: without an installed one it is a built-in
  // silent backend.
  static AudioBackend& Backend();
  // Installs `backend` (not owned; it must outlive its installation). nullptr goes back to the
  // built-in silent backend. Returns the backend that was installed before.
  static AudioBackend* SetBackend(AudioBackend* backend);

  // Shortcuts for the master volume of the installed backend (0 silences every sound).
  static void SetMasterVolume(float volume);
  static float MasterVolume();
  // Shortcuts for pausing the installed backend (AudioBackend::SetPaused).
  static void SetPaused(bool paused);
  static bool Paused();
};

}  // namespace Engine
