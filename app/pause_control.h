#pragma once
// PauseControl: whether the game plays, from the player's Esc and the window's focus. Esc
// toggles a pause the player ends; losing the focus mutes the sound and pauses until the window
// is back, when the sound returns at the volume it had and that pause ends by itself. A pause
// the player chose is not ended by the window coming back.

namespace TracerRun {

class PauseControl {
 public:
  // pauseOnFocusLoss false (scripted runs, screenshots) still mutes but never pauses, so the
  // frames a script counts stay the game's frames.
  explicit PauseControl(bool pauseOnFocusLoss) : pauseOnFocusLoss_(pauseOnFocusLoss) {}
  // Gives the sound back if the window was still away.
  ~PauseControl();
  PauseControl(const PauseControl&) = delete;
  PauseControl& operator=(const PauseControl&) = delete;

  // Each returns whether Paused() changed.
  bool TogglePause();
  bool FocusLost();
  bool FocusGained();

  bool Paused() const { return paused_; }
  bool Muted() const { return volumeBeforeMute_ >= 0; }

 private:
  bool pauseOnFocusLoss_;
  bool paused_ = false;
  bool pausedByFocus_ = false;
  float volumeBeforeMute_ = -1;  // negative while not muted
};

}  // namespace TracerRun
