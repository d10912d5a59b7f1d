/*
 * Tracks the pause and the mute apart from each other, with the saved volume doubling as the mute
 * flag.
 */
#include "app/pause_control.h"

#include "engine/audio/audio.h"

namespace TracerRun {

PauseControl::~PauseControl() {
  if (Muted()) Engine::Audio::SetMasterVolume(volumeBeforeMute_);
}

bool PauseControl::TogglePause() {
  paused_ = !paused_;
  // Whichever way it went, the player decides from here on.
  pausedByFocus_ = false;
  return true;
}

bool PauseControl::FocusLost() {
  if (!Muted()) {
    // Saved on the first loss only: a repeated one would read back the 0 set below and forget the
    // real volume.
    volumeBeforeMute_ = Engine::Audio::MasterVolume();
    Engine::Audio::SetMasterVolume(0);
  }
  if (!pauseOnFocusLoss_ || paused_) return false;
  paused_ = true;
  pausedByFocus_ = true;
  return true;
}

bool PauseControl::FocusGained() {
  if (Muted()) Engine::Audio::SetMasterVolume(volumeBeforeMute_);
  volumeBeforeMute_ = -1;
  if (!pausedByFocus_) return false;
  paused_ = false;
  pausedByFocus_ = false;
  return true;
}

}  // namespace TracerRun
