#include "app/pause_control.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/silent_audio_backend.h"

namespace TracerRun {
namespace {

enum class Happening { Esc, FocusLost, FocusGained };

struct Case {
  std::string name;
  bool pauseOnFocusLoss;
  std::vector<Happening> happenings;
  bool paused;
  float volume;  // the master volume afterwards; it starts at 0.5
};

// The sound setting the player chose (0.5 here) must come back after the window was away, and
// only a pause the window caused ends when it returns.
TEST(PauseControlTest, EscAndFocusDecideTogether) {
  using H = Happening;
  const Case cases[] = {
      {"esc pauses", true, {H::Esc}, true, 0.5f},
      {"esc again plays on", true, {H::Esc, H::Esc}, false, 0.5f},
      {"away: muted and paused", true, {H::FocusLost}, true, 0},
      {"back: sound and play return", true, {H::FocusLost, H::FocusGained}, false, 0.5f},
      {"lost twice keeps the volume",
       true,
       {H::FocusLost, H::FocusLost, H::FocusGained},
       false,
       0.5f},
      {"the player's pause outlasts the focus",
       true,
       {H::Esc, H::FocusLost, H::FocusGained},
       true,
       0.5f},
      {"esc while away ends the pause", true, {H::FocusLost, H::Esc}, false, 0},
      {"esc while away then back",
       true,
       {H::FocusLost, H::Esc, H::Esc, H::FocusGained},
       true,
       0.5f},
      {"a script is muted but plays on", false, {H::FocusLost}, false, 0},
      {"a script gets its sound back", false, {H::FocusLost, H::FocusGained}, false, 0.5f},
      {"gained without a loss changes nothing", true, {H::FocusGained}, false, 0.5f},
  };
  for (const Case& c : cases) {
    Engine::SilentAudioBackend backend;
    Engine::AudioBackend* before = Engine::Audio::SetBackend(&backend);
    Engine::Audio::SetMasterVolume(0.5f);
    {
      PauseControl pause(c.pauseOnFocusLoss);
      for (Happening h : c.happenings) {
        const bool was = pause.Paused();
        bool changed = false;
        if (h == H::Esc) changed = pause.TogglePause();
        if (h == H::FocusLost) changed = pause.FocusLost();
        if (h == H::FocusGained) changed = pause.FocusGained();
        EXPECT_EQ(changed, was != pause.Paused()) << c.name;
      }
      EXPECT_EQ(pause.Paused(), c.paused) << c.name;
      EXPECT_FLOAT_EQ(Engine::Audio::MasterVolume(), c.volume) << c.name;
    }
    // Quitting while away leaves the sound as the player had it.
    EXPECT_FLOAT_EQ(Engine::Audio::MasterVolume(), 0.5f) << c.name;
    Engine::Audio::SetBackend(before);
  }
}

}  // namespace
}  // namespace TracerRun
