#pragma once
// UISettings: the settings panel of the main scene. The settings button opens and closes the
// panel; the sound and vibration buttons flip the saved switches of the sound player and the
// haptic service; the privacy button does nothing. What the panel and the switches' on and off
// pictures look like is authored as the six callbacks below.
//
// It keeps no switch state of its own: every picture is chosen from what the feedback services
// report at that moment, so a switch changed elsewhere shows at the next level load or tap. The
// restart button is held for content, which wires its click to the level loader itself.
//
// Its channel and button subscriptions end with its object, so a reloaded main scene leaves no
// listener behind on a channel or on a button that outlives it.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/bound_callback.h"
#include "engine/ui/button.h"
#include "framework/events/void_game_event.h"

namespace Framework::Utilities {
class HapticFeedback;
class LevelLoader;
}  // namespace Framework::Utilities

namespace Engine {
class ContentCheck;
}

namespace GameAssets::Scripts {

class UISettings : public Engine::Component {
 public:
  static constexpr const char* kTypeName = "UISettings";
  template <class B>
  static void Reflect(B& b) {
    b.Field("levelLoader", &UISettings::levelLoader);
    b.Field("haptic", &UISettings::haptic);
    b.Field("settingButton", &UISettings::settingButton);
    b.Field("hapticButton", &UISettings::hapticButton);
    b.Field("soundButton", &UISettings::soundButton);
    b.Field("privacyButton", &UISettings::privacyButton);
    b.Field("restartButton", &UISettings::restartButton);
    b.Field("onNextLevelLoaded", &UISettings::onNextLevelLoaded);
    b.Field("onEnableSettings", &UISettings::onEnableSettings);
    b.Field("onDisableSettings", &UISettings::onDisableSettings);
    b.Field("onEnableHaptic", &UISettings::onEnableHaptic);
    b.Field("onDisableHaptic", &UISettings::onDisableHaptic);
    b.Field("onEnableSound", &UISettings::onEnableSound);
    b.Field("onDisableSound", &UISettings::onDisableSound);
    b.Method("RaiseSettingsEvent", &UISettings::RaiseSettingsEvent);
    b.Method("RaiseHapticEvent", &UISettings::RaiseHapticEvent);
    b.Method("RaiseSoundEvent", &UISettings::RaiseSoundEvent);
  }

  // Authored in content. Without haptic the vibration switch neither flips nor shows; an empty
  // button is never heard; an empty callback does nothing.
  // Held for the restart button's content wiring; the panel itself never changes level.
  Framework::Utilities::LevelLoader* levelLoader = nullptr;
  Framework::Utilities::HapticFeedback* haptic = nullptr;
  Engine::Ref<Engine::Button> settingButton;  // opens and closes the panel
  Engine::Ref<Engine::Button> hapticButton;   // the vibration switch
  Engine::Ref<Engine::Button> soundButton;    // the sound switch
  Engine::Ref<Engine::Button> privacyButton;  // has no behaviour in this game
  Engine::Ref<Engine::Button> restartButton;  // wired in content, never here
  Framework::EventSystem::VoidGameEvent* onNextLevelLoaded = nullptr;
  Engine::BoundCallback onEnableSettings;
  Engine::BoundCallback onDisableSettings;
  Engine::BoundCallback onEnableHaptic;
  Engine::BoundCallback onDisableHaptic;
  Engine::BoundCallback onEnableSound;
  Engine::BoundCallback onDisableSound;

  // Working state: whether the panel is open. Every load of the main scene starts it closed.
  bool settingsIsEnabled = false;

  // Subscribes to next level loaded (both switches show their saved state) and to the clicks
  // of the settings, sound, vibration and privacy buttons.
  void Awake() override;

  // Opens the closed panel (onEnableSettings) or closes the open one (onDisableSettings).
  void RaiseSettingsEvent();
  // onEnableHaptic while vibration is on, onDisableHaptic while it is off.
  void RaiseHapticEvent();
  // onEnableSound while the sound player reports sound on, onDisableSound while it is off;
  // nothing without a sound player.
  void RaiseSoundEvent();

  // The buttons and the haptic service the panel cannot work without.
  void CheckContent(Engine::ContentCheck& check) const;
};

}  // namespace GameAssets::Scripts
